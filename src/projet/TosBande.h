#pragma once

#include <optional>
#include <vector>

#include "projet/Projet.h"

namespace Projet {

// The SWR the transmitter sees across the band the design serves, through the match and the
// feeder: on the loop to cut's wide sweep, over the band and half its width either side so that
// its edges show.
struct TPointTos {
  double frequenceMHz;
  double tos;
};
struct TTosBande {
  double debutMHz = 0, finMHz = 0;  // the span drawn
  double basMHz = 0, hautMHz = 0;   // the band's edges, within the sweep
  Etude::TBandeEtudiee bande;
  std::vector<TPointTos> points;
  TPointTos pire{};  // the worst within the edges
};

TTosBande TosSurBande(const TProjet& projet);

}  // namespace Projet
