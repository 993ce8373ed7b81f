/*
 * Turns the bytes of an analyser's sweep into points of strictly rising frequency in MHz, or into
 * a French sentence that says why they are refused. LireFichierReleve loads a bounded part of the
 * file and hands it to LireReleve, which picks the Touchstone or the CSV reader from the name's
 * suffix. Both readers pull trimmed lines from TLignes and keep each point's line number, so that
 * the order checks made once the units are settled can still name the line. TLignes returns false
 * for the end and for a refusal alike, so a reader must look at `raison` after its loop before
 * trusting its points.
 */
#include "mesure/Releve.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "calc/NombresRegionaux.h"
#include "nec/CalculsNec.h"

using namespace Qt::StringLiterals;

namespace Mesure {

namespace {

using Complexe = std::complex<double>;

QString Ligne(int numero, const QString& raison) {
  // The number goes in first: a "%1" quoted from the file within `raison` is then not taken for a
  // placeholder.
  return u"Ligne %1 du relevé : %2"_s.arg(numero).arg(raison);
}

// A number as analysers print it, with a decimal comma where the separator allows it.
std::optional<double> Nombre(QString texte, bool virguleDecimale) {
  texte = texte.trimmed();
  // A lone quote both starts and ends the text; the size test leaves it in place, and it then
  // fails as a number.
  if (texte.startsWith(u'"') && texte.endsWith(u'"') && texte.size() >= 2) {
    texte = texte.mid(1, texte.size() - 2).trimmed();
  }
  if (virguleDecimale) {
    // Every comma is replaced, so "1,234,5" becomes "1.234.5", which the end-of-text test below
    // refuses.
    texte.replace(u',', u'.');
  }
  // std::from_chars takes a leading minus but no leading plus.
  if (texte.startsWith(u'+')) {
    texte.remove(0, 1);
  }
  // A character outside Latin-1 becomes "?", which cannot be part of a number, so the text is
  // refused.
  const QByteArray octets = texte.toLatin1();
  double valeur = 0;
  const auto [fin, erreur] =
      std::from_chars(octets.constData(), octets.constData() + octets.size(), valeur);
  // The whole text must be consumed: "14.2MHz" is refused instead of being read as 14.2. "inf" and
  // "nan" do parse, which is why the callers test std::isfinite themselves.
  if (octets.isEmpty() || erreur != std::errc{} || fin != octets.constData() + octets.size()) {
    return std::nullopt;
  }
  return valeur;
}

// The SWR that a 50 Ω line sees on this load; infinite where nothing is absorbed.
double Tos50(Complexe z) {
  // A name before :: is not looked up among functions, so the function Ligne above does not hide
  // the scope Ligne.
  return Ligne::TOS(z, Ligne::Z_EMETTEUR);
}

// The lines of a text file one at a time, numbered from 1 and trimmed: only the line read is
// kept, so that a file of blank lines costs no more than its bytes.
class TLignes {
 public:
  // Holds a view, not a copy: the bytes must outlive the reader.
  explicit TLignes(QByteArrayView contenu) : FContenu(contenu) {}

  // The next line, or nothing at the end; `raison` says why the bytes are no text.
  bool Suivante(QString& texte, QString& raison) {
    // Strictly greater, because the last line leaves FDebut one past the size. "a\n" therefore
    // gives "a" and then an empty line, and empty contents give one empty line; the readers skip
    // blank lines.
    if (FDebut > FContenu.size()) {
      return false;
    }
    qsizetype fin = FDebut;
    while (fin < FContenu.size() && FContenu[fin] != '\n') {
      const auto c = static_cast<unsigned char>(FContenu[fin]);
      // The carriage return passes here and goes with the trimming below, so CRLF files read the
      // same. The line is not counted yet, hence FNumero + 1.
      if (c < 0x20 && c != '\t' && c != '\r') {
        raison = Ligne(FNumero + 1, PAS_DU_TEXTE);
        return false;
      }
      ++fin;
    }
    texte = QString::fromUtf8(FContenu.sliced(FDebut, fin - FDebut));
    ++FNumero;
    FDebut = fin + 1;
    // fromUtf8 does not fail on invalid bytes but puts the replacement character in their place;
    // finding one is how they are noticed.
    if (texte.contains(QChar::ReplacementCharacter)) {
      raison = Ligne(FNumero, PAS_DU_TEXTE);
      return false;
    }
    texte = texte.trimmed();
    return true;
  }
  int Numero() const { return FNumero; }

