#include "commande/LigneCommande.h"

#include <cstdio>
#include <functional>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include "Version.h"
#include "calc/Bandes.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "calc/Validation.h"
#include "nec/Adaptations.h"
#include "nec/AnalyseNec.h"
#include "nec/ConseilMesure.h"
#include "nec/Releve.h"
#include "nec/TexteAdaptation.h"
#include "nec/TexteAnalyse.h"
#include "report/RapportTexte.h"

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int SORTIE_REFUS = 2;
constexpr int SORTIE_SOLVEUR = 3;
constexpr double LONGUEUR_DESCENTE_PAR_DEFAUT = 20;  // m
constexpr double LONGUEUR_DESCENTE_MAX = 1000;

struct TOption {
  QStringList noms;
  QString valeur;  // empty for a switch
  QString aide;
  bool repetable = false;  // each value counts: no warning that only the last is taken
};

const TOption OPTIONS[] = {
    {{u"rapport"_s}, {}, u"Affiche le rapport texte de 54 lignes, celui que copie Copier."_s},
    {{u"nec"_s}, {}, u"Analyse la boucle avec le solveur NEC-2 (nec2c) et affiche le résultat."_s},
    {{u"json"_s}, {}, u"Avec --nec, --adaptation ou --ajuster : le résultat en un objet JSON."_s},
    {{u"deck"_s},
     {},
     u"Affiche le fichier d'entrée NEC-2 de l'analyse, pour tout programme NEC-2."_s},
    {{u"ajuster"_s},
     {},
     u"Conseille la coupe d'après une mesure de l'analyseur sur la boucle construite."_s},
    {{u"perimetre-construit"_s}, u"m"_s, u"Avec --ajuster : le périmètre de la boucle mesurée."_s},
    {{u"resonance-mesuree"_s},
     u"MHz"_s,
     u"Avec --ajuster : où X = 0, mesuré au point d'alimentation."_s},
    {{u"swr-min-mesure"_s},
     u"MHz"_s,
     u"Avec --ajuster : où le SWR est minimal, mesuré à travers le stub."_s},
    {{u"mesure"_s}, u"fichier"_s, u"Avec --ajuster : un relevé .s1p ou CSV de l'analyseur."_s},
    {{u"au-point-alimentation"_s},
     {},
     u"Avec --mesure : le relevé a été pris au point d'alimentation (sa résonance sert)."_s},
    {{u"au-poste"_s},
     {},
     u"Avec --mesure : le relevé a été pris au poste, à travers l'adaptation et le câble."_s},
    {{u"adaptation"_s},
     {},
     u"Les adaptations possibles, la descente et les autres bandes, d'après NEC-2."_s},
    {{u"ligne-adaptation"_s},
     u"ligne"_s,
     u"Une ligne du catalogue pour les sections (répétable ; sinon la meilleure de chaque Z0)."_s,
     true},
    {{u"choix"_s},
     u"code"_s,
     u"L'adaptation choisie, par son code (quart:RG-11, serie:RG-62…) ; avec --au-poste, celle "
     u"que le relevé a traversée."_s},
    {{u"descente"_s}, u"ligne"_s, u"Le câble de la descente au poste, nommé comme au catalogue."_s},
    {{u"longueur-descente"_s}, u"m"_s, u"La longueur de la descente (20)."_s},
    {{u"ligne-personnelle"_s},
     u"Z0:Vf:dB"_s,
     u"Une ligne à soi, « personnelle » : Z0 en Ω, vélocité, pertes à F en dB/100 m."_s},
    {{u"frequence"_s}, u"MHz"_s, u"Fréquence de travail, de 0.1 à 5000 (14.175 par défaut)."_s},
    {{u"velocite"_s}, u"Vf"_s, u"Coefficient de vélocité du câble, de 0.01 à 1 (0.66)."_s},
    {{u"cable"_s},
     u"N"_s,
     u"Câble N de la liste, avec sa vélocité : 0 RG-11, 1 RG-59, 2 RG-6, 3 RG-179, 4 RG-6 Quad, "
     u"5 personnalisé (0)."_s},
    {{u"polarisation"_s},
     u"horizontale|verticale"_s,
     u"Alimentation au milieu de la base, ou d'un côté."_s},
    {{u"diametre"_s}, u"mm"_s, u"Diamètre du conducteur (2.0)."_s},
    {{u"sol"_s},
     u"libre|parfait|moyen|pauvre|riche|mer"_s,
     u"Sol sous la boucle (libre : espace libre)."_s},
    {{u"hauteur"_s}, u"m"_s, u"Hauteur du point le plus bas au-dessus du sol (10)."_s},
    {{u"sommet"_s}, u"haut|bas"_s, u"Sommet en haut (côté horizontal en bas) ou en bas (haut)."_s},
    {{u"angle-sommet"_s}, u"degrés"_s, u"Angle au sommet, de 20 à 160 (60 : équilatéral)."_s},
    {{u"hauteur-haute"_s},
     u"m"_s,
     u"Hauteur du point le plus haut (le mât) : la forme suit des deux hauteurs."_s},
    {{u"alimentation"_s},
     u"base|cote|coin|sommet|quart"_s,
     u"Point d'alimentation (sinon selon la polarisation)."_s},
    {{u"conducteur"_s}, u"cuivre|aluminium"_s, u"Métal du fil (cuivre)."_s},
    {{u"isolant"_s}, u"nu|pvc|pe|ptfe"_s, u"Gaine du fil (nu : fil nu)."_s},
    {{u"diametre-isolant"_s}, u"mm"_s, u"Diamètre sur l'isolant (celui du conducteur + 1.0 mm)."_s},
    {{u"permittivite"_s},
     u"εr"_s,
     u"Permittivité de l'isolant, de 1.0 à 10 (celle de l'isolant)."_s},
    {{u"aide"_s, u"help"_s, u"h"_s}, {}, u"Affiche cette aide."_s},
    {{u"version"_s}, {}, u"Affiche la version."_s},
};

