#include "verification/Verification.h"

#include "mesure/ReleveAuPoste.h"
#include "verification/Reglages.h"

using namespace Qt::StringLiterals;

namespace {

// Another search, or none: the demand kept, nothing of the last answer.
TEtatConception Suivante(const TEtatConception& avant, TPhaseConception phase) {
  TEtatConception suivante;
  suivante.demande = avant.demande;
  suivante.phase = phase;
  suivante.numero = avant.numero + 1;
  return suivante;
}

// The answer shown, if there is one.
std::optional<TReponseConception> Montree(const TEtatConception& c) {
  if (c.phase != TPhaseConception::Resultat || !c.lancee || !c.resultat) {
    return std::nullopt;
  }
  return TReponseConception{*c.lancee, *c.resultat};
}

// Of the answers known before a search for `but`, the one for the other goal, kept.
std::optional<TReponseConception> AutreQue(const TEtatConception& c, Conception::TBut but) {
  for (const auto& reponse : {Montree(c), c.autre}) {
    if (reponse && reponse->lancee.objectif.but != but) {
      return reponse;
    }
  }
  return std::nullopt;
}

}  // namespace

TVerificationNec::TVerificationNec(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent),
      FAnalyse(lanceur),
      FConseil(lanceur),
      FBandes(lanceur),
      FImplantation(lanceur),
      FFaisceaux(lanceur) {
  FEtat.reglage = LireReglage();
  FEtat.conception.demande = LireConception();
  connect(&FAnalyse, &Etude::TAnalyseNec::Terminee, this, [this](const Etude::TResultatAnalyse& r) {
    FEtat.phase = TPhaseVerification::Resultat;
    FEtat.resultat = r;
    // The other bands on the loop as it will be cut, once the panel is filled.
    Nec::TModeleBoucle ajustee = Modele();
    if (r.ajustage) {
      ajustee.perimetreM = r.ajustage->perimetreM;
    }
    FBandes.Lancer(ajustee,
                   Noyau::BandesDepuis(ajustee.frequenceMHz, Etude::FREQUENCE_BANDES_MAX_MHZ));
    if (FEtat.mesure && FEtat.mesure->demande.ATraversLAdaptation()) {
      Conseiller();
    }
    emit Change();
  });
  connect(&FBandes, &Etude::TAnalyseBandes::Terminee, this,
          [this](const Etude::TImpedancesBandes& b) {
            FEtat.bandes = b;
            emit Change();
          });
  connect(&FBandes, &Etude::TAnalyseBandes::Echouee, this, [this](const Nec::TErreurNec& erreur) {
    FEtat.erreurBandes = erreur;
    emit Change();
  });
  connect(&FAnalyse, &Etude::TAnalyseNec::Echouee, this, [this](const Nec::TErreurNec& erreur) {
    FEtat.phase = TPhaseVerification::Echec;
    FEtat.erreur = erreur;
    emit Change();
  });
  connect(&FImplantation, &Implantation::TImplantationNec::Essai, this,
          [this](const Conception::TBoucle& boucle, int faites, int demandees) {
            TEtatConception& c = FEtat.conception;
            c.essai = boucle;
            c.faites = faites;
            c.demandees = demandees;
            emit Change();
          });
  const auto terminee = [this](const Conception::TConception& conception) {
    TEtatConception& c = FEtat.conception;
    c.phase = TPhaseConception::Resultat;
    c.resultat = conception;
    c.essai.reset();
    emit Change();
  };
  // The beams come behind the best loops, once those are known.
  connect(&FImplantation, &Implantation::TImplantationNec::Terminee, this,
          [this, terminee](const Conception::TConception& conception) {
            if (FEtat.conception.lancee && FEtat.conception.lancee->faisceaux) {
              FFaisceaux.Lancer(*FEtat.conception.lancee, conception);
              return;
            }
            terminee(conception);
          });
  connect(&FFaisceaux, &Implantation::TFaisceauxNec::Terminee, this, terminee);
  connect(&FFaisceaux, &Implantation::TFaisceauxNec::Essai, this,
          [this](int faites, int demandees) {
            TEtatConception& c = FEtat.conception;
            c.essai.reset();
            c.faites = faites;
            c.demandees = demandees;
            emit Change();
          });
  const auto echouee = [this](const Nec::TErreurNec& erreur) {
    TEtatConception& c = FEtat.conception;
    c.phase = TPhaseConception::Echec;
    c.erreur = erreur;
    c.essai.reset();
    emit Change();
  };
  connect(&FImplantation, &Implantation::TImplantationNec::Echouee, this, echouee);
  connect(&FFaisceaux, &Implantation::TFaisceauxNec::Echouee, this, echouee);
  connect(&FConseil, &Mesure::TCalculConseil::Termine, this,
          [this](const Mesure::TConseilMesure& c) {
            FEtat.mesure->conseil = c;
            emit Change();
          });
  connect(&FConseil, &Mesure::TCalculConseil::Echoue, this, [this](const Nec::TErreurNec& erreur) {
    FEtat.mesure->erreur = erreur;
    emit Change();
  });
}

