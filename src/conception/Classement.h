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

// Two loops this close in gain are as good as each other: the easier match goes first.
inline constexpr double ECART_GAIN_EGAL_DB = 0.2;

// SWR in one tenth (1.00 to 1.09, 1.10 to 1.19…) are the same to a transmitter: the stronger loop
// goes first.
inline constexpr double PALIER_TOS = 0.1;

// Best gain first. Those within 0.2 dB of the best not yet placed go together, by SWR through
// their best match in tenths, then by gain: a chain of small steps does not carry a weaker loop up
// past a stronger one.
std::vector<TCandidat> Classer(std::vector<TCandidat> candidats);

}  // namespace Conception