void Ecrire(std::FILE* flux, const QByteArray& octets) {
  std::fwrite(octets.constData(), 1, size_t(octets.size()), flux);
  std::fflush(flux);
}

// Messages keep their lines; standard error takes line feeds only. Their figures follow the
// regional settings, as the program's own output does.
int Refuser(const QString& message, int statut = SORTIE_REFUS) {
  QString texte = Noyau::LocaliserNombres(message, Noyau::SeparateurDecimalSysteme());
  texte.replace(u"\r\n"_s, u"\n"_s);
  Ecrire(stderr, (texte + u'\n').toUtf8());
  return statut;
}

// An option's value as a number, under either separator.
std::optional<double> Nombre(const QCommandLineParser& p, const QString& option, QChar ds) {
  return Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(p.value(option), ds), ds);
}

QString TexteAide() {
  QString aide =
      u"Utilisation : Orvane [--rapport | --nec [--json] | --deck | --ajuster [--json] | "
      u"--adaptation [--json]] [options]\n"
      u"Sans argument, Orvane ouvre sa fenêtre.\n\nOptions :\n"_s;
  for (const TOption& option : OPTIONS) {
    QStringList noms;
    for (const QString& nom : option.noms) {
      noms << (nom.size() == 1 ? u"-"_s : u"--"_s) + nom;
    }
    QString gauche = noms.join(u", "_s);
    if (!option.valeur.isEmpty()) {
      gauche += u" <"_s + option.valeur + u'>';
    }
    aide += u"  "_s + gauche.leftJustified(48) + u' ' + option.aide + u'\n';
  }
  return aide;
}

struct TDemande {
  Noyau::TTextesEntrees textes;
  int cable = 0;
  int polarisation = 0;
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteur = Nec::HAUTEUR_PAR_DEFAUT;
  Nec::TFil fil;
  Forme::TForme forme;
};

// The item of `liste` that the option names, or absent.
template <class D, size_t N>
const D* Trouver(const std::array<D, N>& liste, const QString& option) {
  const auto it =
      std::find_if(liste.begin(), liste.end(), [&](const D& d) { return d.option == option; });
  return it == liste.end() ? nullptr : &*it;
}