Nec::TModeleBoucle TVerificationNec::Modele() const {
  return Nec::ModeleAnalyse(ModeleFormules());
}

Nec::TModeleBoucle TVerificationNec::ModeleFormules() const {
  if (!FEtat.calcul) {
    return {};
  }
  const Noyau::TEtatCalcul& c = *FEtat.calcul;
  const TReglageAnalyse& r = FEtat.reglage;
  return {c.FFrequence, c.FPerimetre, c.FDiametreFil, FEtat.polarisation, r.sol,
          r.hauteurM,   r.fil,        r.forme,        r.reflecteur};
}

void TVerificationNec::Verifier(const Noyau::TEtatCalcul& calcul, Nec::TPolarisation polarisation,
                                const QString& cable) {
  // A measurement belongs to a loop cut for one frequency.
  if (FEtat.calcul && FEtat.calcul->FFrequence != calcul.FFrequence) {
    FConseil.Annuler();
    FEtat.mesure.reset();
  }
  // A band named for another frequency no longer holds F: the band of F again.
  auto& bande = FEtat.reglage.adaptation.bande;
  if (bande && Etude::RefusBande(*bande, calcul.FFrequence, u'.')) {
    bande.reset();
  }
  FEtat.calcul = calcul;
  FEtat.polarisation = polarisation;
  FEtat.cable = cable;
  OublierConceptionPerimee();
  Lancer();
}

