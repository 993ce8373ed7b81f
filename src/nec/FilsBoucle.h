#pragma once

#include <optional>
#include <vector>

#include "forme/Triangle.h"
#include "nec/ModeleNec.h"

namespace Nec {

// One straight wire of the deck, from `debut` to `fin` in the plane y = 0.
struct TFilNec {
  Forme::TPoint debut, fin;
  int segments;
};

// The loop as the solver sees it: its wires (tag = index + 1) and the segment the source feeds.
// The wires go round from the left end of the horizontal side: along it, up the right side, down
// the left. Each side is cut into segments of its own length (as many of the equilateral side's
// length as it holds, odd), finer where the current turns or is fed, so that the model with every
// segment cut in three moves R by under 1 % and the trimmed perimeter by under 0.1 %:
// - NEC-2 puts a source at a segment's centre, never on a junction: a corner or the apex is fed
//   through a short wire across it, a sixteenth of a segment long, in three segments, the source
//   on the middle one; the sides start where it ends, their segments growing by a third each from
//   its own up to the side's; the triangle is drawn that much larger so that the wire keeps the
//   loop's length;
// - the quarter-wave point, and the middle of a side on any loop but the calculator's own
//   equilateral apex up (whose deck stays the one it always was), carry the source on the middle
//   one of three segments a third of the side's, graded likewise;
// - a corner sharper than 50° that is not fed starts with segments of an eighth, a quarter and a
//   half of the side's on both sides.
struct TFilsBoucle {
  std::vector<TFilNec> fils;
  int tagAlimente;
  int segmentAlimente;
};

// `segmentsParCote`: the count a side of the loop of the formulas gets.
TFilsBoucle FilsBoucle(const TModeleBoucle& modele, int segmentsParCote);

// The structure's wires: the driven loop's, and a beam's reflector's, drawn in the plane y = 0
// like any loop's; the deck puts it d behind.
struct TFilsStructure {
  TFilsBoucle alimentee;
  std::optional<TFilsBoucle> reflecteur;
};
TFilsStructure FilsStructure(const TModeleBoucle& modele, int segmentsParCote);

// How far from the corner of the horizontal side a feed there joins the two sides.
double RetraitCoin(const TModeleBoucle& modele, int segmentsParCote);

int NombreSegments(const TFilsBoucle& fils);
int NombreSegments(const TFilsStructure& fils);

// The shortest segment of the loop, in metres.
double SegmentLePlusCourt(const TFilsBoucle& fils);

// The closest the centre of a segment comes to a segment it does not touch, in metres.
double EcartMinimal(const TFilsBoucle& fils);

}  // namespace Nec