// The choices of the arguments, or the sentence that refuses them.
std::variant<TDemande, QString> LireDemande(const QCommandLineParser& p, QChar ds) {
  TDemande d;
  d.textes = {Noyau::FREQUENCE_INITIALE.toString(), Noyau::VELOCITE_INITIALE.toString(),
              Noyau::CONDUCTEUR_INITIAL.toString()};
  if (p.isSet(u"cable"_s)) {
    bool ok = false;
    d.cable = p.value(u"cable"_s).toInt(&ok);
    if (!ok || d.cable < 0 || d.cable >= int(Noyau::CableNoms.size())) {
      return u"Le câble doit être un numéro de 0 à %1."_s.arg(Noyau::CableNoms.size() - 1);
    }
    if (const auto texte = Noyau::TexteCableChoisi(d.cable, ds)) {
      d.textes.velocite = *texte;
    }
  }
  if (p.isSet(u"frequence"_s)) {
    d.textes.frequence = p.value(u"frequence"_s);
  }
  if (p.isSet(u"velocite"_s)) {
    d.textes.velocite = p.value(u"velocite"_s);
  }
  if (p.isSet(u"diametre"_s)) {
    d.textes.conducteur = p.value(u"diametre"_s);
  }
  if (p.isSet(u"polarisation"_s)) {
    const QString valeur = p.value(u"polarisation"_s);
    if (valeur != u"horizontale"_s && valeur != u"verticale"_s) {
      return u"La polarisation est « horizontale » ou « verticale »."_s;
    }
    d.polarisation = valeur == u"horizontale"_s ? 0 : 1;
  }
  if (p.isSet(u"sol"_s)) {
    const QString valeur = p.value(u"sol"_s);
    const auto* sol = Trouver(Nec::SOLS, valeur);
    if (!sol) {
      return u"Le sol est libre, parfait, moyen, pauvre, riche ou mer."_s;
    }
    d.sol = sol->sol;
  }
  if (p.isSet(u"hauteur"_s)) {
    const auto hauteur = Nombre(p, u"hauteur"_s, ds);
    const auto refus = hauteur ? Nec::RefusHauteur(*hauteur) : Nec::RefusHauteur(-1);
    if (refus) {
      return *refus;
    }
    d.hauteur = *hauteur;
  }
  if (p.isSet(u"conducteur"_s)) {
    const auto* conducteur = Trouver(Nec::CONDUCTEURS, p.value(u"conducteur"_s));
    if (!conducteur) {
      return u"Le conducteur est cuivre ou aluminium."_s;
    }
    d.fil.conducteur = conducteur->conducteur;
  }
  if (p.isSet(u"isolant"_s)) {
    const auto* isolant = Trouver(Nec::ISOLANTS, p.value(u"isolant"_s));
    if (!isolant) {
      return u"L'isolant est nu, pvc, pe ou ptfe."_s;
    }
    d.fil.isolant = isolant->isolant;
  }
  if (p.isSet(u"sommet"_s)) {
    const QString valeur = p.value(u"sommet"_s);
    if (valeur != u"haut"_s && valeur != u"bas"_s) {
      return u"Le sommet est « haut » ou « bas »."_s;
    }
    d.forme.sommet = valeur == u"haut"_s ? Forme::TSommet::Haut : Forme::TSommet::Bas;
  }
  if (p.isSet(u"alimentation"_s)) {
    const auto* alimentation = Trouver(Forme::ALIMENTATIONS, p.value(u"alimentation"_s));
    if (!alimentation) {
      return u"L'alimentation est base, cote, coin, sommet ou quart."_s;
    }
    d.forme.alimentation = alimentation->alimentation;
  }
  if (p.isSet(u"angle-sommet"_s) && p.isSet(u"hauteur-haute"_s)) {
    return u"--angle-sommet et --hauteur-haute donnent chacun la forme : choisissez l'un des "
           u"deux."_s;
  }
  // Out-of-range values are the model's to refuse, with the sentence the window shows.
  if (p.isSet(u"angle-sommet"_s)) {
    const auto angle = Nombre(p, u"angle-sommet"_s, ds);
    if (!angle) {
      return u"--angle-sommet attend un nombre."_s;
    }
    d.forme.angleSommetDeg = *angle;
  }
  if (p.isSet(u"hauteur-haute"_s)) {
    const auto haute = Nombre(p, u"hauteur-haute"_s, ds);
    if (!haute) {
      return u"--hauteur-haute attend un nombre."_s;
    }
    d.forme.hauteurHauteM = *haute;
  }
  for (const auto& [option, champ] :
       {std::pair{u"diametre-isolant"_s, &Nec::TFil::diametreIsolantMm},
        std::pair{u"permittivite"_s, &Nec::TFil::permittivite}}) {
    if (p.isSet(option)) {
      const auto lu = Nombre(p, option, ds);
      if (!lu) {
        return u"--%1 attend un nombre."_s.arg(option);
      }
      d.fil.*champ = *lu;
    }
  }
  return d;
}

