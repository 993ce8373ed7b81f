#include <cmath>

#include <QCoreApplication>

#include "calc/Constantes.h"
#include "calc/NombresRegionaux.h"
#include "commande/Commandes.h"
#include "commande/Options.h"
#include "commande/Sorties.h"
#include "implantation/FaisceauxNec.h"
#include "implantation/TexteImplantation.h"
#include "ligne/Catalogue.h"
#include "nec/ExecuteurNec.h"

using namespace Qt::StringLiterals;

namespace Commande {

namespace {

constexpr double PROFONDEUR_MAX_M = 1000;
constexpr double AVANT_ARRIERE_MAX_DB = 40;

// A beam's search: the depth, the front-to-back asked, and for the switched kind the stub's line,
// the first of the lines allowed (RG-213 if none is given). Its dimensions are the search's.
std::variant<Implantation::TDemandeFaisceaux, QString> LireFaisceaux(
    const QCommandLineParser& p, const Nec::TModeleBoucle& modele,
    const Conception::TObjectif& objectif, QChar ds) {
  for (const QString& option : {u"espacement"_s, u"perimetre-reflecteur"_s, u"stub"_s}) {
    if (p.isSet(option)) {
      return u"Avec --conception, --%1 est ce que la recherche trouve ; donnez --profondeur-max."_s
          .arg(option);
    }
  }
  if (objectif.but == Conception::TBut::Proche) {
    return u"Un faisceau vise l'horizon : --elements 2 va avec l'objectif dx."_s;
  }
  if (!p.isSet(u"profondeur-max"_s)) {
    return u"--conception --elements 2 demande --profondeur-max, l'écart que le site permet "
           u"entre les deux boucles."_s;
  }
  Implantation::TDemandeFaisceaux f;
  const Noyau::TFormateur fmt{ds};
  const double minimum = Nec::ESPACEMENT_MIN_LAMBDA * Noyau::C_LUMIERE / modele.frequenceMHz;
  const auto profondeur = Nombre(p, u"profondeur-max"_s, ds);
  if (!profondeur || !(*profondeur >= minimum && *profondeur <= PROFONDEUR_MAX_M)) {
    return u"--profondeur-max attend un écart en mètres, de %1 (%2 longueur d'onde) à %3."_s.arg(
        fmt(std::ceil(minimum * 100) / 100, 2), fmt(Nec::ESPACEMENT_MIN_LAMBDA, 2),
        QString::number(PROFONDEUR_MAX_M));
  }
  f.profondeurMaxM = *profondeur;
  if (p.isSet(u"avant-arriere-min"_s)) {
    const auto lu = Nombre(p, u"avant-arriere-min"_s, ds);
    if (!lu || !(*lu >= 0 && *lu <= AVANT_ARRIERE_MAX_DB)) {
      return u"--avant-arriere-min attend des dB, de 0 à %1."_s.arg(AVANT_ARRIERE_MAX_DB);
    }
    f.avantArriereMinDb = *lu;
  }
  if (p.isSet(u"commutable"_s)) {
    const QStringList lignes = p.values(u"ligne-adaptation"_s);
    const QString nom = lignes.isEmpty() ? Implantation::LIGNE_STUB_PAR_DEFAUT : lignes.front();
    const Ligne::TLigne* ligne = Ligne::TrouverLigne(nom);
    if (!ligne) {
      return u"Ligne inconnue pour le stub : « %1 »."_s.arg(nom);
    }
    f.stub = *ligne;
  }
  return f;
}

// The site, the goal and the orientations and feeds allowed; or the sentence that refuses them.
// The shape is the search's: options that give one contradict it.
std::variant<Implantation::TDemandeImplantation, QString> LireImplantation(
    const QCommandLineParser& p, const Nec::TModeleBoucle& modele, QChar ds) {
  for (const auto& [option, remplacee] :
       {std::pair{u"hauteur-haute"_s, u"--hauteur-max"_s},
        std::pair{u"hauteur"_s, u"--hauteur-min"_s}, std::pair{u"angle-sommet"_s, u"le site"_s}}) {
    if (p.isSet(option)) {
      return u"Avec --conception, la forme est celle que la recherche trouve : --%1 la "
             u"contredit ; donnez %2."_s.arg(option, remplacee);
    }
  }
  if (const auto refus = Implantation::RefusSol(
          modele.sol, u"choisissez-en un avec --sol, moyen s'il n'est pas donné"_s)) {
    return *refus;
  }
  if (!p.isSet(u"hauteur-max"_s)) {
    return u"--conception demande --hauteur-max, le point le plus haut que les supports "
           u"permettent."_s;
  }
  Implantation::TDemandeImplantation d;
  d.modele = modele;
  d.modele.forme = {};
  for (const auto& [option, champ] : {std::pair{u"hauteur-max"_s, &Forme::TSite::hauteurMaxM},
                                      std::pair{u"hauteur-min"_s, &Forme::TSite::hauteurMinM}}) {
    if (p.isSet(option)) {
      const auto lu = Nombre(p, option, ds);
      if (!lu) {
        return u"--%1 attend une hauteur en mètres."_s.arg(option);
      }
      d.site.*champ = *lu;
    }
  }
  if (p.isSet(u"largeur-max"_s)) {
    const auto lu = Nombre(p, u"largeur-max"_s, ds);
    if (!lu) {
      return u"--largeur-max attend une largeur en mètres."_s;
    }
    d.site.largeurMaxM = *lu;
  }
  if (p.isSet(u"objectif"_s)) {
    const QString objectif = p.value(u"objectif"_s);
    if (objectif != u"dx"_s && objectif != u"proche"_s) {
      return u"L'objectif est « dx » ou « proche »."_s;
    }
    d.objectif.but = objectif == u"dx"_s ? Conception::TBut::Dx : Conception::TBut::Proche;
  }
  if (p.isSet(u"elevation"_s)) {
    if (d.objectif.but == Conception::TBut::Proche) {
      return u"--elevation va avec l'objectif dx : l'objectif proche vise le zénith."_s;
    }
    const auto lu = Nombre(p, u"elevation"_s, ds);
    if (!lu) {
      return u"--elevation attend un angle en degrés."_s;
    }
    d.objectif.elevationDx = *lu;
  }
  if (modele.reflecteur) {
    const auto faisceaux = LireFaisceaux(p, modele, d.objectif, ds);
    if (const auto* refus = std::get_if<QString>(&faisceaux)) {
      return *refus;
    }
    d.faisceaux = std::get<Implantation::TDemandeFaisceaux>(faisceaux);
    d.modele.reflecteur.reset();
  }
  if (p.isSet(u"sommet"_s)) {
    d.sommets = {modele.forme.sommet};
  }
  if (p.isSet(u"alimentation"_s)) {
    d.alimentations.clear();
    for (const QString& nom : p.values(u"alimentation"_s)) {
      const auto* a =
          std::ranges::find(Forme::ALIMENTATIONS, nom, &Forme::TDescriptionAlimentation::option);
      if (a == Forme::ALIMENTATIONS.end()) {
        return u"L'alimentation est base, cote, coin, sommet ou quart."_s;
      }
      d.alimentations.push_back(a->alimentation);
    }
  }
  return d;
}

}  // namespace

int Concevoir(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, QChar ds) {
  const auto lue = LireImplantation(p, modele, ds);
  if (const auto* refus = std::get_if<QString>(&lue)) {
    return Refuser(*refus);
  }
  Implantation::TDemandeImplantation d = std::get<Implantation::TDemandeImplantation>(lue);
  const auto choix = LireChoixAdaptation(p, modele.frequenceMHz, ds);
  if (const auto* refus = std::get_if<QString>(&choix)) {
    return Refuser(*refus);
  }
  d.choix = std::get<Etude::TChoixAdaptation>(choix);
  const auto plage = Implantation::PlageDemande(d, ds);
  if (const auto* refus = std::get_if<QString>(&plage)) {
    if (p.isSet(u"json"_s)) {
      Ecrire(stdout, Implantation::JsonRefusImplantation(d, *refus));
    }
    return Refuser(*refus);
  }
  Nec::TLanceurNec2c lanceur;
  Implantation::TImplantationNec recherche(lanceur);
  Implantation::TFaisceauxNec faisceaux(lanceur);
  int statut = 0;
  const auto ecrire = [&](const Conception::TConception& c) {
    Ecrire(stdout, p.isSet(u"json"_s) ? Implantation::JsonImplantation(d, c)
                                      : Implantation::TexteImplantation(d, c, ds).toUtf8());
    QCoreApplication::exit(0);
  };
  // The beams come behind the best loops, once those are known.
  QObject::connect(&recherche, &Implantation::TImplantationNec::Terminee,
                   [&](const Conception::TConception& c) {
                     if (d.faisceaux) {
                       faisceaux.Lancer(d, c);
                       return;
                     }
                     ecrire(c);
                   });
  QObject::connect(&faisceaux, &Implantation::TFaisceauxNec::Terminee, ecrire);
  const auto echouer = [&](const Nec::TErreurNec& erreur) {
    statut = RefuserErreur(erreur);
    QCoreApplication::exit(statut);
  };
  QObject::connect(&recherche, &Implantation::TImplantationNec::Echouee, echouer);
  QObject::connect(&faisceaux, &Implantation::TFaisceauxNec::Echouee, echouer);
  recherche.Lancer(d, std::get<Forme::TPlageSite>(plage));
  QCoreApplication::exec();
  return statut;
}

}  // namespace Commande
