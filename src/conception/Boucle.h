#pragma once

#include <any>
#include <cmath>
#include <functional>
#include <variant>

#include <QString>

#include "forme/Site.h"
#include "forme/Triangle.h"

namespace Conception {

// Where a triangle stands in a site: its apex angle and its lowest point.
struct TPosition {
  double angleDeg;
  double hauteurBasseM;
};

// One loop the search asks about: its orientation, its feed and its triangle at the perimeter
// searched. The two heights are to the millimetre, the apex angle follows from them: the loop
// trimmed to resonate keeps its heights.
struct TBoucle {
  Forme::TSommet sommet;
  Forme::TAlimentation alimentation;
  double angleSommetDeg;
  double hauteurBasseM, hauteurHauteM;
  bool operator==(const TBoucle&) const = default;
};

// The loop at a position, its heights rounded to the millimetre without leaving the site.
TBoucle BouclePour(const Forme::TPlageSite& plage, Forme::TSommet sommet,
                   Forme::TAlimentation alimentation, TPosition position);

Forme::TTriangle TriangleBoucle(const TBoucle& boucle, double perimetreM);

// What the caller's analysis says of one loop: its gain toward the goal, and the band. A loop
// covers the band where the worst SWR at the transmitter across it, through its best match, is
// within what the band asks.
struct TMesure {
  double gainDbi;             // total gain at the goal's elevation
  double tosBande = 1;        // worst across the band
  double tosBandeMax = 2;     // what the band asks: 2, or a tuner's range
  double largeurTos2KHz = 0;  // its 2:1 band, the wider the better
  std::any donnees;           // whatever the caller wants back with the candidate
  // A beam's front-to-back at the goal's elevation, and what the goal asks of it.
  double avantArriereDb = INFINITY;
  double avantArriereMinDb = 0;
  bool CouvreBande() const { return tosBande <= tosBandeMax; }
  // All the goal asks besides the gain.
  bool Satisfait() const { return CouvreBande() && avantArriereDb >= avantArriereMinDb; }
};

// What the search weighs a loop by: its gain, less what it misses. A loop that misses the band
// loses 30 dB for each doubling of its SWR past what the band asks, 4 dB a tenth past it: more than
// the gain a loop wins across a site, so that the search walks to the band's edge, and without a
// step there, so that its parabolas find that edge. A beam loses 3 dB for each dB of front-to-back
// it lacks, so that it trades no more than a dB of gain for it. A loop without figures is never
// the best.
double Valeur(const TMesure& mesure);

// The figures, or why the loop has none.
using TResultatBoucle = std::variant<TMesure, QString>;
using TEvaluateur = std::function<TResultatBoucle(const TBoucle&)>;

}  // namespace Conception
