#pragma once

#include <vector>

#include "conception/Boucle.h"
#include "forme/Site.h"

namespace Conception {

// A loop proposed: the best the search found for its orientation and feed, and the site's limits
// it touches.
struct TCandidat {
  TBoucle boucle;
  TMesure mesure;
  std::vector<Forme::TLimite> limites;
};

// Two loops this close in gain are as good as each other: the wider band goes first.
inline constexpr double ECART_GAIN_EGAL_DB = 0.3;

// The loops that give all the goal asks first (the band, a beam's front-to-back), then those
// that do not; each by gain. Those within 0.3 dB
// of the best not yet placed go together, by their 2:1 band, widest first: a chain of small steps
// does not carry a weaker loop up past a stronger one.
std::vector<TCandidat> Classer(std::vector<TCandidat> candidats);

}  // namespace Conception
