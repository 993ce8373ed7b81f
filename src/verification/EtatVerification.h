#pragma once

#include <optional>

#include <QString>

#include "calc/Etat.h"
#include "conception/Objectif.h"
#include "etude/Adaptations.h"
#include "etude/AnalyseNec.h"
#include "forme/Site.h"
#include "implantation/ImplantationNec.h"
#include "mesure/ConseilMesure.h"
#include "projet/Projet.h"

// What a builder sets once for their garden: the ground, the height, the wire, the shape their
// supports allow.
struct TReglageAnalyse {
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteurM = Nec::HAUTEUR_PAR_DEFAUT;
  Nec::TFil fil;
  Forme::TForme forme;
  // A beam's second loop, behind the driven one.
  std::optional<Nec::TReflecteur> reflecteur;
  // The match picked and the feeder: they change no run of the solver.
  Etude::TChoixAdaptation adaptation;
  bool operator==(const TReglageAnalyse&) const = default;
};

// What the builder's analyser showed on the loop they hung.
struct TDemandeMesure {
  double perimetreConstruitM = 0;
  Mesure::TMesure mesure;
  // The sweep imported, drawn beside the model's.
  std::optional<Mesure::TReleve> releve;
  // Taken in the shack through the match and the feeder picked: carried back to the feed point.
  bool auPoste = false;
  // An imported sweep gives a resonance only when it was taken at the feed point; its R and X
  // mean nothing elsewhere.
  bool AuPointAlimentation() const {
    return releve && mesure.grandeur == Mesure::TMesure::TGrandeur::Resonance && !auPoste;
  }
  // An SWR minimum, or a sweep from the shack, is read through the match and the feeder chosen,
  // which the analysis gives.
  bool ATraversLAdaptation() const {
    return mesure.grandeur == Mesure::TMesure::TGrandeur::TosMinimal || (auPoste && releve);
  }
  bool operator==(const TDemandeMesure&) const = default;
};

// The cut a measurement gives: none while it is worked out or when it failed.
struct TEtatMesure {
  TDemandeMesure demande;
  std::optional<Mesure::TConseilMesure> conseil;
  std::optional<Nec::TErreurNec> erreur;
  // A sweep taken in the shack, as it reads at the feed point through the match and the feeder,
  // and the resonance it gives there.
  std::optional<Mesure::TReleve> releveAuPoint{};
  std::optional<Mesure::TMesure> mesureAuPoint{};
};

// What the analyser measured, as the charts mark it: the frequency, with the SWR a sweep shows
// there, and R at a resonance where a sweep gives R and X.
struct TPointMesure {
  Mesure::TMesure::TGrandeur grandeur;
  double frequenceMHz;
  std::optional<double> tos;
  std::optional<double> resistanceOhm;
};

// What the builder asks of the site search: where the loop must hang, what for, and the
// orientations and feeds worth trying.
struct TDemandeConception {
  Forme::TSite site{HAUTEUR_MAX_SITE_PAR_DEFAUT, Forme::HAUTEUR_MIN_SITE_PAR_DEFAUT, std::nullopt};
  Conception::TObjectif objectif;
  std::vector<Forme::TSommet> sommets = {Forme::TSommet::Haut, Forme::TSommet::Bas};
  std::vector<Forme::TAlimentation> alimentations = Conception::ToutesLesAlimentations();
  // Beams behind the best loops too.
  std::optional<Implantation::TDemandeFaisceaux> faisceaux;
  static constexpr double HAUTEUR_MAX_SITE_PAR_DEFAUT = 12;  // m, a mast a garden often has
  bool operator==(const TDemandeConception& autre) const;
};

enum class TPhaseConception { Attente, EnCours, Resultat, Annulee, Refus, Echec };

// What the search's loops were analysed with and has changed since: its result no longer holds.
enum class TPerime { Calcul, Sol, Fil, Bande };

// A search's answer: what it was asked and what it found.
struct TReponseConception {
  Implantation::TDemandeImplantation lancee;
  Conception::TConception resultat;
};

// Where the site search stands: the search run, with the model its loops were cut from, how far
// it went, and its answer.
struct TEtatConception {
  TDemandeConception demande;
  TPhaseConception phase = TPhaseConception::Attente;
  int numero = 0;  // of the search, counted from the first: a new one, a new answer
  std::optional<Implantation::TDemandeImplantation> lancee;
  int faites = 0, demandees = 0;
  std::optional<Conception::TBoucle> essai;
  std::optional<Conception::TConception> resultat;
  QString refus;  // figures with a full stop
  std::optional<Nec::TErreurNec> erreur;
  std::optional<TPerime> perimee;  // why the last answer went
  // The last answer for the other goal, kept while this one is shown.
  std::optional<TReponseConception> autre;
};

// The window's sentence where the ground chosen leaves the site search nothing to search over.
std::optional<QString> RefusSolConception(Nec::TSol sol);

// The setup with a candidate's loop: its orientation and feed, its highest point as the mast, its
// lowest point over the ground; and the match the search found best for it picked.
TReglageAnalyse ReglageApplique(const TReglageAnalyse& reglage,
                                const Conception::TCandidat& candidat);

// Where the check of the last calculation stands.
enum class TPhaseVerification { Attente, EnCours, Resultat, Echec };

struct TEtatVerification {
  TPhaseVerification phase = TPhaseVerification::Attente;
  // The calculation checked, as the window showed it.
  std::optional<Noyau::TEtatCalcul> calcul;
  Nec::TPolarisation polarisation = Nec::TPolarisation::Horizontale;
  QString cable;
  TReglageAnalyse reglage;
  std::optional<Etude::TResultatAnalyse> resultat;
  std::optional<Nec::TErreurNec> erreur;
  std::optional<TEtatMesure> mesure;
  // The trimmed loop on the other bands, after the analysis.
  std::optional<Etude::TImpedancesBandes> bandes;
  std::optional<Nec::TErreurNec> erreurBandes;
  TEtatConception conception;

  // The candidate of the search whose loop the setup is, with its rank from 1; none once the
  // shape or the height changed. Another match leaves the loop the candidate's.
  struct TCandidatApplique {
    const Conception::TCandidat* candidat;
    int rang;
  };
  std::optional<TCandidatApplique> CandidatApplique() const;

  // The match, the feeder and the bands worked out; needs a result.
  Etude::TAdaptationAnalyse Adaptation() const;
  // The design: the loop to cut, as the trim or a measurement gives it, with the match chosen and
  // the feeder; needs a result.
  Projet::TProjet ProjetCourant() const;
  Projet::TProjet ProjetCourant(const Etude::TAdaptationAnalyse& adaptation) const;

  // The measurement as the charts draw it: the imported sweep, whether it reads at the feed point
  // (one from the shack once carried back there), and the point the cut is worked from.
  struct TMesureTracee {
    const Mesure::TReleve* releve = nullptr;
    bool auPoint = false;
    std::optional<TPointMesure> point;
  };
  TMesureTracee MesureTracee() const;
};
