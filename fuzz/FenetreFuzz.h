#pragma once

#include <cmath>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "calc/Etat.h"
#include "calc/Validation.h"

// The three inputs as any text could reach them, pasted included: UTF-8 bytes (invalid
// sequences, NUL and control characters among them) or raw UTF-16 code units.
class FenetreFuzz : public IFenetreEntrees {
 public:
  explicit FenetreFuzz(FuzzedDataProvider& fdp) {
    for (QString& texte : textes) {
      const bool utf16 = fdp.ConsumeBool();
      const std::string brut = fdp.ConsumeRandomLengthString(512);
      texte = utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(brut.data()),
                                         qsizetype(brut.size() / 2))
                    : QString::fromUtf8(brut.data(), qsizetype(brut.size()));
    }
  }

  QString TexteEntree(TEntree entree) const override { return textes[int(entree)]; }
  void AfficherErreur(const QString&, const QString&) override { ++messages; }
  void DonnerFocus(TEntree) override { ++focus; }

  QString textes[3];
  int messages = 0;
  int focus = 0;
};

#define EXIGER(condition) \
  do {                    \
    if (!(condition)) {   \
      __builtin_trap();   \
    }                     \
  } while (false)

inline TEtatCalcul EtatPrecedent() {
  TEtatCalcul etat;
  etat.FFrequence = 14.175;
  etat.FVelocite = 0.66;
  etat.FDiametreFil = 2;
  etat.FCalculValide = true;
  return etat;
}

inline bool EtatFini(const TEtatCalcul& e) {
  for (const double v : {e.FLongueurOnde, e.FPerimetre, e.FCote, e.FHauteur, e.FBase,
                         e.FImpedanceLoop, e.FStubLongueurElec, e.FStubLongueurPhys, e.FFrequence,
                         e.FVelocite, e.FDiametreFil, e.FSWRResiduel, e.FZSortie}) {
    if (!std::isfinite(v)) {
      return false;
    }
  }
  return true;
}
