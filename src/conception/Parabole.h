#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "conception/Boucle.h"

// The search along one line: from the gains known at a few points s of [0, 1], where the best of
// the line should be, by the parabola through the best point and its neighbours.
namespace Conception {

struct TPointLigne {
  double s;
  double gainDbi;  // −∞ for a loop without figures
};

struct TProchain {
  double s;
  double gainPrevuDbi;
};

// The point worth evaluating next, or nothing when the parabola promises less than a fraction of
// `toleranceDb` over the best point known (a quarter between two points, half at an end of the
// line), or bends the wrong way.
inline bool ParGain(const TPointLigne& a, const TPointLigne& b) {
  return a.gainDbi < b.gainDbi;
}

std::optional<TProchain> ProchainSurLigne(std::vector<TPointLigne> points, double toleranceDb);

// Where the best point gives all the goal asks and a stronger neighbour on the line does not, the
// edge lies between them, and with it the best point that does: the middle of the two. A parabola
// cannot see that edge. `mesure`: the figures at s, or none.
std::optional<double> MilieuVersLeBord(std::vector<TPointLigne> points,
                                       const std::function<const TMesure*(double)>& mesure);

}  // namespace Conception
