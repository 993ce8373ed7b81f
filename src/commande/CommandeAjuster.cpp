#include <functional>

#include <QFileInfo>

#include "calc/NombresRegionaux.h"
#include "commande/Attente.h"
#include "commande/Commandes.h"
#include "commande/Options.h"
#include "commande/Sorties.h"
#include "mesure/ChiffresReleve.h"
#include "mesure/ConseilMesure.h"
#include "mesure/ReleveAuPoste.h"

using namespace Qt::StringLiterals;

namespace Commande {

namespace {

// What the analyser showed: a frequency typed in, or the one read off a sweep file, carried back
// to the feed point through `versPointAlimentation` when it was taken in the shack.
using TRetour = std::function<std::variant<Mesure::TReleve, QString>(const Mesure::TReleve&)>;
std::variant<Mesure::TMesure, QString> LireMesure(const QCommandLineParser& p, double frequenceMHz,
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
    const auto releve = Mesure::LireFichierReleve(chemin, frequenceMHz);
    if (const auto* raison = std::get_if<QString>(&releve)) {
      return *raison;
    }
    if (versPointAlimentation) {
      const auto auPoint = versPointAlimentation(std::get<Mesure::TReleve>(releve));
      if (const auto* raison = std::get_if<QString>(&auPoint)) {
        return *raison;
      }
      return Mesure::MesureDuReleve(std::get<Mesure::TReleve>(auPoint), frequenceMHz, true,
                                    QFileInfo(chemin).fileName());
    }
    return Mesure::MesureDuReleve(std::get<Mesure::TReleve>(releve), frequenceMHz,
                                  p.isSet(u"au-point-alimentation"_s),
                                  QFileInfo(chemin).fileName());
  }
  const QString option = p.isSet(u"resonance-mesuree"_s) ? sources[0] : sources[1];
  const auto lu = Nombre(p, option, ds);
  if (!lu || !(std::abs(*lu / frequenceMHz - 1) <= Mesure::ECART_RELEVE_MAX)) {
    return u"--%1 attend la fréquence mesurée, en MHz, à moins de 20 % de F."_s.arg(option);
  }
  Mesure::TMesure mesure;
  mesure.grandeur = option == sources[0] ? Mesure::TMesure::TGrandeur::Resonance
                                         : Mesure::TMesure::TGrandeur::TosMinimal;
  mesure.frequenceMHz = *lu;
  return mesure;
}

}  // namespace

std::variant<double, int> LirePerimetreConstruit(const QCommandLineParser& p,
                                                 const Nec::TModeleBoucle& modele, QChar ds) {
  const auto perimetre = Nombre(p, u"perimetre-construit"_s, ds);
  if (!p.isSet(u"perimetre-construit"_s) || !perimetre || !(*perimetre > 0) ||
      std::abs(std::log(*perimetre / modele.perimetreM)) >
          std::log(Mesure::RAPPORT_PERIMETRE_CONSTRUIT_MAX)) {
    return Refuser(
        u"--perimetre-construit attend le périmètre de la boucle mesurée, en mètres, "
        u"à moins de 50 % de celui de la boucle analysée (%1 m)."_s.arg(
            Noyau::FormaterFixe(modele.perimetreM, 3, ds)));
  }
  return *perimetre;
}

std::variant<TConseilCommande, int> AttendreConseil(const QCommandLineParser& p,
                                                    Nec::TLanceurNec& lanceur,
                                                    const Nec::TModeleBoucle& modele,
                                                    double perimetreConstruitM,
                                                    const Ligne::TChaine& chaine, QChar ds) {
  // A sweep taken in the shack goes back through the match and the feeder to the feed point.
  TRetour versPointAlimentation;
  if (p.isSet(u"au-poste"_s) && p.isSet(u"mesure"_s)) {
    versPointAlimentation = [chaine](const Mesure::TReleve& releve) {
      return Mesure::ReleveAuPointAlimentation(releve, chaine);
    };
  }
  const auto mesure = LireMesure(p, modele.frequenceMHz, ds, versPointAlimentation);
  if (const auto* refus = std::get_if<QString>(&mesure)) {
    return Refuser(*refus);
  }
  Mesure::TCalculConseil calcul(lanceur);
  const auto reponse =
      Attendre(calcul, &Mesure::TCalculConseil::Termine, &Mesure::TCalculConseil::Echoue, [&] {
        calcul.Lancer(modele, perimetreConstruitM, std::get<Mesure::TMesure>(mesure), chaine);
      });
  if (const auto* erreur = std::get_if<Nec::TErreurNec>(&reponse)) {
    return RefuserErreur(*erreur);
  }
  return TConseilCommande{perimetreConstruitM, std::get<Mesure::TMesure>(mesure),
                          std::get<Mesure::TConseilMesure>(reponse)};
}

// The cut to make, from the analyser's measurement of the loop as built.
int Ajuster(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds) {
  const auto perimetre = LirePerimetreConstruit(p, modele, ds);
  if (const auto* statut = std::get_if<int>(&perimetre)) {
    return *statut;
  }
  Nec::TLanceurNec2c lanceur;
  // An SWR minimum, or a sweep taken in the shack, was read through the match and the feeder
  // chosen: the analysis gives them.
  Ligne::TChaine chaine;
  if (MesureAtraversLAdaptation(p)) {
    const auto adaptation = AttendreAdaptation(p, lanceur, modele, cable, velocite, false, ds);
    if (const auto* statut = std::get_if<int>(&adaptation)) {
      return *statut;
    }
    const Etude::TAdaptationAnalyse& a = std::get<TAdaptationCommande>(adaptation).adaptation;
    chaine = Ligne::ChaineJusquAuPoste(a.Choisie(), a.descente);
  }
  const auto conseil = AttendreConseil(p, lanceur, modele, std::get<double>(perimetre), chaine, ds);
  if (const auto* statut = std::get_if<int>(&conseil)) {
    return *statut;
  }
  const Mesure::TConseilMesure& c = std::get<TConseilCommande>(conseil).conseil;
  Ecrire(
      stdout,
      p.isSet(u"json"_s)
          ? Mesure::JsonConseil(c)
          : (Mesure::PhraseMesure(c, ds) + u'\n' + Mesure::PhraseConseil(c, ds) + u'\n').toUtf8());
  return 0;
}

}  // namespace Commande
