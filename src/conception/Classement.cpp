#include "conception/Classement.h"

#include <algorithm>

namespace Conception {

namespace {

void ClasserParGain(std::vector<TCandidat>::iterator debut, std::vector<TCandidat>::iterator fin) {
  std::stable_sort(debut, fin, [](const TCandidat& a, const TCandidat& b) {
    return a.mesure.gainDbi > b.mesure.gainDbi;
  });
  while (debut != fin) {
    const double plancher = debut->mesure.gainDbi - ECART_GAIN_EGAL_DB - 1e-9;
    const auto groupe = std::find_if(
        debut, fin, [plancher](const TCandidat& c) { return c.mesure.gainDbi < plancher; });
    std::stable_sort(debut, groupe, [](const TCandidat& a, const TCandidat& b) {
      return a.mesure.largeurTos2KHz > b.mesure.largeurTos2KHz;
    });
    debut = groupe;
  }
}

}  // namespace

std::vector<TCandidat> Classer(std::vector<TCandidat> candidats) {
  const auto sansBande = std::stable_partition(
      candidats.begin(), candidats.end(), [](const TCandidat& c) { return c.mesure.Satisfait(); });
  ClasserParGain(candidats.begin(), sansBande);
  ClasserParGain(sansBande, candidats.end());
  return candidats;
}

}  // namespace Conception
