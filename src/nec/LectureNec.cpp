#include "nec/LectureNec.h"

#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Nec {

namespace {

// Columns of a source line, and of a pattern line (whose sense of polarisation is blank where
// nothing radiates).
constexpr size_t CHAMPS_IMPEDANCE = 11;
constexpr size_t CHAMPS_DIAGRAMME = 11;

// Splits a line on blanks, as NEC prints its columns.
std::vector<QByteArrayView> Champs(QByteArrayView ligne) {
  std::vector<QByteArrayView> champs;
  qsizetype i = 0;
  while (i < ligne.size()) {
    while (i < ligne.size() && (ligne[i] == ' ' || ligne[i] == '\t' || ligne[i] == '\r')) {
      ++i;
    }
    const qsizetype debut = i;
    while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t' && ligne[i] != '\r') {
      ++i;
    }
    if (i > debut) {
      champs.push_back(ligne.sliced(debut, i - debut));
    }
  }
  return champs;
}

std::optional<double> Nombre(QByteArrayView champ) {
  double valeur = 0;
  const auto [fin, erreur] = std::from_chars(champ.data(), champ.data() + champ.size(), valeur);
  if (erreur != std::errc{} || fin != champ.data() + champ.size() || !std::isfinite(valeur)) {
    return std::nullopt;
  }
  return valeur;
}

// The lines of the text, read one after the other.
class TLignes {
 public:
  explicit TLignes(QByteArrayView texte) : FTexte(texte) {}
  bool Fin() const { return FPosition >= FTexte.size(); }
  QByteArrayView Suivante() {
    const qsizetype debut = FPosition;
    qsizetype fin = FTexte.indexOf('\n', debut);
    if (fin < 0) {
      fin = FTexte.size();
    }
    FPosition = fin + 1;
    return FTexte.sliced(debut, fin - debut);
  }

 private:
  QByteArrayView FTexte;
  qsizetype FPosition = 0;
};

// "FREQUENCY : 1.4175E+01 MHz" (nec2c) or "FREQUENCY= 1.4175E+01 MHZ" (the Fortran code).
std::optional<double> LigneFrequence(QByteArrayView ligne) {
  const qsizetype mot = ligne.indexOf("FREQUENCY");
  if (mot < 0) {
    return std::nullopt;
  }
  const auto champs = Champs(ligne.sliced(mot + 9));
  for (QByteArrayView champ : champs) {
    if (champ == ":" || champ == "=") {
      continue;
    }
    if (champ.startsWith('=')) {
      champ = champ.sliced(1);
    }
    return Nombre(champ);
  }
  return std::nullopt;
}

// The last line that says something: where NEC stops, it says why.
QString DerniereLigne(QByteArrayView texte) {
  TLignes lignes(texte);
  QByteArrayView derniere;
  while (!lignes.Fin()) {
    const QByteArrayView ligne = lignes.Suivante().trimmed();
    if (!ligne.isEmpty() && !ligne.startsWith("TOTAL RUN TIME") && !ligne.startsWith("DATA CARD") &&
        !ligne.startsWith("RUN TIME")) {
      derniere = ligne;
    }
  }
  return TexteImprimable(derniere);
}

}  // namespace

QString TexteImprimable(QByteArrayView octets) {
  constexpr qsizetype LONGUEUR_MAX = 200;
  QString texte;
  for (const char c : octets) {
    texte += c >= 0x20 && c < 0x7f ? QChar::fromLatin1(c) : u' ';
  }
  texte = texte.simplified();
  return texte.size() > LONGUEUR_MAX ? texte.first(LONGUEUR_MAX) + u"…"_s : texte;
}

std::variant<TSortieNec, QString> LireSortieNec(QByteArrayView texte) {
  if (texte.size() > TAILLE_SORTIE_MAX) {
    return u"la sortie de nec2c est trop volumineuse"_s;
  }
  TSortieNec sortie;
  std::optional<double> frequence;
  TLignes lignes(texte);
  while (!lignes.Fin()) {
    const QByteArrayView ligne = lignes.Suivante();
    if (ligne.contains("FREQUENCY") && !ligne.contains("-----")) {
      frequence = LigneFrequence(ligne);
      if (!frequence || *frequence <= 0) {
        return u"fréquence illisible dans la sortie de nec2c"_s;
      }
    } else if (ligne.contains("ANTENNA INPUT PARAMETERS")) {
      // Two title lines, then one line per source: tag, segment, V, I, Z, Y, power; a line cut
      // short is no impedance, even where its last figure still reads as a number.
      lignes.Suivante();
      lignes.Suivante();
      const auto champs = Champs(lignes.Suivante());
      const bool complete = champs.size() >= CHAMPS_IMPEDANCE;
      const auto r = complete ? Nombre(champs[6]) : std::nullopt;
      const auto x = complete ? Nombre(champs[7]) : std::nullopt;
      const auto puissance = complete ? Nombre(champs[10]) : std::nullopt;
      if (!frequence || !r || !x || !puissance) {
        return u"impédance illisible dans la sortie de nec2c"_s;
      }
      sortie.impedances.push_back({*frequence, {*r, *x}, *puissance});
    } else if (ligne.contains("RADIATION PATTERNS")) {
      // A blank line and three title lines, then one line per direction until a blank one; after
      // a run of several frequencies, the last pattern runs straight into the next card's echo.
      for (int titre = 0; titre < 4; ++titre) {
        lignes.Suivante();
      }
      while (!lignes.Fin()) {
        const QByteArrayView suivante = lignes.Suivante();
        const auto champs = Champs(suivante);
        if (champs.empty() || suivante.trimmed().startsWith("DATA CARD")) {
          break;
        }
        const bool complete = champs.size() >= CHAMPS_DIAGRAMME;
        const auto theta = complete ? Nombre(champs[0]) : std::nullopt;
        const auto phi = complete ? Nombre(champs[1]) : std::nullopt;
        const auto vertical = complete ? Nombre(champs[2]) : std::nullopt;
        const auto horizontal = complete ? Nombre(champs[3]) : std::nullopt;
        const auto gain = complete ? Nombre(champs[4]) : std::nullopt;
        if (!theta || !phi || !vertical || !horizontal || !gain) {
          return u"diagramme illisible dans la sortie de nec2c"_s;
        }
        sortie.diagramme.push_back({*theta, *phi, *gain, *vertical, *horizontal});
      }
    }
  }
  if (sortie.impedances.empty()) {
    const QString raison = DerniereLigne(texte);
    return raison.isEmpty() ? u"nec2c n'a donné aucune impédance"_s
                            : u"nec2c n'a donné aucune impédance (%1)"_s.arg(raison);
  }
  return sortie;
}

}  // namespace Nec
