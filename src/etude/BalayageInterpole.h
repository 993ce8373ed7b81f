#pragma once

#include <complex>
#include <map>
#include <optional>
#include <vector>

#include "nec/DeckNec.h"
#include "nec/LectureNec.h"

namespace Etude {

// Z(f) of a loop around its first resonance as a ratio of two polynomials of degree `degre` in
// the normalised frequency, fitted to solver points.
class TFonctionRationnelle {
 public:
  // Least squares on the relative error (interpolation where there are exactly 2·degre + 1
  // points); absent where the points do not pin it down or a pole falls inside the sweep.
  static std::optional<TFonctionRationnelle> Ajuster(
      const std::vector<Nec::TPointImpedance>& points, const Nec::TFrequences& grille, int degre);
  std::complex<double> operator()(double frequenceMHz) const;

 private:
  double FCentre = 0, FDemiLargeur = 1;
  std::vector<std::complex<double>> FNumerateur, FDenominateur;  // by increasing power
};

// The 101 points of the sweep from a handful of solver runs: a fit is accepted once it foretells
// solver points it was not given; otherwise a few more points go in where two fits disagree, and
// after a few rounds every point is computed. The frequencies are those of the deck's sweep.
class TBalayageInterpole {
 public:
  explicit TBalayageInterpole(const Nec::TFrequences& grille);

  // The grid indices to compute next; empty once the sweep is known.
  const std::vector<int>& Demandes() const { return FDemandes; }
  void Recevoir(int indice, std::complex<double> z);
  // Once every asked point is in: the next indices to ask for, or none when it is finished.
  void Avancer();

  bool Fini() const { return FDemandes.empty(); }
  // Every point computed by the solver: the fit did not converge.
  bool Complet() const { return !FFonction; }
  int CalculsSolveur() const { return int(FCalcules.size()); }
  std::vector<Nec::TPointImpedance> Balayage() const;
  double Frequence(int indice) const;

 private:
  std::vector<Nec::TPointImpedance> Points(bool avecTemoins) const;
  void DemanderTout();

  Nec::TFrequences FGrille;
  std::map<int, std::complex<double>> FCalcules;
  std::vector<int> FTemoins;  // computed, held out of the fit that is being checked
  std::vector<int> FDemandes;
  std::optional<TFonctionRationnelle> FFonction;
  int FTours = 0;
};

}  // namespace Etude
