#pragma once

#include <optional>
#include <span>
#include <vector>

#include "etude/Diagramme.h"
#include "etude/Faisceau.h"
#include "etude/RechercheAjustage.h"
#include "nec/CalculsNec.h"
#include "nec/ModeleNec.h"

namespace Etude {

struct TPointBalayage {
  double frequenceMHz;
  std::complex<double> z;          // at the feed
  std::complex<double> zAvecStub;  // at the transmitter end of the 75 Ω section
  double tos;                      // at 50 Ω through the section
  double tosSansStub;              // at 50 Ω at the feed
};

struct TResultatAnalyse {
  Nec::TModeleBoucle modele;
  int segmentsParCote = 0;
  int segments = 0;  // all of the model's: more near a fed corner or a sharp one
  std::vector<TPointBalayage> balayage;
  // The sweep carried on to F ± 15 % where a wide 2:1 band or the band of F may end past it, the
  // sweep's own points within; the sweep alone elsewhere.
  std::vector<Nec::TPointImpedance> balayageLarge;
  // Every point of the sweep computed by the solver: the interpolation did not converge.
  bool balayageComplet = false;
  TPointBalayage auCentre{};  // at F
  std::optional<Nec::TResonance> resonance;
  std::optional<Ligne::TBande> bandeTos2;
  double gainMaxDbi = 0;
  // Its vertical and horizontal components: whether the loop radiates the polarisation meant.
  double gainVerticalDbi = Nec::GAIN_NUL_DBI, gainHorizontalDbi = Nec::GAIN_NUL_DBI;
  double thetaMax = 0, phiMax = 0;                 // direction of the maximum, degrees
  std::vector<Nec::TPointCoupe> coupeHorizontale;  // φ at the elevation of the maximum
  std::vector<Nec::TPointCoupe> coupeVerticale;    // along the great circle through the maximum
  std::optional<double> ouvertureH, ouvertureV;
  std::optional<TAjustage> ajustage;
  // With a goal: the trimmed loop's pattern gives the gains above, the gain toward the goal and the
  // elevation cut broadside (elevation above the horizon, from 0° to 90°).
  std::optional<double> gainViseeDbi;
  std::vector<Nec::TPointCoupe> coupeTravers;
  // A beam's: its pattern is the trimmed beam's, like a goal's.
  std::optional<TFaisceauAnalyse> faisceau;
};

// Everything the solver gave for one loop.
struct TMesuresNec {
  std::vector<Nec::TPointImpedance> balayage;  // on the sweep's frequencies, F in the middle
  bool balayageComplet = false;
  std::vector<Nec::TPointImpedance> balayageLarge;  // F ± 15 %, where it was needed
  std::vector<Nec::TPointDiagramme> grilles;        // where the maximum is looked for
  std::vector<Nec::TPointDiagramme> horizontale;    // the two cuts through it
  std::vector<Nec::TPointDiagramme> verticale;
  std::optional<TAjustage> ajustage;
  std::vector<Nec::TPointDiagramme> travers;  // broadside, from the zenith down, with a goal
  std::optional<Nec::TPointDiagramme> visee;
  // A beam's, at the elevation it is judged at.
  std::optional<double> elevationFaisceau;
  std::vector<Nec::TPointDiagramme> azimut, avantArriere;
};

// The figures of the analysis, from the solver's figures alone.
TResultatAnalyse SyntheseAnalyse(const Nec::TModeleBoucle& modele, int segmentsParCote,
                                 const TMesuresNec& mesures);

}  // namespace Etude
