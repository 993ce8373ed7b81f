#pragma once

#include <span>
#include <vector>

#include <QString>

#include "nec/FilsBoucle.h"
#include "nec/ModeleNec.h"

namespace Nec {

// Frequencies from `debutMHz`, `nombre` of them, `pasMHz` apart.
struct TFrequences {
  double debutMHz = 0;
  double pasMHz = 0;
  int nombre = 1;
};

// Gains over a grid of directions: θ from the zenith, φ from the x axis, in degrees.
struct TGrilleDiagramme {
  double thetaDebut = 0;
  int nombreTheta = 0;
  double pasTheta = 0;
  double phiDebut = 0;
  int nombrePhi = 0;
  double pasPhi = 0;
};

// One request of a deck: the input impedance at each frequency, and the patterns when asked.
struct TCalculNec {
  TFrequences frequences;
  std::vector<TGrilleDiagramme> diagrammes;
};

// The NEC-2 input deck of the loop for these requests, in the card formats every NEC-2 program
// reads: comments, the loop's wires, ground, copper loading, a voltage source at the feed segment.
QString EcrireDeck(const TModeleBoucle& modele, int segmentsParCote,
                   std::span<const TCalculNec> calculs);
// The same on wires of the caller's: the loop cut finer, to see how far the model has converged.
// A beam's reflector stands d behind; a stub is a fixed load at each frequency, which every NEC-2
// program reads.
QString EcrireDeck(const TModeleBoucle& modele, const TFilsStructure& structure,
                   std::span<const TCalculNec> calculs);

}  // namespace Nec
