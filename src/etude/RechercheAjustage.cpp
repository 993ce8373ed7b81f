#include "etude/RechercheAjustage.h"

#include <cmath>

#include "calc/NombresRegionaux.h"
#include "nec/CalculsNec.h"

using namespace Qt::StringLiterals;

namespace Etude {

TRechercheAjustage::TRechercheAjustage(const Nec::TModeleBoucle& modele,
                                       std::complex<double> zCible,
                                       std::optional<double> resonanceMHz,
                                       std::optional<double> frequenceCibleMHz, double toleranceX)
    : FModele(modele),
      FFrequenceMHz(frequenceCibleMHz.value_or(modele.frequenceMHz)),
      FToleranceX(toleranceX) {
  const double p0 = modele.perimetreM;
  FEssais.push_back({p0, zCible});
  // Below resonance X < 0: a longer loop resonates lower.
  const double rapport =
      resonanceMHz ? *resonanceMHz / FFrequenceMHz : (zCible.imag() < 0 ? 1.02 : 0.98);
  FEssai = p0 * rapport;
}

void TRechercheAjustage::Recevoir(std::complex<double> zF) {
  if (!FEssai) {
    return;
  }
  const double p1 = *FEssai;
  FEssais.push_back({p1, zF});
  FEssai.reset();
  if (!std::isfinite(zF.real()) || !std::isfinite(zF.imag()) || !(zF.real() > 0)) {
    return;
  }
  const auto& [p0, z0] = FEssais[FEssais.size() - 2];
  if (std::abs(zF.imag()) <= FToleranceX * zF.real()) {
    const double f0 = FFrequenceMHz;
    FResultat = TAjustage{p1, Nec::CoteUnique(FModele, p1), zF,
                          Ligne::TOS(Ligne::ZATraversLigne(zF, Ligne::Z_LIGNE_STUB, f0, f0)),
                          p1 != p0 ? (zF.imag() - z0.imag()) / (p1 - p0) * p1 : NAN};
    return;
  }
  if (int(FEssais.size()) > ESSAIS_MAX) {
    return;
  }
  const double suivant = p1 + Nec::PasSecante(p0, z0.imag(), p1, zF.imag());
  if (std::isfinite(suivant) && suivant > 0) {
    FEssai = suivant;
  }
}

std::optional<QString> RefusFormeAjustee(const Nec::TModeleBoucle& modele,
                                         const std::optional<TAjustage>& ajustage) {
  if (!ajustage) {
    return std::nullopt;
  }
  const auto refus = Forme::RefusForme(modele.forme, ajustage->perimetreM, modele.hauteurM);
  if (!refus) {
    return std::nullopt;
  }
  const Noyau::TFormateur f{u'.'};
  return u"Pour résonner à %1 MHz, la boucle se coupe à %2 m. "_s.arg(f(modele.frequenceMHz, 3),
                                                                      f(ajustage->perimetreM, 3)) +
         *refus;
}

Nec::TErreurNec ErreurSansResonance(double frequenceMHz) {
  return {Nec::TErreurNec::NonFiable,
          u"La boucle ne résonne pas à %1 MHz en %2 essais de longueur."_s.arg(
              Noyau::TFormateur{u'.'}(frequenceMHz, 3),
              QString::number(TRechercheAjustage::ESSAIS_MAX)),
          u"Pas de résonance à F"_s};
}

}  // namespace Etude
