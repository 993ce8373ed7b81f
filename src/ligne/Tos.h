#pragma once

#include <complex>
#include <optional>
#include <span>

// The figures of a line and of the SWR, shared by the matching section, the feeder and the
// solver's sweep.
namespace Ligne {

using Complexe = std::complex<double>;

inline constexpr double Z_LIGNE_STUB = 75;  // Ω, the calculator's matching section
inline constexpr double Z_EMETTEUR = 50;    // Ω
// The SWR a transmitter takes without a tuner, and what a shack's tuner usually matches.
inline constexpr double TOS_SANS_COUPLEUR = 2;
inline constexpr double TOS_COUPLEUR_MAX = 10;

// The load seen through an ideal lossless line of impedance `z0` whose electrical length is a
// quarter wave at `frequenceQuartOndeMHz`, at `frequenceMHz`.
Complexe ZATraversLigne(Complexe charge, double z0, double frequenceMHz,
                        double frequenceQuartOndeMHz);

// Standing wave ratio of a load on a line of impedance `z0`; infinite where nothing is absorbed.
double TOS(Complexe z, double z0 = Z_EMETTEUR);

// Edges of the run of frequencies around the lowest SWR where the SWR stays under `seuil`,
// interpolated; an edge that lies past the sweep is absent. Absent as a whole where the SWR never
// goes under `seuil`.
struct TBande {
  std::optional<double> basMHz, hautMHz;
};
std::optional<TBande> BandeSousSeuil(std::span<const double> frequencesMHz,
                                     std::span<const double> tos, double seuil);

}  // namespace Ligne
