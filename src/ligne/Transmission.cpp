#include "ligne/Transmission.h"

#include <cmath>
#include <numbers>

#include "calc/Constantes.h"

namespace Ligne {

namespace {

constexpr double DB_PAR_NEPER = 20 / std::numbers::ln10;

// [V1; I1] = M [V2; I2]: the input's voltage and current from the output's.
struct TQuadripole {
  Complexe a, b, c, d;
};

TQuadripole Quadripole(const TElement& element, double frequenceMHz) {
  if (const auto* t = std::get_if<TTransformateur>(&element)) {
    const double r = std::sqrt(t->rapport);
    return {1 / r, 0, 0, r};
  }
  const TTroncon& troncon = std::get<TTroncon>(element);
  const Complexe gl = Propagation(troncon.ligne, frequenceMHz) * troncon.longueurM;
  const double z0 = troncon.ligne.z0Ohm;
  return {std::cosh(gl), z0 * std::sinh(gl), std::sinh(gl) / z0, std::cosh(gl)};
}

struct TTension {
  Complexe v, i;
};

TTension Appliquer(const TQuadripole& m, TTension sortie) {
  return {m.a * sortie.v + m.b * sortie.i, m.c * sortie.v + m.d * sortie.i};
}

double Puissance(TTension t) {
  return (t.v * std::conj(t.i)).real() / 2;
}

}  // namespace

Complexe Propagation(const TLigne& ligne, double frequenceMHz) {
  const double alpha = ligne.PerteDb100m(frequenceMHz) / 100 / DB_PAR_NEPER;
  return {alpha, 2 * std::numbers::pi / LongueurOndeM(ligne, frequenceMHz)};
}

double LongueurOndeM(const TLigne& ligne, double frequenceMHz) {
  return Noyau::C_LUMIERE * ligne.velocite / frequenceMHz;
}

Complexe ZEntree(Complexe charge, const TChaine& chaine, double frequenceMHz) {
  TTension t{charge, 1};
  for (const TElement& element : chaine) {
    t = Appliquer(Quadripole(element, frequenceMHz), t);
  }
  return t.v / t.i;
}

Complexe ZCharge(Complexe zEntree, const TChaine& chaine, double frequenceMHz) {
  TTension t{zEntree, 1};
  for (auto it = chaine.rbegin(); it != chaine.rend(); ++it) {
    // Each element's inverse: its determinant is one.
    const TQuadripole m = Quadripole(*it, frequenceMHz);
    t = Appliquer({m.d, -m.b, -m.c, m.a}, t);
  }
  return t.v / t.i;
}

double PerteDb(Complexe charge, const TChaine& chaine, double frequenceMHz) {
  const TTension sortie{charge, 1};
  TTension t = sortie;
  for (const TElement& element : chaine) {
    t = Appliquer(Quadripole(element, frequenceMHz), t);
  }
  return 10 * std::log10(Puissance(t) / Puissance(sortie));
}

Complexe ZStub(const TStub& stub, double frequenceMHz) {
  const Complexe t = std::tanh(Propagation(stub.ligne, frequenceMHz) * stub.longueurM);
  return stub.extremite == TExtremite::Court ? stub.ligne.z0Ohm * t : stub.ligne.z0Ohm / t;
}

}  // namespace Ligne
