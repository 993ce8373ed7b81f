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

// Two identical quarter waves side by side (« double ») are one line of half their impedance; a
// direct feed takes the feeder straight to the loop.
enum class TTypeAdaptation { QuartOnde, Serie, Transformateur, QuartOndeDouble, Directe };

// The band the builder works and the SWR the transmitter must see at most across it: 2 without a
// tuner, the tuner's range with one.
struct TBandeTravail {
  double basMHz = 0, hautMHz = 0;
  double tosMax = TOS_SANS_COUPLEUR;
  bool operator==(const TBandeTravail&) const = default;
};

// The worst SWR at the end of a chain across a band, and where it falls.
struct TPireBande {
  double tos;
  double frequenceMHz;
};

// One way to bring the loop to 50 Ω, and what it gives.
struct TOptionAdaptation {
  TTypeAdaptation type;
  QString nom;  // as the table shows it
  QString code;  // « quart:RG-11 », « double:RG-11 », « serie:RG-62 », « transformateur:1:4 »
  std::optional<TLigne> ligne;     // the section's line, one of a pair; none for a transformer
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
  // At the transmitter, through the match and the feeder, across the band worked.
  TPireBande pireBande{};
  bool couvreBande = false;  // within the band's SWR everywhere
};

// What the options are worked out from.
struct TDemandeAdaptation {
  std::vector<TPointZ> balayage;  // wide enough to find a wide 2:1 band's edges
  double frequenceMHz = 0;        // F, on the sweep
  TLigne sectionCalculateur;      // the calculator's cable, with the velocity typed in its window
  std::vector<TLigne> lignes;     // the lines for the sections and the series sections
  TLigne ligne50;                 // the 50 Ω line between the loop and a series section
  std::optional<TDescente> descente;
  std::optional<TBandeTravail> bande;  // none: F alone
};

// The match, then the feeder when there is one: from the loop to the transmitter.
TChaine ChaineJusquAuPoste(const TOptionAdaptation& adaptation,
                           const std::optional<TDescente>& descente);

// A loop of R at resonance whose X moves by `penteXOhm` per unit of f / F, through a lossless match
// that brings R to 50 Ω: its SWR at the band's edge farthest from F. The loop's own Q, which sets
// how wide a band any simple match gives it.
double TosAdapteAuBord(double r, double penteXOhm, double frequenceMHz, const TBandeTravail& bande);

// At both edges and at every point of the sweep between them.
TPireBande PireSurBande(const std::vector<TPointZ>& balayage, const TChaine& chaine, double basMHz,
                        double hautMHz);

// Regier's series section: from the 50 Ω line, θ2 of a line of `z1`, then θ1 of the 50 Ω line to
// the load. Of its two solutions, the shorter; none where that Z1 cannot match this load.
struct TSectionSerie {
  double theta1Deg, theta2Deg;
};
std::optional<TSectionSerie> SectionSerie(Complexe charge, double z0, double z1);

// The calculator's section first, then direct feed, ideal transformers 2:1, 4:1, 1:2 and 1:4,
// quarter-wave sections of each line alone and in pairs, and series sections; a series section
// that cannot match is left out. Ranked by the worst SWR across the band, then at F: options
// within 0.05 of the best left go together, the simplest first (direct, a transformer, one
// section, two).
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
