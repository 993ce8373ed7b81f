#pragma once

#include <utility>

#include "conception/Boucle.h"
#include "conception/Objectif.h"
#include "forme/Site.h"

// The lines the search walks through a site, each from s = 0 to s = 1.
namespace Conception {

enum class TSens {
  Mat,      // the highest point at the mast, from the flattest triangle to the sharpest
  Hauteur,  // one apex angle, the lowest point from the site's lowest up to the mast
  Angle,    // one lowest point, from the flattest triangle to the sharpest under the mast
};

struct TLigne {
  TSens sens;
  double fixe = 0;  // the apex angle held (Hauteur) or the lowest point held (Angle)
};

// Where the search for a goal starts: along the mast for far stations, who want the loop high;
// along the flattest triangle, from low to high, for near ones.
TLigne PremiereLigne(const Forme::TPlageSite& plage, TBut but);

// The position on the first line whose loop is the widest there (the flattest triangle): where the
// site's width, or the flattest angle, holds the search back.
double PlusLarge(TBut but);

TPosition PositionSur(const Forme::TPlageSite& plage, const TLigne& ligne, double s);

// The line across `ligne` through a position on it (lowest point against apex angle), and where
// the position lies on that line.
std::pair<TLigne, double> Traverse(const Forme::TPlageSite& plage, const TLigne& ligne,
                                   TPosition position);

}  // namespace Conception