// One French line on standard error for each input that was replaced or has no effect: the run
// goes on, as the window's would.
QStringList Avertissements(const QCommandLineParser& p, const Nec::TModeleBoucle& modele,
                           double diametreLu, QChar ds) {
  const bool rapport = p.isSet(u"rapport"_s);
  const bool deck = p.isSet(u"deck"_s);
  const QString action = rapport                    ? u"--rapport"_s
                         : deck                     ? u"--deck"_s
                         : p.isSet(u"ajuster"_s)    ? u"--ajuster"_s
                         : p.isSet(u"adaptation"_s) ? u"--adaptation"_s
                                                    : u"--nec"_s;
  // The match and the feeder serve the matching, and a sweep taken in the shack, carried back
  // through them.
  const bool adaptationServie =
      p.isSet(u"adaptation"_s) ||
      (p.isSet(u"ajuster"_s) && p.isSet(u"mesure"_s) && p.isSet(u"au-poste"_s));
  QStringList lignes;
  const auto sansEffet = [&](const QString& option, const QString& raison) {
    if (p.isSet(option)) {
      lignes << u"Attention : --%1 est sans effet %2."_s.arg(option, raison);
    }
  };
  if (p.isSet(u"diametre"_s)) {
    const auto lu = Nombre(p, u"diametre"_s, ds);
    if (!lu || *lu != diametreLu) {
      lignes << u"Attention : diamètre « %1 » remplacé par %2 mm."_s.arg(
          p.value(u"diametre"_s), Noyau::FormaterFixe(diametreLu, 1, ds));
    }
  }
  if (rapport) {
    for (const QString& option : {u"sol"_s, u"hauteur"_s, u"conducteur"_s, u"isolant"_s,
                                  u"diametre-isolant"_s, u"permittivite"_s, u"sommet"_s,
                                  u"angle-sommet"_s, u"hauteur-haute"_s, u"alimentation"_s}) {
      sansEffet(option, u"avec --rapport"_s);
    }
  } else {
    // The calculator's section: the matching's first option, and the way back from the shack.
    if (!adaptationServie) {
      sansEffet(u"velocite"_s, u"avec "_s + action);
      sansEffet(u"cable"_s, u"avec "_s + action);
    }
    // With the highest point, the lowest gives the shape even in free space.
    if (modele.sol == Nec::TSol::Libre && !modele.forme.hauteurHauteM) {
      sansEffet(u"hauteur"_s, u"en espace libre (--sol)"_s);
    }
    if (!Nec::EstIsole(modele.fil)) {
      sansEffet(u"diametre-isolant"_s, u"sur un fil nu (--isolant)"_s);
      sansEffet(u"permittivite"_s, u"sur un fil nu (--isolant)"_s);
    }
  }
  if (rapport || deck) {
    sansEffet(u"json"_s, u"avec "_s + action);
  }
  if (deck) {
    sansEffet(u"nec"_s, u"avec --deck"_s);
  }
  for (const TOption& option : OPTIONS) {
    const QStringList valeurs = p.values(option.noms.front());
    if (!option.valeur.isEmpty() && !option.repetable && valeurs.size() > 1) {
      lignes << u"Attention : --%1 est donnée %2 fois ; la dernière, « %3 », est prise."_s.arg(
          option.noms.front(), QString::number(valeurs.size()), valeurs.back());
    }
  }
  if (!p.isSet(u"ajuster"_s)) {
    for (const QString& option :
         {u"perimetre-construit"_s, u"resonance-mesuree"_s, u"swr-min-mesure"_s, u"mesure"_s,
          u"au-point-alimentation"_s, u"au-poste"_s}) {
      sansEffet(option, u"sans --ajuster"_s);
    }
  } else if (!p.isSet(u"mesure"_s)) {
    // A typed frequency already says what it is.
    sansEffet(u"au-point-alimentation"_s, u"sans --mesure"_s);
    sansEffet(u"au-poste"_s, u"sans --mesure"_s);
  }
  if (!adaptationServie) {
    for (const QString& option : {u"ligne-adaptation"_s, u"choix"_s, u"descente"_s,
                                  u"longueur-descente"_s, u"ligne-personnelle"_s}) {
      sansEffet(option, u"sans --adaptation ni --au-poste"_s);
    }
  }
  return lignes;
}

// What the analyser showed: a frequency typed in, or the one read off a sweep file, carried back
// to the feed point through `versPointAlimentation` when it was taken in the shack.
using TRetour = std::function<std::variant<Nec::TReleve, QString>(const Nec::TReleve&)>;
std::variant<Nec::TMesure, QString> LireMesure(const QCommandLineParser& p, double frequenceMHz,
                                               QChar ds, const TRetour& versPointAlimentation) {
  const QStringList sources = {u"resonance-mesuree"_s, u"swr-min-mesure"_s, u"mesure"_s};
  const auto donnees =
      std::count_if(sources.begin(), sources.end(), [&](const QString& o) { return p.isSet(o); });
  if (donnees == 0) {
    return u"Avec --ajuster, donnez une mesure : --resonance-mesuree, --swr-min-mesure ou "
           u"--mesure."_s;
  }
  if (donnees > 1) {
    return u"Avec --ajuster, une seule mesure : --resonance-mesuree, --swr-min-mesure ou "
           u"--mesure."_s;
  }
  if (p.isSet(u"au-point-alimentation"_s) && p.isSet(u"au-poste"_s)) {
    return u"Un relevé est pris au point d'alimentation ou au poste, pas les deux."_s;
  }
  if (p.isSet(u"mesure"_s)) {
    const QString chemin = p.value(u"mesure"_s);
    const auto releve = Nec::LireFichierReleve(chemin, frequenceMHz);
    if (const auto* raison = std::get_if<QString>(&releve)) {
      return *raison;
    }
    if (versPointAlimentation) {
      const auto auPoint = versPointAlimentation(std::get<Nec::TReleve>(releve));
      if (const auto* raison = std::get_if<QString>(&auPoint)) {
        return *raison;
      }
      return Nec::MesureDuReleve(std::get<Nec::TReleve>(auPoint), frequenceMHz, true,
                                 QFileInfo(chemin).fileName());
    }
    return Nec::MesureDuReleve(std::get<Nec::TReleve>(releve), frequenceMHz,
                               p.isSet(u"au-point-alimentation"_s), QFileInfo(chemin).fileName());
  }
  const QString option = p.isSet(u"resonance-mesuree"_s) ? sources[0] : sources[1];
  const auto lu = Nombre(p, option, ds);
  if (!lu || !(std::abs(*lu / frequenceMHz - 1) <= Nec::ECART_RELEVE_MAX)) {
    return u"--%1 attend la fréquence mesurée, en MHz, à moins de 20 % de F."_s.arg(option);
  }
  Nec::TMesure mesure;
  mesure.grandeur = option == sources[0] ? Nec::TMesure::TGrandeur::Resonance
                                         : Nec::TMesure::TGrandeur::TosMinimal;
  mesure.frequenceMHz = *lu;
  return mesure;
}

