#pragma once

#include <complex>
#include <optional>
#include <span>
#include <vector>

#include "nec/LectureNec.h"

namespace Nec {

inline constexpr double Z_LIGNE_STUB = 75;  // Ω, the matching section
inline constexpr double Z_EMETTEUR = 50;    // Ω

// The load seen through an ideal lossless line of impedance `z0` whose electrical length is a
// quarter wave at `frequenceQuartOndeMHz`, at `frequenceMHz`.
std::complex<double> ZATraversLigne(std::complex<double> charge, double z0, double frequenceMHz,
                                    double frequenceQuartOndeMHz);

// Standing wave ratio of a load on a line of impedance `z0`; infinite where nothing is absorbed.
double TOS(std::complex<double> z, double z0 = Z_EMETTEUR);

// Where X crosses zero going up, nearest `frequenceMHz`, interpolated: the frequency and R there.
struct TResonance {
  double frequenceMHz;
  double resistance;
};
std::optional<TResonance> Resonance(std::span<const TPointImpedance> balayage, double frequenceMHz);

// Edges of the run of frequencies around the lowest SWR where the SWR stays under `seuil`,
// interpolated; an edge that lies past the sweep is absent. Absent as a whole where the SWR never
// goes under `seuil`.
struct TBande {
  std::optional<double> basMHz, hautMHz;
};
std::optional<TBande> BandeSousSeuil(std::span<const double> frequencesMHz,
                                     std::span<const double> tos, double seuil);

// A cut of the pattern: gains in dBi by angle in degrees, angles increasing.
struct TPointCoupe {
  double angle;
  double gainDbi;
};

// The −3 dB width of the lobe that holds `angleMax`, on a cut that closes on itself (`circulaire`,
// 360°) or not. Absent where the gain does not fall by 3 dB on both sides.
std::optional<double> Ouverture(std::span<const TPointCoupe> coupe, double angleMax,
                                bool circulaire);

// The secant step toward X = 0 from two perimeters and their reactances at F.
double PasSecante(double p0, double x0, double p1, double x1);

}  // namespace Nec
