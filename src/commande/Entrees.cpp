#include "commande/Entrees.h"

#include <algorithm>

#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "commande/Options.h"
#include "ligne/Catalogue.h"

using namespace Qt::StringLiterals;

namespace Commande {

namespace {

constexpr double LONGUEUR_DESCENTE_PAR_DEFAUT = 20;  // m
constexpr double LONGUEUR_DESCENTE_MAX = 1000;
// The site search needs a ground: the commonest, where none is named.
constexpr Nec::TSol SOL_CONCEPTION = Nec::TSol::Moyen;

struct TDescriptionExtremite {
  Ligne::TExtremite extremite;
  QStringView option;
};
constexpr std::array<TDescriptionExtremite, 2> EXTREMITES = {{
    {Ligne::TExtremite::Court, u"court"},
    {Ligne::TExtremite::Ouvert, u"ouvert"},
}};

// The item of `liste` that the option names, or absent.
template <class D, size_t N>
const D* Trouver(const std::array<D, N>& liste, const QString& option) {
  const auto it =
      std::find_if(liste.begin(), liste.end(), [&](const D& d) { return d.option == option; });
  return it == liste.end() ? nullptr : &*it;
}

// « Z0:vélocité:pertes » within the window's limits, or the sentence that gives them.
std::variant<Etude::TLignePersonnelle, QString> LireLignePersonnelle(const QString& texte,
                                                                     QChar ds) {
  const auto plage = [](Etude::TPlage p) {
    return u"de %1 à %2"_s.arg(QString::number(p.min), QString::number(p.max));
  };
  const QString attendu =
      u"--ligne-personnelle attend Z0:vélocité:pertes, par exemple 75:0.8:3.5, avec Z0 %1 Ω, une "
      u"vélocité %2 et des pertes à F %3 dB/100 m"_s.arg(plage(Etude::PLAGE_Z0_PERSONNELLE),
                                                         plage(Etude::PLAGE_VELOCITE_PERSONNELLE),
                                                         plage(Etude::PLAGE_PERTE_PERSONNELLE));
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
       {std::tuple{u"Z0"_s, *n[0], Etude::PLAGE_Z0_PERSONNELLE},
        std::tuple{u"vélocité"_s, *n[1], Etude::PLAGE_VELOCITE_PERSONNELLE},
        std::tuple{u"pertes"_s, *n[2], Etude::PLAGE_PERTE_PERSONNELLE}}) {
    if (!p.Contient(valeur)) {
      hors << nom;
    }
  }
  if (!hors.isEmpty()) {
    return attendu + u". Hors limites : "_s + hors.join(u", "_s) + u'.';
  }
  return Etude::TLignePersonnelle{*n[0], *n[1], *n[2]};
}

}  // namespace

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
  } else if (p.isSet(u"conception"_s)) {
    d.sol = SOL_CONCEPTION;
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

std::variant<std::optional<Nec::TReflecteur>, QString> LireReflecteur(const QCommandLineParser& p,
                                                                      double frequenceMHz,
                                                                      double perimetreFormulesM,
                                                                      QChar ds) {
  const QString elements = p.value(u"elements"_s);
  if (!p.isSet(u"elements"_s) || elements == u"1"_s) {
    return std::nullopt;
  }
  if (elements != u"2"_s) {
    return u"--elements attend 1 ou 2."_s;
  }
  Nec::TReflecteur r = Nec::ReflecteurParDefaut(frequenceMHz, perimetreFormulesM);
  for (const auto& [option, champ] :
       {std::pair{u"espacement"_s, &Nec::TReflecteur::espacementM},
        std::pair{u"perimetre-reflecteur"_s, &Nec::TReflecteur::perimetreM}}) {
    if (p.isSet(option)) {
      const auto lu = Nombre(p, option, ds);
      if (!lu) {
        return u"--%1 attend une longueur en mètres."_s.arg(option);
      }
      r.*champ = *lu;
    }
  }
  if (p.isSet(u"elevation"_s)) {
    const auto lu = Nombre(p, u"elevation"_s, ds);
    if (!lu || !(*lu >= 0 && *lu <= 90)) {
      return u"--elevation attend un angle en degrés, de 0 à 90."_s;
    }
    r.elevationDeg = *lu;
  }
  // A search finds the rest.
  if (p.isSet(u"conception"_s)) {
    return r;
  }
  if (!p.isSet(u"commutable"_s)) {
    if (p.isSet(u"stub"_s)) {
      return u"--stub va avec --commutable : le réflecteur fermé n'a pas de stub."_s;
    }
    return r;
  }
  if (p.isSet(u"perimetre-reflecteur"_s)) {
    return u"--perimetre-reflecteur va avec le réflecteur fermé : les boucles commutables sont "
           u"égales."_s;
  }
  const QStringList parties = p.value(u"stub"_s).split(u':');
  const auto* extremite = parties.size() == 3 ? Trouver(EXTREMITES, parties[1]) : nullptr;
  const auto longueur =
      parties.size() == 3 ? Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(parties[2], ds), ds)
                          : std::nullopt;
  if (!p.isSet(u"stub"_s) || parties[0].isEmpty() || !extremite || !longueur) {
    return u"--commutable demande --stub ligne:court|ouvert:longueur, par exemple "
           u"RG-58:court:1.2."_s;
  }
  const Ligne::TLigne* ligne = Ligne::TrouverLigne(parties[0]);
  if (!ligne) {
    return u"Ligne inconnue pour le stub : « %1 »."_s.arg(parties[0]);
  }
  r.stub = Ligne::TStub{*ligne, extremite->extremite, *longueur};
  return r;
}

