#pragma once

#include <variant>
#include <vector>

#include "ligne/Catalogue.h"
#include "ligne/Tos.h"

namespace Ligne {

// A length of line as it is cut.
struct TTroncon {
  TLigne ligne;
  double longueurM;
};

// The coax from the match to the shack.
struct TDescente {
  TLigne ligne;
  double longueurM;
  bool operator==(const TDescente&) const = default;
};

// An ideal transformer at the feed point: the load divided by `rapport` (n:1 in impedance), no
// loss, no reactance of its own.
struct TTransformateur {
  double rapport;
};

using TElement = std::variant<TTroncon, TTransformateur>;
// From the load toward the transmitter.
using TChaine = std::vector<TElement>;

// γ = α + jβ per metre: the matched loss, and β = 2πf / (c·Vf), with Z0 real.
Complexe Propagation(const TLigne& ligne, double frequenceMHz);

// A wavelength on the line at f, m.
double LongueurOndeM(const TLigne& ligne, double frequenceMHz);

// The impedance at the transmitter's end of the chain, its load at the other: the exact lossy
// line, Z0 (Z + Z0 tanh γl) / (Z0 + Z tanh γl), element after element.
Complexe ZEntree(Complexe charge, const TChaine& chaine, double frequenceMHz);

// The load that shows `zEntree` at the transmitter's end: the chain walked back.
Complexe ZCharge(Complexe zEntree, const TChaine& chaine, double frequenceMHz);

// The share of the power put in that the chain loses on its way to the load, in dB.
double PerteDb(Complexe charge, const TChaine& chaine, double frequenceMHz);

// A length of line put across a wire, its far end shorted or left open.
enum class TExtremite { Court, Ouvert };
struct TStub {
  TLigne ligne;
  TExtremite extremite = TExtremite::Court;
  double longueurM = 0;
  bool operator==(const TStub&) const = default;
};

// What the stub puts across the wire at f: Z0 tanh γl shorted, Z0 / tanh γl open.
Complexe ZStub(const TStub& stub, double frequenceMHz);

}  // namespace Ligne
