#include <QCoreApplication>

#include "commande/Commandes.h"
#include "commande/Options.h"
#include "commande/Sorties.h"
#include "implantation/TexteImplantation.h"
#include "nec/ExecuteurNec.h"

using namespace Qt::StringLiterals;

namespace Commande {

namespace {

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
  int statut = 0;
  QObject::connect(
      &recherche, &Implantation::TImplantationNec::Terminee, [&](const Conception::TConception& c) {
        Ecrire(stdout, p.isSet(u"json"_s) ? Implantation::JsonImplantation(d, c)
                                          : Implantation::TexteImplantation(d, c, ds).toUtf8());
        QCoreApplication::exit(0);
      });
  QObject::connect(&recherche, &Implantation::TImplantationNec::Echouee,
                   [&](const Nec::TErreurNec& erreur) {
                     statut = RefuserErreur(erreur);
                     QCoreApplication::exit(statut);
                   });
  recherche.Lancer(d, std::get<Forme::TPlageSite>(plage));
  QCoreApplication::exec();
  return statut;
}

}  // namespace Commande
