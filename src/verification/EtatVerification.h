#pragma once

#include <optional>

#include <QString>

#include "calc/Etat.h"
#include "etude/Adaptations.h"
#include "etude/AnalyseNec.h"
#include "mesure/ConseilMesure.h"

// What a builder sets once for their garden: the ground, the height, the wire, the shape their
// supports allow.
struct TReglageAnalyse {
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteurM = Nec::HAUTEUR_PAR_DEFAUT;
  Nec::TFil fil;
  Forme::TForme forme;
  // The match picked and the feeder: they change no run of the solver.
  Nec::TChoixAdaptation adaptation;
  bool operator==(const TReglageAnalyse&) const = default;
};

// What the builder's analyser showed on the loop they hung.
struct TDemandeMesure {
  double perimetreConstruitM = 0;
  Nec::TMesure mesure;
  // The sweep imported, drawn beside the model's.
  std::optional<Nec::TReleve> releve;
  // Taken in the shack through the match and the feeder picked: carried back to the feed point.
  bool auPoste = false;
  // An imported sweep gives a resonance only when it was taken at the feed point; its R and X
  // mean nothing elsewhere.
  bool AuPointAlimentation() const {
    return releve && mesure.grandeur == Nec::TMesure::TGrandeur::Resonance && !auPoste;
  }
  bool operator==(const TDemandeMesure&) const = default;
};

// The cut a measurement gives: none while it is worked out or when it failed.
struct TEtatMesure {
  TDemandeMesure demande;
  std::optional<Nec::TConseilMesure> conseil;
  std::optional<Nec::TErreurNec> erreur;
  // A sweep taken in the shack, as it reads at the feed point through the match and the feeder,
  // and the resonance it gives there.
  std::optional<Nec::TReleve> releveAuPoint{};
  std::optional<Nec::TMesure> mesureAuPoint{};
};

// What the analyser measured, as the charts mark it: the frequency, with the SWR a sweep shows
// there, and R at a resonance where a sweep gives R and X.
struct TPointMesure {
  Nec::TMesure::TGrandeur grandeur;
  double frequenceMHz;
  std::optional<double> tos;
  std::optional<double> resistanceOhm;
};

// Where the check of the last calculation stands.
enum class TPhaseVerification { Attente, EnCours, Resultat, Echec };

struct TEtatVerification {
  TPhaseVerification phase = TPhaseVerification::Attente;
  // The calculation checked, as the window showed it.
  std::optional<Noyau::TEtatCalcul> calcul;
  Nec::TPolarisation polarisation = Nec::TPolarisation::Horizontale;
  QString cable;
  TReglageAnalyse reglage;
  std::optional<Nec::TResultatAnalyse> resultat;
  std::optional<Nec::TErreurNec> erreur;
  std::optional<TEtatMesure> mesure;
  // The trimmed loop on the other bands, after the analysis.
  std::optional<Nec::TImpedancesBandes> bandes;
  std::optional<Nec::TErreurNec> erreurBandes;

  // The match, the feeder and the bands worked out; needs a result.
  Nec::TAdaptationAnalyse Adaptation() const;

  // The measurement as the charts draw it: the imported sweep, whether it reads at the feed point
  // (one from the shack once carried back there), and the point the cut is worked from.
  struct TMesureTracee {
    const Nec::TReleve* releve = nullptr;
    bool auPoint = false;
    std::optional<TPointMesure> point;
  };
  TMesureTracee MesureTracee() const;
};
