#include "mesure/RechercheResonance.h"

#include <cmath>

#include "nec/CalculsNec.h"

namespace Mesure {

TRechercheResonance::TRechercheResonance(double frequenceMHz, std::complex<double> z)
    : FDepart(frequenceMHz) {
  FEssai = frequenceMHz;
  Recevoir(z);
}

void TRechercheResonance::Recevoir(std::complex<double> z) {
  if (!FEssai) {
    return;
  }
  FEssais.push_back({*FEssai, z});
  FEssai.reset();
  if (!std::isfinite(z.real()) || !std::isfinite(z.imag()) || !(z.real() > 0)) {
    return;
  }
  if (std::abs(z.imag()) <= TOLERANCE_X * z.real()) {
    FResultat = FEssais.back().first;
    return;
  }
  if (int(FEssais.size()) < ESSAIS_MAX) {
    Suivant();
  }
}

// Secant steps while X rises with the frequency, as it does through the loop's resonance; a fixed
// step toward it otherwise (below resonance X < 0: higher).
void TRechercheResonance::Suivant() {
  const auto& [f1, z1] = FEssais.back();
  const double fixe = f1 * (1 + (z1.imag() < 0 ? PAS_INITIAL : -PAS_INITIAL));
  double suivant = fixe;
  if (FEssais.size() >= 2) {
    const auto& [f0, z0] = FEssais[FEssais.size() - 2];
    const double pente = (z1.imag() - z0.imag()) / (f1 - f0);
    if (pente > 0) {
      suivant = f1 + Nec::PasSecante(f0, z0.imag(), f1, z1.imag());
    }
  }
  if (std::isfinite(suivant) && std::abs(suivant / FDepart - 1) <= ECART_MAX) {
    FEssai = suivant;
  }
}

}  // namespace Mesure
