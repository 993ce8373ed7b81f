#include "conception/Parabole.h"

#include <algorithm>
#include <cmath>

namespace Conception {

std::optional<TProchain> ProchainSurLigne(std::vector<TPointLigne> points, double toleranceDb) {
  // Plain algorithms: the fuzzing build's clang does not take libstdc++'s ranges.
  std::sort(points.begin(), points.end(),
            [](const TPointLigne& a, const TPointLigne& b) { return a.s < b.s; });
  points.erase(std::unique(points.begin(), points.end(),
                           [](const TPointLigne& a, const TPointLigne& b) { return a.s == b.s; }),
               points.end());
  if (points.size() < 3) {
    return std::nullopt;
  }
  const auto meilleur = std::max_element(points.begin(), points.end(), ParGain);
  const auto rang =
      std::clamp<std::ptrdiff_t>(meilleur - points.begin(), 1, std::ssize(points) - 2);
  const TPointLigne &a = points[rang - 1], &b = points[rang], &c = points[rang + 1];
  if (!std::isfinite(a.gainDbi) || !std::isfinite(b.gainDbi) || !std::isfinite(c.gainDbi)) {
    return std::nullopt;
  }
  // The parabola through a, b, c, as g(s) = g(b) + p (s − s_b) + q (s − s_b)².
  const double pente1 = (b.gainDbi - a.gainDbi) / (b.s - a.s);
  const double pente2 = (c.gainDbi - b.gainDbi) / (c.s - b.s);
  const double q = (pente2 - pente1) / (c.s - a.s);
  if (q >= 0) {
    return std::nullopt;
  }
  const double p = pente1 + q * (b.s - a.s);
  const double s = std::clamp(b.s - p / (2 * q), a.s, c.s);
  const double prevu = b.gainDbi + p * (s - b.s) + q * (s - b.s) * (s - b.s);
  const bool entreDeux = meilleur != points.begin() && meilleur != points.end() - 1;
  if (prevu - meilleur->gainDbi <= toleranceDb * (entreDeux ? 0.25 : 0.5)) {
    return std::nullopt;
  }
  return TProchain{s, prevu};
}

std::optional<double> MilieuVersLeBord(std::vector<TPointLigne> points,
                                       const std::function<const TMesure*(double)>& mesure) {
  std::sort(points.begin(), points.end(),
            [](const TPointLigne& a, const TPointLigne& b) { return a.s < b.s; });
  const auto meilleur = std::max_element(points.begin(), points.end(), ParGain);
  const TMesure* m = mesure(meilleur->s);
  if (!m || !m->Satisfait()) {
    return std::nullopt;
  }
  std::optional<double> bord;
  double gainVoisin = m->gainDbi;
  for (const auto voisin : {std::prev(meilleur), std::next(meilleur)}) {
    if (voisin < points.begin() || voisin >= points.end()) {
      continue;
    }
    const TMesure* v = mesure(voisin->s);
    if (v && !v->Satisfait() && v->gainDbi > gainVoisin) {
      gainVoisin = v->gainDbi;
      bord = (meilleur->s + voisin->s) / 2;
    }
  }
  return bord;
}

}  // namespace Conception