bool MesureAtraversLAdaptation(const QCommandLineParser& p) {
  return !p.isSet(u"resonance-mesuree"_s) && !p.isSet(u"au-point-alimentation"_s);
}

// One French line on standard error for each input that was replaced or has no effect: the run
// goes on, as the window's would.
QStringList Avertissements(const QCommandLineParser& p, const Nec::TModeleBoucle& modele,
                           double diametreLu, QChar ds) {
  const bool rapport = p.isSet(u"rapport"_s);
  const bool deck = p.isSet(u"deck"_s);
  const bool fiche = p.isSet(u"fiche"_s);
  const QString action = rapport                    ? u"--rapport"_s
                         : deck                     ? u"--deck"_s
                         : p.isSet(u"ajuster"_s)    ? u"--ajuster"_s
                         : p.isSet(u"adaptation"_s) ? u"--adaptation"_s
                         : p.isSet(u"conception"_s) ? u"--conception"_s
                         : fiche                    ? u"--fiche"_s
                                                    : u"--nec"_s;
  // The match and the feeder serve the matching, the sheet, and a measurement taken through them.
  const bool conception = p.isSet(u"conception"_s);
  const bool adaptationServie = p.isSet(u"adaptation"_s) || conception || fiche ||
                                (p.isSet(u"ajuster"_s) && MesureAtraversLAdaptation(p));
  const bool mesureServie = p.isSet(u"ajuster"_s) || fiche;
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
    for (const QString& option :
         {u"sol"_s, u"hauteur"_s, u"conducteur"_s, u"isolant"_s, u"diametre-isolant"_s,
          u"permittivite"_s, u"sommet"_s, u"angle-sommet"_s, u"hauteur-haute"_s, u"alimentation"_s,
          u"elements"_s}) {
      sansEffet(option, u"avec --rapport"_s);
    }
  } else if (!modele.reflecteur) {
    for (const QString& option :
         {u"espacement"_s, u"perimetre-reflecteur"_s, u"commutable"_s, u"stub"_s}) {
      sansEffet(option, u"sans --elements 2"_s);
    }
  }
  if (!rapport) {
    // The calculator's section: the matching's first option, and the way back from the shack.
    if (!adaptationServie || conception) {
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
    // Every figure is then of a loop of another length than the formulas'. The cut advised is
    // the loop's as built, whatever its length.
    if (const Nec::TModeleBoucle analyse = Nec::ModeleAnalyse(modele);
        !conception && !mesureServie && analyse.perimetreM != modele.perimetreM) {
      const Noyau::TFormateur f{ds};
      lignes << u"Attention : la boucle des formules (%1 m) ne pend pas à ces deux hauteurs ; "
                u"celle de %2 m, à %3° au sommet, est analysée."_s.arg(
                    f(modele.perimetreM, 3), f(analyse.perimetreM, 3),
                    f(Nec::TriangleModele(analyse, analyse.perimetreM).angleSommetDeg, 0));
    }
  }
  if (rapport || deck) {
    sansEffet(u"json"_s, u"avec "_s + action);
  }
  if (deck) {
    sansEffet(u"nec"_s, u"avec --deck"_s);
  }
  for (const TOption& option : Options()) {
    const QStringList valeurs = p.values(option.noms.front());
    // Several feeds are the ones a search may use; one loop has one.
    const bool repetable =
        option.repetable && (conception || option.noms.front() != u"alimentation"_s);
    if (!option.valeur.isEmpty() && !repetable && valeurs.size() > 1) {
      lignes << u"Attention : --%1 est donnée %2 fois ; la dernière, « %3 », est prise."_s.arg(
          option.noms.front(), QString::number(valeurs.size()), valeurs.back());
    }
  }
  if (!mesureServie) {
    for (const QString& option :
         {u"perimetre-construit"_s, u"resonance-mesuree"_s, u"swr-min-mesure"_s, u"mesure"_s,
          u"au-point-alimentation"_s, u"au-poste"_s}) {
      sansEffet(option, u"sans --ajuster ni --fiche"_s);
    }
  } else if (!p.isSet(u"mesure"_s)) {
    // A typed frequency already says what it is.
    sansEffet(u"au-point-alimentation"_s, u"sans --mesure"_s);
    sansEffet(u"au-poste"_s, u"sans --mesure"_s);
  }
  if (!conception) {
    for (const QString& option : {u"hauteur-max"_s, u"hauteur-min"_s, u"largeur-max"_s,
                                  u"objectif"_s, u"profondeur-max"_s, u"avant-arriere-min"_s}) {
      sansEffet(option, u"sans --conception"_s);
    }
    if (!modele.reflecteur) {
      sansEffet(u"elevation"_s, u"sans --conception ni --elements 2"_s);
    }
  } else {
    if (!modele.reflecteur) {
      sansEffet(u"profondeur-max"_s, u"sans --elements 2"_s);
      sansEffet(u"avant-arriere-min"_s, u"sans --elements 2"_s);
    }
    if (!p.isSet(u"sol"_s)) {
      lignes << u"Attention : --conception sans --sol : la recherche se fait sur un %1."_s.arg(
          Nec::DescriptionSol(modele.sol).nom.toString().toLower());
    }
    // The search picks the best match of the lines allowed, for each loop.
    sansEffet(u"choix"_s, u"avec --conception"_s);
    sansEffet(u"polarisation"_s, u"avec --conception : les alimentations sont --alimentation"_s);
  }
  // A feeder refused says why, and nothing of its length.
  const QString descente = p.value(u"descente"_s);
  const bool descenteConnue =
      Ligne::TrouverLigne(descente) ||
      (descente == Etude::NOM_LIGNE_PERSONNELLE && p.isSet(u"ligne-personnelle"_s));
  if (adaptationServie && descenteConnue && !p.isSet(u"longueur-descente"_s)) {
    lignes << u"Attention : --descente sans --longueur-descente : %1 m de descente supposés."_s.arg(
        LONGUEUR_DESCENTE_PAR_DEFAUT);
  }
  if (!adaptationServie) {
    for (const QString& option :
         {u"ligne-adaptation"_s, u"choix"_s, u"descente"_s, u"longueur-descente"_s,
          u"ligne-personnelle"_s, u"bande"_s, u"coupleur"_s}) {
      sansEffet(option, u"sans --adaptation, --fiche ni mesure à travers l'adaptation"_s);
    }
  }
  return lignes;
}