// « Z0:vélocité:pertes » within the window's limits, or the sentence that gives them.
std::variant<Nec::TLignePersonnelle, QString> LireLignePersonnelle(const QString& texte, QChar ds) {
  const auto plage = [](Nec::TPlage p) {
    return u"de %1 à %2"_s.arg(QString::number(p.min), QString::number(p.max));
  };
  const QString attendu =
      u"--ligne-personnelle attend Z0:vélocité:pertes, par exemple 75:0.8:3.5, avec Z0 %1 Ω, une "
      u"vélocité %2 et des pertes à F %3 dB/100 m"_s.arg(plage(Nec::PLAGE_Z0_PERSONNELLE),
                                                         plage(Nec::PLAGE_VELOCITE_PERSONNELLE),
                                                         plage(Nec::PLAGE_PERTE_PERSONNELLE));
  const QStringList champs = texte.split(u':');
  std::optional<double> n[3];
  for (int k = 0; k < 3 && champs.size() == 3; ++k) {
    n[k] = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(champs[k], ds), ds);
  }
  if (!n[0] || !n[1] || !n[2]) {
    return attendu + u'.';
  }
  QStringList hors;
  for (const auto& [nom, valeur, p] :
       {std::tuple{u"Z0"_s, *n[0], Nec::PLAGE_Z0_PERSONNELLE},
        std::tuple{u"vélocité"_s, *n[1], Nec::PLAGE_VELOCITE_PERSONNELLE},
        std::tuple{u"pertes"_s, *n[2], Nec::PLAGE_PERTE_PERSONNELLE}}) {
    if (!p.Contient(valeur)) {
      hors << nom;
    }
  }
  if (!hors.isEmpty()) {
    return attendu + u". Hors limites : "_s + hors.join(u", "_s) + u'.';
  }
  return Nec::TLignePersonnelle{*n[0], *n[1], *n[2]};
}

// The builder's match and feeder, or the sentence that refuses them: a line not in the catalogue
// is named with the list.
std::variant<Nec::TChoixAdaptation, QString> LireChoixAdaptation(const QCommandLineParser& p,
                                                                 QChar ds) {
  const auto ligne = [&p](const QString& nom) -> std::variant<Ligne::TLigne, QString> {
    if (const Ligne::TLigne* l = Ligne::TrouverLigne(nom)) {
      return *l;
    }
    // The builder's own, made at F once the analysis knows it.
    if (nom == Nec::NOM_LIGNE_PERSONNELLE && p.isSet(u"ligne-personnelle"_s)) {
      return Nec::LigneAFaire();
    }
    QStringList noms;
    for (const Ligne::TLigne& l : Ligne::Catalogue()) {
      noms << l.nom;
    }
    return u"Ligne inconnue : « %1 ». Le catalogue : %2."_s.arg(nom, noms.join(u", "_s));
  };
  Nec::TChoixAdaptation choix;
  choix.choix = p.value(u"choix"_s);
  if (p.isSet(u"ligne-personnelle"_s)) {
    const auto personnelle = LireLignePersonnelle(p.value(u"ligne-personnelle"_s), ds);
    if (const auto* refus = std::get_if<QString>(&personnelle)) {
      return *refus;
    }
    choix.personnelle = std::get<Nec::TLignePersonnelle>(personnelle);
  }
  for (const QString& nom : p.values(u"ligne-adaptation"_s)) {
    const auto lue = ligne(nom);
    if (const auto* refus = std::get_if<QString>(&lue)) {
      return *refus;
    }
    // « RG-62 » and « rg62 » are one line: its options once.
    const QString& trouvee = std::get<Ligne::TLigne>(lue).nom;
    if (std::find(choix.lignes.begin(), choix.lignes.end(), trouvee) == choix.lignes.end()) {
      choix.lignes.push_back(trouvee);
    }
  }
  if (p.isSet(u"descente"_s)) {
    const auto lue = ligne(p.value(u"descente"_s));
    if (const auto* refus = std::get_if<QString>(&lue)) {
      return *refus;
    }
    double longueur = LONGUEUR_DESCENTE_PAR_DEFAUT;
    if (p.isSet(u"longueur-descente"_s)) {
      const auto lu = Nombre(p, u"longueur-descente"_s, ds);
      if (!lu || !(*lu > 0 && *lu <= LONGUEUR_DESCENTE_MAX)) {
        return u"--longueur-descente attend une longueur en mètres, de plus de 0 à %1."_s.arg(
            LONGUEUR_DESCENTE_MAX);
      }
      longueur = *lu;
    }
    choix.descente = Ligne::TDescente{std::get<Ligne::TLigne>(lue), longueur};
  } else if (p.isSet(u"longueur-descente"_s)) {
    return u"--longueur-descente va avec --descente, qui nomme le câble."_s;
  }
  return choix;
}

