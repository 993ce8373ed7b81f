#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "ligne/Transmission.h"

namespace Ligne {

// The loop's impedance at one frequency, from the solver.
struct TPointZ {
  double frequenceMHz;
  Complexe z;
};

enum class TTypeAdaptation { QuartOnde, Serie, Transformateur };

// One way to bring the loop to 50 Ω, and what it gives.
struct TOptionAdaptation {
  TTypeAdaptation type;
  QString nom;                     // as the table shows it
  QString code;                    // « quart:RG-11 », « serie:RG-62 », « transformateur:1:4 »
  std::optional<TLigne> ligne;     // the section's line; none for a transformer
  double rapport = 1;              // a transformer's, n:1 in impedance
  std::vector<double> degres;      // λ/4: 90; series: the 50 Ω line at the loop, then the section
  std::vector<double> longueursM;  // the same, cut with each line's velocity factor
  TChaine chaine;                  // from the loop
  double tosF = 0;                 // on the 50 Ω side, at F
  std::optional<TBande> bandeTos2;
  double largeurTos2KHz = 0;    // 0 where the SWR never goes under 2 in the sweep
  bool largeurOuverte = false;  // an edge past the sweep: at least that wide
  double perteDb = 0;           // in the matching line at F
  bool calculateur = false;     // the calculator's own section
};

// What the options are worked out from.
struct TDemandeAdaptation {
  std::vector<TPointZ> balayage;  // F ± 5 %
  double frequenceMHz = 0;        // F, on the sweep
  TLigne sectionCalculateur;      // the calculator's cable, with the velocity typed in its window
  std::vector<TLigne> lignes;     // the lines for the sections and the series sections
  TLigne ligne50;                 // the 50 Ω line between the loop and a series section
};

// Regier's series section: from the 50 Ω line, θ2 of a line of `z1`, then θ1 of the 50 Ω line to
// the load. Of its two solutions, the shorter; none where that Z1 cannot match this load.
struct TSectionSerie {
  double theta1Deg, theta2Deg;
};
std::optional<TSectionSerie> SectionSerie(Complexe charge, double z0, double z1);

// The calculator's section first, then quarter-wave sections of each line, series sections,
// ideal transformers 1:1, 2:1, 4:1, 1:2 and 1:4, best SWR at F first, then the widest 2:1 band. A
// series section that cannot match is left out.
std::vector<TOptionAdaptation> OptionsAdaptation(const TDemandeAdaptation& demande);

// The line of each impedance in the catalogue that loses least at F.
std::vector<TLigne> MeilleureParImpedance(const std::vector<TLigne>& catalogue,
                                          double frequenceMHz);

// The loop's impedance at F on the sweep.
Complexe ZAuCentre(const std::vector<TPointZ>& balayage, double frequenceMHz);

// The loop's impedance at `frequenceMHz`, in a straight line between its neighbours on the sweep,
// or from the nearest end's two points beyond it.
Complexe ZInterpolee(const std::vector<TPointZ>& balayage, double frequenceMHz);

}  // namespace Ligne
