#pragma once

#include <complex>
#include <optional>
#include <vector>

namespace Mesure {

// The frequency where X at the feed crosses zero going up, by secant steps on X from a first
// guess: where a loop of another length resonates is only known once its model has run (its
// offset from the formulas grows from 1 % on 80 m to 9 % on 2 m). Done once |X| is within 1 % of
// R, close enough to centre a sweep on; given up after a few tries, or beyond 30 % of the guess.
class TRechercheResonance {
 public:
  TRechercheResonance(double frequenceMHz, std::complex<double> z);

  // The frequency to try next; absent once the search has ended.
  std::optional<double> Essai() const { return FEssai; }
  void Recevoir(std::complex<double> z);
  const std::optional<double>& Resultat() const { return FResultat; }
  double Depart() const { return FDepart; }

  static constexpr double TOLERANCE_X = 0.01;  // of R
  static constexpr int ESSAIS_MAX = 10;
  static constexpr double ECART_MAX = 0.3;  // of the first guess, either way
  static constexpr double PAS_INITIAL = 0.03;

 private:
  void Suivant();

  double FDepart;
  std::vector<std::pair<double, std::complex<double>>> FEssais;  // frequency, Z
  std::optional<double> FEssai;
  std::optional<double> FResultat;
};

}  // namespace Mesure