// A match picked with --choix that this loop does not have, a code mistyped or a series section
// that cannot match it: every figure would describe another match. The sentence lists the codes.
std::optional<QString> RefusChoix(const Nec::TAdaptationAnalyse& a, const QString& code) {
  QStringList codes;
  for (const Ligne::TOptionAdaptation& o : a.options) {
    if (o.code == code) {
      return std::nullopt;
    }
    codes << o.code;
  }
  if (code.isEmpty()) {
    return std::nullopt;
  }
  codes.removeDuplicates();
  return u"Aucune adaptation « %1 » pour cette boucle. --choix prend l'un de ces codes : %2."_s.arg(
      code, codes.join(u", "_s));
}

// The one answer of a chain of runs, its result or its error, waited for in an event loop of its
// own: `lancer` starts it.
template <class TCalcul, class TResultat>
std::variant<TResultat, Nec::TErreurNec> Attendre(TCalcul& calcul,
                                                  void (TCalcul::*termine)(const TResultat&),
                                                  void (TCalcul::*echoue)(const Nec::TErreurNec&),
                                                  const std::function<void()>& lancer) {
  std::variant<TResultat, Nec::TErreurNec> reponse =
      Nec::TErreurNec{Nec::TErreurNec::Echec, {}, {}};
  QEventLoop boucle;
  QObject::connect(&calcul, termine, [&](const TResultat& r) {
    reponse = r;
    boucle.quit();
  });
  QObject::connect(&calcul, echoue, [&](const Nec::TErreurNec& erreur) {
    reponse = erreur;
    boucle.quit();
  });
  lancer();
  boucle.exec();
  return reponse;
}

std::variant<Nec::TResultatAnalyse, Nec::TErreurNec> AttendreAnalyse(
    Nec::TLanceurNec& lanceur, const Nec::TModeleBoucle& modele) {
  Nec::TAnalyseNec analyse(lanceur);
  return Attendre(analyse, &Nec::TAnalyseNec::Terminee, &Nec::TAnalyseNec::Echouee,
                  [&] { analyse.Lancer(modele); });
}

int RefuserErreur(const Nec::TErreurNec& erreur) {
  return Refuser(erreur.message,
                 erreur.type == Nec::TErreurNec::HorsLimites ? SORTIE_REFUS : SORTIE_SOLVEUR);
}