// The builder's match and feeder, or the sentence that refuses them: a line not in the catalogue
// is named with the list.
std::variant<Etude::TChoixAdaptation, QString> LireChoixAdaptation(const QCommandLineParser& p,
                                                                   double frequenceMHz, QChar ds) {
  const auto ligne = [&p](const QString& nom) -> std::variant<Ligne::TLigne, QString> {
    if (const Ligne::TLigne* l = Ligne::TrouverLigne(nom)) {
      return *l;
    }
    // The builder's own, made at F once the analysis knows it.
    if (nom == Etude::NOM_LIGNE_PERSONNELLE && p.isSet(u"ligne-personnelle"_s)) {
      return Etude::LigneAFaire();
    }
    QStringList noms;
    for (const Ligne::TLigne& l : Ligne::Catalogue()) {
      noms << l.nom;
    }
    return u"Ligne inconnue : « %1 ». Le catalogue : %2."_s.arg(nom, noms.join(u", "_s));
  };
  Etude::TChoixAdaptation choix;
  choix.choix = p.value(u"choix"_s);
  if (p.isSet(u"ligne-personnelle"_s)) {
    const auto personnelle = LireLignePersonnelle(p.value(u"ligne-personnelle"_s), ds);
    if (const auto* refus = std::get_if<QString>(&personnelle)) {
      return *refus;
    }
    choix.personnelle = std::get<Etude::TLignePersonnelle>(personnelle);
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
  if (p.isSet(u"bande"_s)) {
    const QStringList bords = p.value(u"bande"_s).split(u'-');
    std::optional<double> bas, haut;
    if (bords.size() == 2) {
      bas = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(bords[0].trimmed(), ds), ds);
      haut = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(bords[1].trimmed(), ds), ds);
    }
    if (!bas || !haut) {
      return u"--bande attend deux fréquences en MHz, du bas vers le haut : 7.000-7.100."_s;
    }
    choix.bande = Etude::TPlageFrequences{*bas, *haut};
    if (const auto refus = Etude::RefusBande(*choix.bande, frequenceMHz, ds)) {
      return *refus;
    }
  }
  choix.coupleur = p.isSet(u"coupleur"_s);
  return choix;
}

// A match picked with --choix that this loop does not have, a code mistyped or a series section
// that cannot match it: every figure would describe another match. The sentence lists the codes.
std::optional<QString> RefusChoix(const Etude::TAdaptationAnalyse& a, const QString& code) {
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

}  // namespace Commande
