#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "etude/Adaptations.h"
#include "etude/SyntheseAnalyse.h"
#include "ligne/Adaptation.h"

namespace Etude {

// One loop of a site search as its analysis with a goal found it, trimmed to resonate at F with
// its two heights kept: what a ranked row shows.
struct TEtudeCandidat {
  double perimetreM;
  std::complex<double> z;  // at F
  double gainViseeDbi;
  double gainMaxDbi;
  double angleDepartDeg;  // elevation of the maximum
  double gainVerticalDbi, gainHorizontalDbi;
  std::vector<Nec::TPointCoupe> coupeTravers;  // elevation above the horizon, broadside
  Ligne::TOptionAdaptation adaptation;         // the best of the lines allowed, over the band
  TBandeEtudiee bande;
  std::optional<double> tosPoste;  // through the feeder, when there is one
  // A beam's second loop, and its figures at the goal's elevation.
  std::optional<Nec::TReflecteur> reflecteur;
  std::optional<TFaisceauAnalyse> faisceau;
};

// From an analysis run with a goal and trimmed. The calculator's own section is not among the
// matches: the builder's lines are.
TEtudeCandidat EtudeCandidat(const TResultatAnalyse& resultat, const TChoixAdaptation& choix);

}  // namespace Etude