// The cut to make, from the analyser's measurement of the loop as built.
int Ajuster(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds) {
  const auto perimetre = Nombre(p, u"perimetre-construit"_s, ds);
  if (!p.isSet(u"perimetre-construit"_s) || !perimetre || !(*perimetre > 0) ||
      std::abs(std::log(*perimetre / modele.perimetreM)) >
          std::log(Nec::RAPPORT_PERIMETRE_CONSTRUIT_MAX)) {
    return Refuser(
        u"--perimetre-construit attend le périmètre de la boucle mesurée, en mètres, "
        u"à moins de 50 % de celui des formules (%1 m)."_s.arg(
            Noyau::FormaterFixe(modele.perimetreM, 3, ds)));
  }
  Nec::TLanceurNec2c lanceur;
  // In the shack the sweep went through the match and the feeder: the analysis gives the match.
  TRetour versPointAlimentation;
  if (p.isSet(u"au-poste"_s) && p.isSet(u"mesure"_s)) {
    const auto choix = LireChoixAdaptation(p, ds);
    if (const auto* refus = std::get_if<QString>(&choix)) {
      return Refuser(*refus);
    }
    const auto analyse = AttendreAnalyse(lanceur, modele);
    if (const auto* erreur = std::get_if<Nec::TErreurNec>(&analyse)) {
      return RefuserErreur(*erreur);
    }
    const Nec::TAdaptationAnalyse a =
        Nec::Adapter(std::get<Nec::TResultatAnalyse>(analyse), cable, velocite,
                     std::get<Nec::TChoixAdaptation>(choix), std::nullopt);
    if (const auto refus = RefusChoix(a, std::get<Nec::TChoixAdaptation>(choix).choix)) {
      return Refuser(*refus);
    }
    const Ligne::TChaine chaine = Ligne::ChaineJusquAuPoste(a.Choisie(), a.descente);
    versPointAlimentation = [chaine](const Nec::TReleve& releve) {
      return Nec::ReleveAuPointAlimentation(releve, chaine);
    };
  }
  const auto mesure = LireMesure(p, modele.frequenceMHz, ds, versPointAlimentation);
  if (const auto* refus = std::get_if<QString>(&mesure)) {
    return Refuser(*refus);
  }
  const Nec::TMesure& m = std::get<Nec::TMesure>(mesure);
  Nec::TCalculConseil calcul(lanceur);
  int statut = 0;
  const bool json = p.isSet(u"json"_s);
  QObject::connect(&calcul, &Nec::TCalculConseil::Termine, [&](const Nec::TConseilMesure& c) {
    Ecrire(stdout,
           json ? Nec::JsonConseil(c)
                : (Nec::PhraseMesure(c, ds) + u'\n' + Nec::PhraseConseil(c, ds) + u'\n').toUtf8());
    QCoreApplication::exit(0);
  });
  QObject::connect(&calcul, &Nec::TCalculConseil::Echoue, [&](const Nec::TErreurNec& erreur) {
    statut = Refuser(erreur.message,
                     erreur.type == Nec::TErreurNec::HorsLimites ? SORTIE_REFUS : SORTIE_SOLVEUR);
    QCoreApplication::exit(statut);
  });
  calcul.Lancer(modele, *perimetre, m);
  QCoreApplication::exec();
  return statut;
}

// The matching options of the analysed loop, the feeder and the other bands, printed.
int Adapter(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds) {
  const auto choix = LireChoixAdaptation(p, ds);
  if (const auto* refus = std::get_if<QString>(&choix)) {
    return Refuser(*refus);
  }
  Nec::TLanceurNec2c lanceur;
  const auto analyse = AttendreAnalyse(lanceur, modele);
  if (const auto* erreur = std::get_if<Nec::TErreurNec>(&analyse)) {
    return RefuserErreur(*erreur);
  }
  const Nec::TResultatAnalyse& r = std::get<Nec::TResultatAnalyse>(analyse);
  const Nec::TChoixAdaptation& c = std::get<Nec::TChoixAdaptation>(choix);
  if (const auto refus = RefusChoix(Nec::Adapter(r, cable, velocite, c, std::nullopt), c.choix)) {
    return Refuser(*refus);
  }
  // The other bands, on the loop as the builder will cut it.
  Nec::TModeleBoucle ajustee = modele;
  if (r.ajustage) {
    ajustee.perimetreM = r.ajustage->perimetreM;
  }
  Nec::TAnalyseBandes bandes(lanceur);
  const auto reponse =
      Attendre(bandes, &Nec::TAnalyseBandes::Terminee, &Nec::TAnalyseBandes::Echouee, [&] {
        bandes.Lancer(ajustee,
                      Noyau::BandesDepuis(modele.frequenceMHz, Nec::FREQUENCE_BANDES_MAX_MHZ));
      });
  // The bands come after the match asked for: a failure there is said, the match still printed.
  const auto* erreurBandes = std::get_if<Nec::TErreurNec>(&reponse);
  const auto* impedances = std::get_if<Nec::TImpedancesBandes>(&reponse);
  const Nec::TAdaptationAnalyse a =
      Nec::Adapter(r, cable, velocite, c, impedances ? std::optional(*impedances) : std::nullopt);
  if (erreurBandes) {
    Ecrire(stderr, (u"Autres bandes : "_s + erreurBandes->message + u'\n').toUtf8());
  }
  static const QString CRLF = QStringLiteral("\r\n");
  Ecrire(stdout, p.isSet(u"json"_s) ? Nec::JsonAdaptation(a, modele.frequenceMHz)
                                    : (Nec::LignesAdaptation(a, ds).join(CRLF) + CRLF).toUtf8());
  return 0;
}

