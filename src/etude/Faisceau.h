#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ligne/Tos.h"
#include "nec/CalculsNec.h"
#include "nec/DeckNec.h"
#include "nec/ModeleNec.h"

// A beam of two loops judged at one elevation: forward is +y, where the reflector sends it.
namespace Etude {

inline constexpr double PHI_AVANT = 90;
inline constexpr double PHI_ARRIERE = 270;
// The rear a beam is judged over, centred behind it, and the front-to-back its band keeps.
inline constexpr double SECTEUR_ARRIERE_DEG = 120;
inline constexpr double AVANT_ARRIERE_BANDE_DB = 15;

struct TPointAvantArriere {
  double frequenceMHz;
  double avantArriereDb;
};

struct TFaisceauAnalyse {
  double elevationDeg = 0;
  double gainAvantDbi = 0;
  double avantArriereDb = 0;                  // against straight behind
  double arrierePireDb = 0;                   // against the strongest direction of the rear 120°
  std::vector<Nec::TPointCoupe> coupeAzimut;  // all round at that elevation, by φ
  std::vector<TPointAvantArriere> avantArriere;  // front-to-back over F ± 5 %
  // Around F, where front-to-back stays at 15 dB or more: an edge past the sweep is absent; the
  // whole is absent where F itself falls short.
  std::optional<Ligne::TBande> bandeAvantArriere;
};

// The requests: the azimuth cut at F every degree, then front and back over F ± 5 %.
std::vector<Nec::TCalculNec> CalculsFaisceau(double frequenceMHz, double elevationDeg);

// The figures from what nec2c gave for those requests, in its order.
TFaisceauAnalyse SyntheseFaisceau(double elevationDeg, std::span<const Nec::TPointDiagramme> azimut,
                                  std::span<const Nec::TPointDiagramme> avantArriere,
                                  double frequenceMHz);

// The run of the sweep around its middle point where `valeurs` stay at `seuil` or more, its
// edges interpolated; absent where the middle point falls short.
std::optional<Ligne::TBande> BandeAuDessus(std::span<const double> frequencesMHz,
                                           std::span<const double> valeurs, double seuil);

}  // namespace Etude
