#pragma once

#include <optional>
#include <span>
#include <vector>

#include "nec/CalculsNec.h"
#include "nec/DeckNec.h"
#include "nec/ModeleNec.h"

namespace Etude {

// The pattern in three requests, each from what the one before found: a coarse grid whose
// elevation step follows the loop's height in wavelengths (the lobes of a high loop are narrow),
// fine grids around its best lobes, then the two cuts through the maximum for the charts and the
// −3 dB widths. The loop lies in the plane y = 0, so the grids cover φ from 0° to 180° only; a
// beam's go all round.
Nec::TGrilleDiagramme GrilleGrossiere(const Nec::TModeleBoucle& modele);
std::vector<Nec::TGrilleDiagramme> GrillesFines(const Nec::TModeleBoucle& modele,
                                                std::span<const Nec::TPointDiagramme> grossier);

// The direction of the highest gain: where NEC's two decimals make several tie, the one in the
// middle of them, whatever order they came in.
Nec::TPointDiagramme Maximum(std::span<const Nec::TPointDiagramme> points);

// Horizontal: all around at the elevation of the maximum. Vertical: the great circle through
// the maximum and the zenith, over the upper half-space only above a ground.
struct TGrillesCoupes {
  Nec::TGrilleDiagramme horizontale, verticale;
};
TGrillesCoupes GrillesCoupes(const Nec::TModeleBoucle& modele, const Nec::TPointDiagramme& maximum);

// What a site search looks for: the gain at an elevation above the horizon, broadside to the loop
// (90°: straight up).
struct TVisee {
  double elevationDeg;
};

// The loop lies in the plane y = 0: broadside is φ = 90°. The one direction of the goal, and the
// elevation cut there from the zenith to the horizon, every degree.
Nec::TGrilleDiagramme GrilleVisee(const TVisee& visee);
Nec::TGrilleDiagramme GrilleTravers();

// What the window draws and the texts say of the pattern.
struct TSyntheseDiagramme {
  Nec::TPointDiagramme maximum{};
  std::vector<Nec::TPointCoupe> coupeHorizontale;  // by azimuth φ
  std::vector<Nec::TPointCoupe> coupeVerticale;    // θ toward the maximum, −θ on the other side
  std::optional<double> ouvertureH, ouvertureV;
};
TSyntheseDiagramme SyntheseDiagramme(const Nec::TModeleBoucle& modele,
                                     std::span<const Nec::TPointDiagramme> grilles,
                                     std::span<const Nec::TPointDiagramme> horizontale,
                                     std::span<const Nec::TPointDiagramme> verticale);

}  // namespace Etude