void TVerificationNec::Regler(const TReglageAnalyse& reglage) {
  TReglageAnalyse avant = FEtat.reglage;
  FEtat.reglage = reglage;
  EcrireReglage(reglage);
  OublierConceptionPerimee();
  avant.adaptation = reglage.adaptation;
  // Another match or feeder is worked out from the same runs; only a measurement read through
  // them moves.
  if (FEtat.calcul && !(avant == reglage)) {
    Lancer();
    return;
  }
  if (FEtat.mesure && FEtat.mesure->demande.ATraversLAdaptation() && FEtat.resultat) {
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

void TVerificationNec::Concevoir(const TDemandeConception& demande) {
  AnnulerRecherche();
  EcrireConception(demande);
  TEtatConception& c = FEtat.conception;
  std::optional<TReponseConception> autre = AutreQue(c, demande.objectif.but);
  c = Suivante(c, TPhaseConception::Refus);
  c.demande = demande;
  c.autre = std::move(autre);
  if (!FEtat.calcul) {
    c.refus = u"Calculez d'abord dans la fenêtre principale : la recherche part de sa boucle."_s;
    emit Change();
    return;
  }
  if (const auto refus = RefusSolConception(FEtat.reglage.sol)) {
    c.refus = *refus;
    emit Change();
    return;
  }
  if (demande.faisceaux && demande.objectif.but == Conception::TBut::Proche) {
    c.refus = u"Un faisceau vise l'horizon : les deux boucles vont avec l'objectif DX."_s;
    emit Change();
    return;
  }
  const Implantation::TDemandeImplantation d{ModeleConception(),    demande.site,
                                             demande.objectif,      demande.sommets,
                                             demande.alimentations, FEtat.reglage.adaptation,
                                             demande.faisceaux};
  const auto plage = Implantation::PlageDemande(d, u'.');
  if (const auto* refus = std::get_if<QString>(&plage)) {
    c.refus = *refus;
    emit Change();
    return;
  }
  c.phase = TPhaseConception::EnCours;
  c.lancee = d;
  FImplantation.Lancer(d, std::get<Forme::TPlageSite>(plage));
  emit Change();
}

void TVerificationNec::AnnulerConception() {
  TEtatConception& c = FEtat.conception;
  if (c.phase != TPhaseConception::EnCours) {
    return;
  }
  AnnulerRecherche();
  c.phase = TPhaseConception::Annulee;
  c.essai.reset();
  emit Change();
}

void TVerificationNec::MontrerObjectif(Conception::TBut but) {
  TEtatConception& c = FEtat.conception;
  if (c.phase == TPhaseConception::EnCours || !c.autre || c.autre->lancee.objectif.but != but) {
    return;
  }
  const TReponseConception montree = *c.autre;
  std::optional<TReponseConception> gardee = Montree(c);
  c = Suivante(c, TPhaseConception::Resultat);
  c.lancee = montree.lancee;
  c.resultat = montree.resultat;
  c.autre = std::move(gardee);
  emit Change();
}

// The search's loops take the calculation's perimeter, ground and wire; their shape is theirs.
Nec::TModeleBoucle TVerificationNec::ModeleConception() const {
  Nec::TModeleBoucle modele = ModeleFormules();
  modele.forme = {};
  modele.reflecteur.reset();
  return modele;
}

// The loop applied from a search changes only the shape and the height: the answer still holds.
void TVerificationNec::OublierConceptionPerimee() {
  TEtatConception& c = FEtat.conception;
  if (!c.lancee || !FEtat.calcul ||
      (c.phase != TPhaseConception::EnCours && c.phase != TPhaseConception::Resultat)) {
    return;
  }
  const Nec::TModeleBoucle& avant = c.lancee->modele;
  const Nec::TModeleBoucle apres = ModeleConception();
  std::optional<TPerime> perime;
  if (avant.frequenceMHz != apres.frequenceMHz || avant.perimetreM != apres.perimetreM ||
      avant.diametreMm != apres.diametreMm) {
    perime = TPerime::Calcul;
  } else if (avant.sol != apres.sol) {
    perime = TPerime::Sol;
  } else if (!(avant.fil == apres.fil)) {
    perime = TPerime::Fil;
  } else if (c.lancee->choix.bande != FEtat.reglage.adaptation.bande ||
             c.lancee->choix.coupleur != FEtat.reglage.adaptation.coupleur) {
    perime = TPerime::Bande;
  }
  if (!perime) {
    return;
  }
  AnnulerRecherche();
  c = Suivante(c, TPhaseConception::Attente);
  c.perimee = perime;
}

void TVerificationNec::AnnulerRecherche() {
  FImplantation.Annuler();
  FFaisceaux.Annuler();
}

void TVerificationNec::Effacer() {
  FAnalyse.Annuler();
  FConseil.Annuler();
  FBandes.Annuler();
  AnnulerRecherche();
  const TReglageAnalyse reglage = FEtat.reglage;
  TEtatConception conception = Suivante(FEtat.conception, TPhaseConception::Attente);
  FEtat = TEtatVerification{};
  FEtat.reglage = reglage;
  FEtat.conception = std::move(conception);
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
  Mesure::TMesure mesure = m.demande.mesure;
  Ligne::TChaine chaine;
  if (m.demande.ATraversLAdaptation()) {
    if (!FEtat.resultat) {
      return;  // the match comes with the analysis
    }
    chaine = FEtat.ProjetCourant().Chaine();
  }
  if (m.demande.auPoste && m.demande.releve) {
    const auto auPoint = Mesure::ReleveAuPointAlimentation(*m.demande.releve, chaine);
    const auto lue = std::holds_alternative<Mesure::TReleve>(auPoint)
                         ? Mesure::MesureDuReleve(std::get<Mesure::TReleve>(auPoint),
                                                  FEtat.calcul->FFrequence, true, mesure.source)
                         : std::variant<Mesure::TMesure, QString>(std::get<QString>(auPoint));
    if (const auto* raison = std::get_if<QString>(&lue)) {
      m.erreur = Nec::TErreurNec{Nec::TErreurNec::HorsLimites, *raison, u"Relevé refusé"_s};
      return;
    }
    m.releveAuPoint = std::get<Mesure::TReleve>(auPoint);
    mesure = std::get<Mesure::TMesure>(lue);
    m.mesureAuPoint = mesure;
  }
  FConseil.Lancer(Modele(), m.demande.perimetreConstruitM, mesure, chaine);
}
