#include "conception/Classement.h"

#include <algorithm>
#include <cmath>

namespace Conception {

std::vector<TCandidat> Classer(std::vector<TCandidat> candidats) {
  const auto parGain = [](const TCandidat& a, const TCandidat& b) {
    return a.mesure.gainDbi > b.mesure.gainDbi;
  };
  const auto parTos = [](const TCandidat& a, const TCandidat& b) {
    const auto palier = [](const TCandidat& c) {
      return std::floor((c.mesure.tos - 1) / PALIER_TOS + 1e-9);
    };
    if (palier(a) != palier(b)) {
      return palier(a) < palier(b);
    }
    return a.mesure.gainDbi > b.mesure.gainDbi;
  };
  std::stable_sort(candidats.begin(), candidats.end(), parGain);
  for (auto debut = candidats.begin(); debut != candidats.end();) {
    const double plancher = debut->mesure.gainDbi - ECART_GAIN_EGAL_DB - 1e-9;
    const auto fin = std::find_if(debut, candidats.end(), [plancher](const TCandidat& c) {
      return c.mesure.gainDbi < plancher;
    });
    std::stable_sort(debut, fin, parTos);
    debut = fin;
  }
  return candidats;
}

}  // namespace Conception