// Waits for the analysis in the event loop and prints it.
int Analyser(const Nec::TModeleBoucle& modele, bool json, QChar ds) {
  Nec::TLanceurNec2c lanceur;
  Nec::TAnalyseNec analyse(lanceur);
  int statut = 0;
  QObject::connect(&analyse, &Nec::TAnalyseNec::Terminee, [&](const Nec::TResultatAnalyse& r) {
    Ecrire(stdout, json ? Nec::JsonAnalyse(r) : Nec::TexteAnalyse(r, ds).toUtf8());
    QCoreApplication::exit(0);
  });
  QObject::connect(&analyse, &Nec::TAnalyseNec::Echouee, [&](const Nec::TErreurNec& erreur) {
    statut = Refuser(erreur.message,
                     erreur.type == Nec::TErreurNec::HorsLimites ? SORTIE_REFUS : SORTIE_SOLVEUR);
    QCoreApplication::exit(statut);
  });
  analyse.Lancer(modele);
  QCoreApplication::exec();
  return statut;
}

}  // namespace

int ExecuterLigneCommande(const QStringList& arguments) {
#ifdef Q_OS_WIN
  // The report's CR LF go out as they are.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  QCommandLineParser p;
  for (const TOption& option : OPTIONS) {
    p.addOption(option.valeur.isEmpty()
                    ? QCommandLineOption(option.noms, option.aide)
                    : QCommandLineOption(option.noms, option.aide, option.valeur));
  }
  if (!p.parse(arguments)) {
    const QStringList inconnues = p.unknownOptionNames();
    return Refuser((inconnues.isEmpty() ? u"Argument invalide : "_s + p.errorText()
                                        : u"Option inconnue : "_s + inconnues.join(u", "_s)) +
                   u"\nOrvane --aide liste les options."_s);
  }
  if (p.isSet(u"aide"_s)) {
    Ecrire(stdout, TexteAide().toUtf8());
    return 0;
  }
  if (p.isSet(u"version"_s)) {
    Ecrire(stdout, (u"Orvane "_s + QLatin1String(VERSION_ORVANE) + u'\n').toUtf8());
    return 0;
  }
  if (!p.positionalArguments().isEmpty()) {
    return Refuser(u"Argument inattendu : « "_s + p.positionalArguments().join(u' ') +
                   u" »\nOrvane --aide liste les options."_s);
  }
  const bool rapport = p.isSet(u"rapport"_s);
  const bool nec = p.isSet(u"nec"_s) || p.isSet(u"deck"_s);
  const bool ajuster = p.isSet(u"ajuster"_s);
  const bool adaptation = p.isSet(u"adaptation"_s);
  if (int(rapport) + int(nec) + int(ajuster) + int(adaptation) != 1) {
    return Refuser(
        u"Choisissez --rapport, --nec, --deck, --ajuster ou --adaptation.\nOrvane --aide liste "
        u"les options."_s);
  }

  const QChar ds = Noyau::SeparateurDecimalSysteme();
  const auto demande = LireDemande(p, ds);
  if (const auto* refus = std::get_if<QString>(&demande)) {
    return Refuser(*refus);
  }
  const TDemande& d = std::get<TDemande>(demande);
  const Noyau::TVerdict verdict = Noyau::ValiderEntrees(d.textes, ds);
  if (const auto* refus = std::get_if<Noyau::TRefus>(&verdict)) {
    return Refuser(refus->texte);
  }
  const auto& lues = std::get<Noyau::TEntreesLues>(verdict);
  const Noyau::TEtatCalcul etat =
      Noyau::EtatCalcule(lues.frequence, lues.velocite, lues.diametre, d.polarisation);
  const Nec::TModeleBoucle modele{etat.FFrequence,
                                  etat.FPerimetre,
                                  etat.FDiametreFil,
                                  Nec::PolarisationDIndex(d.polarisation),
                                  d.sol,
                                  d.hauteur,
                                  d.fil,
                                  d.forme};
  for (const QString& ligne : Avertissements(p, modele, lues.diametre, ds)) {
    Ecrire(stderr, (ligne + u'\n').toUtf8());
  }

  if (rapport) {
    Ecrire(stdout,
           Noyau::GenererRapportTexte(etat, Noyau::CableNoms[d.cable].toString(),
                                      Noyau::PolarisationNoms[d.polarisation].toString(), ds)
               .toUtf8());
    return 0;
  }
  if (p.isSet(u"deck"_s)) {
    const Nec::TSegmentation segmentation = Nec::Segmenter(modele);
    if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
      return Refuser(refus->message);
    }
    Ecrire(stdout, Nec::EcrireDeck(modele, std::get<int>(segmentation), Nec::CalculsAnalyse(modele))
                       .toLatin1());
    return 0;
  }
  const QString cable = Noyau::CableNoms[d.cable].toString();
  if (ajuster) {
    return Ajuster(p, modele, cable, lues.velocite, ds);
  }
  if (adaptation) {
    return Adapter(p, modele, cable, lues.velocite, ds);
  }
  return Analyser(modele, p.isSet(u"json"_s), ds);
}
