#include "verification/Verification.h"

#include "mesure/ReleveAuPoste.h"
#include "verification/Reglages.h"

using namespace Qt::StringLiterals;

TVerificationNec::TVerificationNec(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FAnalyse(lanceur), FConseil(lanceur), FBandes(lanceur) {
  FEtat.reglage = LireReglage();
  connect(&FAnalyse, &Nec::TAnalyseNec::Terminee, this, [this](const Nec::TResultatAnalyse& r) {
    FEtat.phase = TPhaseVerification::Resultat;
    FEtat.resultat = r;
    // The other bands on the loop as it will be cut, once the panel is filled.
    Nec::TModeleBoucle ajustee = Modele();
    if (r.ajustage) {
      ajustee.perimetreM = r.ajustage->perimetreM;
    }
    FBandes.Lancer(ajustee,
                   Noyau::BandesDepuis(ajustee.frequenceMHz, Nec::FREQUENCE_BANDES_MAX_MHZ));
    // A sweep from the shack goes back through the match, which the analysis gives.
    if (FEtat.mesure && FEtat.mesure->demande.auPoste) {
      Conseiller();
    }
    emit Change();
  });
  connect(&FBandes, &Nec::TAnalyseBandes::Terminee, this, [this](const Nec::TImpedancesBandes& b) {
    FEtat.bandes = b;
    emit Change();
  });
  connect(&FBandes, &Nec::TAnalyseBandes::Echouee, this, [this](const Nec::TErreurNec& erreur) {
    FEtat.erreurBandes = erreur;
    emit Change();
  });
  connect(&FAnalyse, &Nec::TAnalyseNec::Echouee, this, [this](const Nec::TErreurNec& erreur) {
    FEtat.phase = TPhaseVerification::Echec;
    FEtat.erreur = erreur;
    emit Change();
  });
  connect(&FConseil, &Nec::TCalculConseil::Termine, this, [this](const Nec::TConseilMesure& c) {
    FEtat.mesure->conseil = c;
    emit Change();
  });
  connect(&FConseil, &Nec::TCalculConseil::Echoue, this, [this](const Nec::TErreurNec& erreur) {
    FEtat.mesure->erreur = erreur;
    emit Change();
  });
}

Nec::TModeleBoucle TVerificationNec::Modele() const {
  if (!FEtat.calcul) {
    return {};
  }
  const Noyau::TEtatCalcul& c = *FEtat.calcul;
  const TReglageAnalyse& r = FEtat.reglage;
  return {c.FFrequence, c.FPerimetre, c.FDiametreFil, FEtat.polarisation,
          r.sol,        r.hauteurM,   r.fil,          r.forme};
}

void TVerificationNec::Verifier(const Noyau::TEtatCalcul& calcul, Nec::TPolarisation polarisation,
                                const QString& cable) {
  // A measurement belongs to a loop cut for one frequency.
  if (FEtat.calcul && FEtat.calcul->FFrequence != calcul.FFrequence) {
    FConseil.Annuler();
    FEtat.mesure.reset();
  }
  FEtat.calcul = calcul;
  FEtat.polarisation = polarisation;
  FEtat.cable = cable;
  Lancer();
}

void TVerificationNec::Regler(const TReglageAnalyse& reglage) {
  TReglageAnalyse avant = FEtat.reglage;
  FEtat.reglage = reglage;
  EcrireReglage(reglage);
  avant.adaptation = reglage.adaptation;
  // Another match or feeder is worked out from the same runs; only a sweep from the shack moves.
  if (FEtat.calcul && !(avant == reglage)) {
    Lancer();
    return;
  }
  if (FEtat.mesure && FEtat.mesure->demande.auPoste && FEtat.resultat) {
    Conseiller();
  }
  emit Change();
}

void TVerificationNec::Mesurer(const TDemandeMesure& demande) {
  FEtat.mesure = TEtatMesure{demande, std::nullopt, std::nullopt};
  if (FEtat.calcul) {
    Conseiller();
  }
  emit Change();
}

QMetaObject::Connection TVerificationNec::Abonner(QObject* abonne, std::function<void()> rappel) {
  return connect(this, &TVerificationNec::Change, abonne, std::move(rappel));
}

void TVerificationNec::Effacer() {
  FAnalyse.Annuler();
  FConseil.Annuler();
  FBandes.Annuler();
  const TReglageAnalyse reglage = FEtat.reglage;
  FEtat = TEtatVerification{};
  FEtat.reglage = reglage;
  emit Change();
}

void TVerificationNec::Lancer() {
  FEtat.phase = TPhaseVerification::EnCours;
  FEtat.resultat.reset();
  FEtat.erreur.reset();
  FBandes.Annuler();
  FEtat.bandes.reset();
  FEtat.erreurBandes.reset();
  FAnalyse.Lancer(Modele());
  if (FEtat.mesure) {
    Conseiller();
  }
  emit Change();
}

void TVerificationNec::Conseiller() {
  TEtatMesure& m = *FEtat.mesure;
  m.conseil.reset();
  m.erreur.reset();
  m.releveAuPoint.reset();
  m.mesureAuPoint.reset();
  FConseil.Annuler();
  Nec::TMesure mesure = m.demande.mesure;
  if (m.demande.auPoste && m.demande.releve) {
    if (!FEtat.resultat) {
      return;  // the match comes with the analysis
    }
    const Nec::TAdaptationAnalyse a = FEtat.Adaptation();
    const auto auPoint = Nec::ReleveAuPointAlimentation(
        *m.demande.releve, Ligne::ChaineJusquAuPoste(a.Choisie(), a.descente));
    const auto lue = std::holds_alternative<Nec::TReleve>(auPoint)
                         ? Nec::MesureDuReleve(std::get<Nec::TReleve>(auPoint),
                                               FEtat.calcul->FFrequence, true, mesure.source)
                         : std::variant<Nec::TMesure, QString>(std::get<QString>(auPoint));
    if (const auto* raison = std::get_if<QString>(&lue)) {
      m.erreur = Nec::TErreurNec{Nec::TErreurNec::HorsLimites, *raison, u"Relevé refusé"_s};
      return;
    }
    m.releveAuPoint = std::get<Nec::TReleve>(auPoint);
    mesure = std::get<Nec::TMesure>(lue);
    m.mesureAuPoint = mesure;
  }
  FConseil.Lancer(Modele(), m.demande.perimetreConstruitM, mesure);
}
