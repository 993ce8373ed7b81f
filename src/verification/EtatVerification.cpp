#include "verification/EtatVerification.h"

using namespace Qt::StringLiterals;

Etude::TAdaptationAnalyse TEtatVerification::Adaptation() const {
  return Etude::Adapter(*resultat, cable, calcul->FVelocite, reglage.adaptation, bandes);
}

Projet::TProjet TEtatVerification::ProjetCourant() const {
  return ProjetCourant(Adaptation());
}

Projet::TProjet TEtatVerification::ProjetCourant(
    const Etude::TAdaptationAnalyse& adaptation) const {
  return Projet::ProjetDe(*resultat, adaptation,
                          mesure ? mesure->conseil : std::optional<Mesure::TConseilMesure>());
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
  const Mesure::TMesure* lue =
      depuisLePoste ? (mesure->mesureAuPoint ? &*mesure->mesureAuPoint : nullptr) : &demande.mesure;
  if (lue) {
    trace.point = TPointMesure{
        lue->grandeur, lue->frequenceMHz,
        trace.releve ? Mesure::TosReleve(*trace.releve, lue->frequenceMHz) : std::nullopt,
        lue->resistanceOhm};
  }
  return trace;
}

bool TDemandeConception::operator==(const TDemandeConception& autre) const {
  return site == autre.site && objectif.but == autre.objectif.but &&
         objectif.elevationDx == autre.objectif.elevationDx && sommets == autre.sommets &&
         alimentations == autre.alimentations && faisceaux == autre.faisceaux;
}

std::optional<QString> RefusSolConception(Nec::TSol sol) {
  return Implantation::RefusSol(sol, u"choisissez-en un dans le cadre « Sol »"_s);
}

TReglageAnalyse ReglageApplique(const TReglageAnalyse& reglage, const Conception::TCandidat& c) {
  const Conception::TBoucle& b = c.boucle;
  TReglageAnalyse r = reglage;
  r.hauteurM = b.hauteurBasseM;
  r.forme = {b.sommet, b.angleSommetDeg, b.hauteurHauteM, b.alimentation};
  r.reflecteur = Implantation::EtudeDuCandidat(c).reflecteur;
  r.adaptation.choix = Implantation::EtudeDuCandidat(c).adaptation.code;
  return r;
}

std::optional<TEtatVerification::TCandidatApplique> TEtatVerification::CandidatApplique() const {
  if (!conception.resultat) {
    return std::nullopt;
  }
  const std::vector<Conception::TCandidat>& candidats = conception.resultat->candidats;
  for (size_t i = 0; i < candidats.size(); ++i) {
    const TReglageAnalyse applique = ReglageApplique(reglage, candidats[i]);
    if (applique.forme == reglage.forme && applique.hauteurM == reglage.hauteurM &&
        applique.reflecteur == reglage.reflecteur) {
      return TCandidatApplique{&candidats[i], int(i) + 1};
    }
  }
  return std::nullopt;
}