 private:
  static inline const QString PAS_DU_TEXTE =
      QStringLiteral("octets qui ne sont pas du texte : ce fichier n'est pas un relevé.");
  QByteArrayView FContenu;
  qsizetype FDebut = 0;
  int FNumero = 0;
};

// A point with the line it came from, kept until LireReleve has checked the frequencies.
struct TPointLu {
  int ligne;
  TPointReleve point;
};

// The points read so far; refuses a sweep larger than any analyser writes before it fills memory.
std::optional<QString> Ajouter(std::vector<TPointLu>& points, const TPointLu& point) {
  // Tested before the push, so exactly POINTS_RELEVE_MAX points are accepted and the next one is
  // refused.
  if (points.size() == size_t(POINTS_RELEVE_MAX)) {
    return u"Le relevé dépasse %1 points : ce n'est pas un relevé d'analyseur."_s.arg(
        POINTS_RELEVE_MAX);
  }
  points.push_back(point);
  return std::nullopt;
}

// Touchstone v1, one port: "# [Hz|kHz|MHz|GHz] [S|Z] [RI|MA|DB] [R n]", the first option line
// only, defaults GHz S MA R 50; "!" starts a comment; data lines "f a b", angles in degrees.
std::variant<std::vector<TPointLu>, QString> LireTouchstone(TLignes& lignes, bool& impedances) {
  double unite = 1e3;  // to MHz
  bool parametreZ = false;
  enum { RI, MA, DB } format = MA;
  double reference = 50;
  bool optionsLues = false;
  std::vector<TPointLu> points;
  QString ligne, raison;
  while (lignes.Suivante(ligne, raison)) {
    const int numero = lignes.Numero();
    // Cutting at "!" also drops a comment that follows data, and simplified() turns tabs and runs
    // of spaces into single spaces for the split below.
    const QString texte = ligne.section(u'!', 0, 0).simplified();
    if (texte.isEmpty()) {
      continue;
    }
    if (texte.startsWith(u'#')) {
      if (optionsLues) {
        continue;
      }
      optionsLues = true;
      const QStringList mots = texte.mid(1).toUpper().split(u' ', Qt::SkipEmptyParts);
      for (qsizetype i = 0; i < mots.size(); ++i) {
        const QString& mot = mots[i];
        if (mot == u"HZ"_s || mot == u"KHZ"_s || mot == u"MHZ"_s || mot == u"GHZ"_s) {
          unite = mot == u"HZ"_s ? 1e-6 : mot == u"KHZ"_s ? 1e-3 : mot == u"MHZ"_s ? 1 : 1e3;
        } else if (mot == u"S"_s || mot == u"Z"_s) {
          parametreZ = mot == u"Z"_s;
        } else if (mot == u"RI"_s || mot == u"MA"_s || mot == u"DB"_s) {
          format = mot == u"RI"_s ? RI : mot == u"MA"_s ? MA : DB;
        } else if (mot == u"R"_s && i + 1 < mots.size()) {
          // The increment consumes the number after R, so the loop does not meet it as an option.
          // An R that ends the line has no number and falls to the refusal below.
          const auto r = Nombre(mots[++i], false);
          if (!r || !std::isfinite(*r) || *r <= 0) {
            return Ligne(numero, u"la résistance de référence doit être un nombre positif."_s);
          }
          reference = *r;
        } else {
          return Ligne(
              numero,
              u"option « %1 » inconnue ou non prise en charge (un port : S ou Z)."_s.arg(mot));
        }
      }
      continue;
    }
    const QStringList champs = texte.split(u' ', Qt::SkipEmptyParts);
    if (champs.size() != 3) {
      return Ligne(numero, u"une ligne de données d'un port a trois nombres : f, a, b."_s);
    }
    double n[3];
    for (int k = 0; k < 3; ++k) {
      const auto v = Nombre(champs[k], false);
      if (!v) {
        return Ligne(numero, u"« %1 » n'est pas un nombre."_s.arg(champs[k]));
      }
      if (!std::isfinite(*v)) {
        return Ligne(numero, u"valeur non finie."_s);
      }
      n[k] = *v;
    }
    // Only MA is tested: in DB a negative figure is an ordinary magnitude below 1.
    if (format == MA && n[1] < 0) {
      return Ligne(numero, u"module négatif : un module est positif ou nul."_s);
    }
    // -20 dB gives 10^(-1) = 0.1. With RI the result is not used.
    const double module = format == DB ? std::pow(10, n[1] / 20) : n[1];
    const Complexe valeur =
        format == RI ? Complexe(n[1], n[2]) : std::polar(module, n[2] * std::numbers::pi / 180);
    Complexe z;
    if (parametreZ) {
      // Version 1 files give Z divided by the reference: 1.2 with R 50 is 60 Ω.
      z = valeur * reference;
    } else {
      // The negated test refuses NaN too. With |S| below 1 the divisor 1 - S cannot be zero; S =
      // 0.2 on 50 Ω gives 50 × 1.2 / 0.8 = 75 Ω.
      if (!(std::abs(valeur) < 1)) {
        return Ligne(numero, u"|S| ≥ 1 : une antenne passive renvoie moins qu'elle ne reçoit."_s);
      }
      z = reference * (1. + valeur) / (1. - valeur);
    }
    // Mostly for Z files, whose R comes straight from the data. R = 0 passes, with an infinite
    // SWR.
    if (!(z.real() >= 0) || !std::isfinite(z.imag())) {
      return Ligne(numero, u"résistance négative : une antenne passive n'en a pas."_s);
    }
    // The SWR is worked out again from Z against Z_EMETTEUR, so a file whose reference is not that
    // value still gives the SWR the other sweeps use.
    if (auto refus = Ajouter(points, {numero, {n[0] * unite, Tos50(z), z}})) {
      return *refus;
    }
  }
  if (!raison.isEmpty()) {
    return raison;
  }
  impedances = true;
  return points;
}

// The frequency column's unit, from its header ("Frequency (GHz)", "f_mhz"), in MHz; or nothing.
std::optional<double> UniteEntete(const QString& nom) {
  const QString n = nom.toLower();
  // "hz" is contained in the three other units, so it has to be tested last.
  if (n.contains(u"ghz"_s)) {
    return 1e3;
  }
  if (n.contains(u"mhz"_s)) {
    return 1;
  }
  if (n.contains(u"khz"_s)) {
    return 1e-3;
  }
  if (n.contains(u"hz"_s)) {
    return 1e-6;
  }
  return std::nullopt;
}

// The unit that puts the middle of the sweep nearest F.
double UniteDevinee(const std::vector<TPointLu>& points, double frequenceMHz) {
  // Needs at least one point; the caller checks. The middle is taken by rank in the file, not by
  // frequency.
  const double milieu = points[points.size() / 2].point.frequenceMHz;
  double unite = 1, meilleur = INFINITY;
  for (const double u : {1e3, 1.0, 1e-3, 1e-6}) {
    // The logarithm makes a thousand times too high as far off as a thousand times too low. With F
    // = 14.2, a middle of 14200 gives 0 for 1e-3 and about 6.9 for 1. A middle of zero gives an
    // infinite gap, so the unit stays 1 and LireReleve refuses the frequency.
    const double ecart = std::abs(std::log(std::abs(milieu * u) / frequenceMHz));
    if (ecart < meilleur) {
      meilleur = ecart;
      unite = u;
    }
  }
  return unite;
}

// A header line, then one line per frequency: the frequency first, then SWR, or R and X.
std::variant<std::vector<TPointLu>, QString> LireCsv(TLignes& lignes, double frequenceMHz,
                                                     bool& impedances) {
  QString entete, raison;
  while (lignes.Suivante(entete, raison) && entete.isEmpty()) {
  }
  if (!raison.isEmpty()) {
    return raison;
  }
  if (entete.isEmpty()) {
    return u"Le relevé est vide."_s;
  }
  const int ligneEntete = lignes.Numero();
  // A semicolon wins over a tab, and a tab over a comma. Only when the comma is not the separator
  // can it be a decimal mark.
  const QChar separateur = entete.contains(u';') ? u';' : entete.contains(u'\t') ? u'\t' : u',';
  const bool virguleDecimale = separateur != u',';
  QStringList noms = entete.split(separateur);
  // Must be read before the loop below, which cuts the names at "(" or "[" and would lose the unit
  // of "Frequency (GHz)".
  const std::optional<double> unite = UniteEntete(noms.value(0));
  for (QString& nom : noms) {
    nom = nom.toLower().remove(u'"').section(u'(', 0, 0).section(u'[', 0, 0).trimmed();
  }
  const auto colonne = [&](std::initializer_list<QStringView> voulus) -> qsizetype {
    // Starts at 1 because column 0 is taken as the frequency whatever its name; a column found is
    // therefore above 0, and -1 means none.
    for (qsizetype i = 1; i < noms.size(); ++i) {
      for (QStringView voulu : voulus) {
        if (noms[i] == voulu) {
          return i;
        }
      }
    }
    return -1;
  };
  const qsizetype colTos = colonne({u"swr", u"vswr", u"tos", u"ros"});
  const qsizetype colR = colonne({u"r", u"rs"});
  const qsizetype colX = colonne({u"x", u"xs"});
  impedances = colR > 0 && colX > 0;
  if (colTos < 0 && !impedances) {
    return Ligne(ligneEntete,
                 u"il faut une colonne SWR (swr, vswr, tos) ou deux colonnes R et X (r, x)."_s);
  }

  // One past the last column used: SWR in column 1 with R and X in 2 and 3 needs 4 fields. A row
  // may leave out columns after those.
  const qsizetype colonnes = std::max({colTos, colR, colX}) + 1;
  std::vector<TPointLu> points;
  QString ligne;
  while (lignes.Suivante(ligne, raison)) {
    const int numero = lignes.Numero();
    if (ligne.isEmpty()) {
      continue;
    }
    const QStringList champs = ligne.split(separateur);
    if (champs.size() < colonnes) {
      return Ligne(numero, u"%1 colonnes attendues, %2 lues."_s.arg(colonnes).arg(champs.size()));
    }
    // Which fields go together is then a guess, and a wrong one reads other figures.
    if (champs.size() > noms.size()) {
      return Ligne(numero, u"%1 champs pour %2 colonnes d'en-tête%3."_s.arg(champs.size())
                               .arg(noms.size())
                               .arg(separateur == u','
                                        ? u" (virgule décimale et séparateur virgule : utilisez "
                                          u"le point-virgule)"_s
                                        : QString()));
    }
    const auto lire = [&](qsizetype i) -> std::variant<double, QString> {
      const auto v = Nombre(champs[i], virguleDecimale);
      if (!v) {
        return Ligne(numero, u"« %1 » n'est pas un nombre."_s.arg(champs[i].trimmed()));
      }
      if (!std::isfinite(*v)) {
        return Ligne(numero, u"valeur non finie."_s);
      }
      return *v;
    };
    double valeurs[4] = {};
    const qsizetype indices[4] = {0, colTos, colR, colX};
    for (int k = 0; k < 4; ++k) {
      // R without X, or X without R, is skipped unread, so a bad figure there does not refuse a
      // file that has its SWR.
      if (indices[k] < 0 || (k >= 2 && !impedances)) {
        continue;
      }
      const auto v = lire(indices[k]);
      if (const auto* refus = std::get_if<QString>(&v)) {
        return *refus;
      }
      valeurs[k] = std::get<double>(v);
    }
    TPointReleve p{valeurs[0], valeurs[1], std::nullopt};
    if (impedances) {
      if (valeurs[2] < 0) {
        return Ligne(numero, u"résistance négative : une antenne passive n'en a pas."_s);
      }
      p.z = Complexe(valeurs[2], valeurs[3]);
      // An SWR column in the file is kept as it stands; the SWR is computed from R and X only
      // where there is none.
      if (colTos < 0) {
        p.tos = Tos50(*p.z);
      }
    }
    // An infinite SWR computed from R = 0 passes; one written in the file was already refused as
    // not finite.
    if (!(p.tos >= 1)) {
      return Ligne(numero, u"un SWR vaut au moins 1."_s);
    }
    if (auto refus = Ajouter(points, {numero, p})) {
      return *refus;
    }
  }
  if (!raison.isEmpty()) {
    return raison;
  }
  // Applied once the rows are read, since the guess needs the middle point. The header's unit
  // comes first, and the test for no points keeps UniteDevinee from indexing an empty vector.
  const double facteur = unite ? *unite : points.empty() ? 1 : UniteDevinee(points, frequenceMHz);
  for (TPointLu& p : points) {
    p.point.frequenceMHz *= facteur;
  }
  return points;
}

}  // namespace

std::variant<TReleve, QString> LireReleve(QByteArrayView contenu, const QString& nom,
                                          double frequenceMHz) {
  if (contenu.size() > TAILLE_RELEVE_MAX) {
    return u"Le fichier dépasse 5 Mo : ce n'est pas un relevé d'analyseur."_s;
  }
  TLignes lignes(contenu);
  TReleve releve;
  const auto lus = nom.endsWith(u".s1p"_s, Qt::CaseInsensitive)
                       ? LireTouchstone(lignes, releve.impedances)
                       : LireCsv(lignes, frequenceMHz, releve.impedances);
  if (const auto* raison = std::get_if<QString>(&lus)) {
    return *raison;
  }
  const auto& points = std::get<std::vector<TPointLu>>(lus);
  releve.points.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const double f = points[i].point.frequenceMHz;
    if (!(f > 0)) {
      return Ligne(points[i].ligne, u"fréquence négative ou nulle."_s);
    }
    // Points are compared in file order and not sorted: a sweep written downwards is refused at
    // its second point.
    if (i > 0 && !(f > points[i - 1].point.frequenceMHz)) {
      return Ligne(points[i].ligne, u"fréquence répétée, ou plus basse que la précédente."_s);
    }
    releve.points.push_back(points[i].point);
  }
  if (int(releve.points.size()) < POINTS_RELEVE_MIN) {
    return u"Le relevé a %1 points : il en faut au moins %2."_s.arg(releve.points.size())
        .arg(POINTS_RELEVE_MIN);
  }
  // One point near enough is sufficient: for F = 14.2 MHz, one between about 11.36 and 17.04 MHz.
  if (std::none_of(releve.points.begin(), releve.points.end(),
                   [&](const TPointReleve& p) { return PresDeF(p.frequenceMHz, frequenceMHz); })) {
    return u"Aucun point du relevé n'est à moins de 20 % de F = %1 MHz."_s.arg(
        Noyau::FormaterFixe(frequenceMHz, 3, u'.'));
  }
  return releve;
}

std::variant<TReleve, QString> LireFichierReleve(const QString& chemin, double frequenceMHz) {
  if (chemin.isEmpty()) {
    return u"Aucun relevé n'est nommé : donnez le chemin de son fichier."_s;
  }
  // A pipe or a device would be read until it ends, which it may never do.
  if (const QFileInfo info(chemin); info.exists() && !info.isFile()) {
    return u"« %1 » n'est pas un fichier : ce n'est pas un relevé d'analyseur."_s.arg(chemin);
  }
  QFile fichier(chemin);
  // A path that does not exist passes the test above and is refused here, with the system's own
  // reason.
  if (!fichier.open(QIODevice::ReadOnly)) {
    return u"Impossible de lire le relevé « %1 » : %2"_s.arg(chemin, fichier.errorString());
  }
  // One byte more than allowed is enough to refuse a larger file.
  return LireReleve(fichier.read(TAILLE_RELEVE_MAX + 1), chemin, frequenceMHz);
}

}  // namespace Mesure
