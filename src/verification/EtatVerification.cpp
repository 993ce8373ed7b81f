#include "verification/EtatVerification.h"

Nec::TAdaptationAnalyse TEtatVerification::Adaptation() const {
  return Nec::Adapter(*resultat, cable, calcul->FVelocite, reglage.adaptation, bandes);
}

TEtatVerification::TMesureTracee TEtatVerification::MesureTracee() const {
  if (!mesure) {
    return {};
  }
  const TDemandeMesure& demande = mesure->demande;
  // From the shack, the sweep and its frequency are known once carried back to the feed point.
  const bool depuisLePoste = demande.auPoste && demande.releve;
  TMesureTracee trace;
  if (depuisLePoste) {
    trace.releve = mesure->releveAuPoint ? &*mesure->releveAuPoint : nullptr;
    trace.auPoint = true;
  } else if (demande.releve) {
    trace.releve = &*demande.releve;
    trace.auPoint = demande.AuPointAlimentation();
  }
  const Nec::TMesure* lue =
      depuisLePoste ? (mesure->mesureAuPoint ? &*mesure->mesureAuPoint : nullptr) : &demande.mesure;
  if (lue) {
    trace.point =
        TPointMesure{lue->grandeur, lue->frequenceMHz,
                     trace.releve ? Nec::TosReleve(*trace.releve, lue->frequenceMHz) : std::nullopt,
                     lue->resistanceOhm};
  }
  return trace;
}
