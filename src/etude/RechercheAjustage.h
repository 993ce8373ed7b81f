#pragma once

#include <complex>
#include <optional>
#include <vector>

#include <QString>

#include "nec/ExecuteurNec.h"
#include "nec/ModeleNec.h"

namespace Etude {

// The trimmed loop: the perimeter tried last, with its own figures at F.
struct TAjustage {
  double perimetreM;
  // The side of a loop whose three sides are one length; NaN for the other shapes, whose
  // horizontal and slanted sides are their triangle's.
  double coteM;
  std::complex<double> z;  // at F, at the feed of the trimmed loop
  double tos;              // at 50 Ω through the section
  // How fast X moves at F per unit of relative change of the perimeter, from the last two tries:
  // per unit of f / F too, a loop k times longer being at f what the shorter is at k·f.
  double penteXOhm = 0;
};

// The perimeter that resonates at F, by secant steps on X at F. Every perimeter is cut into the
// segments of the loop of the formulas, so that X does not jump from one try to the next. Done
// once |X| is within a share of R (1 % unless told) at the last perimeter tried; that perimeter's
// figures are the answer. Given up, with no figure, after a few tries.
class TRechercheAjustage {
 public:
  // Starts from the loop of the model and its impedance at the target frequency (F, unless
  // another is given); a resonance known from a sweep scales the first guess (a loop resonates
  // about where its perimeter is one wavelength).
  TRechercheAjustage(const Nec::TModeleBoucle& modele, std::complex<double> zCible,
                     std::optional<double> resonanceMHz,
                     std::optional<double> frequenceCibleMHz = std::nullopt,
                     double toleranceX = TOLERANCE_X);
  double FrequenceCibleMHz() const { return FFrequenceMHz; }

  // The perimeter to try next; absent once the search has ended.
  std::optional<double> Essai() const { return FEssai; }
  void Recevoir(std::complex<double> zF);

  bool Finie() const { return !FEssai; }
  const std::optional<TAjustage>& Resultat() const { return FResultat; }

  static constexpr double TOLERANCE_X = 0.01;  // of R
  static constexpr int ESSAIS_MAX = 8;

 private:
  Nec::TModeleBoucle FModele;
  double FFrequenceMHz;
  double FToleranceX;
  std::vector<std::pair<double, std::complex<double>>> FEssais;  // perimeter, Z at F
  std::optional<double> FEssai;
  std::optional<TAjustage> FResultat;
};

// By its two heights the trimmed loop keeps its mast, and its apex angle follows the wire cut. A
// builder hangs it on the supports they named: a trimmed loop that would hang there outside the
// angles the model answers for is refused with the heights that fit, the other bands' own
// sentence, rather than moved off the mast or given a length the other bands then refuse.
std::optional<QString> RefusFormeAjustee(const Nec::TModeleBoucle& modele,
                                         const std::optional<TAjustage>& ajustage);

// The trim gave up: no length tried resonates at F.
Nec::TErreurNec ErreurSansResonance(double frequenceMHz);

}  // namespace Etude
