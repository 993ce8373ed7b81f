#pragma once

#include <cmath>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "calc/Etat.h"
#include "calc/Validation.h"

// The three inputs as any text could reach them, pasted included: UTF-8 bytes (invalid
// sequences, NUL and control characters among them) or raw UTF-16 code units.
inline Noyau::TTextesEntrees TextesFuzz(FuzzedDataProvider& fdp) {
  Noyau::TTextesEntrees textes;
  for (QString* texte : {&textes.frequence, &textes.velocite, &textes.conducteur}) {
    const bool utf16 = fdp.ConsumeBool();
    const std::string brut = fdp.ConsumeRandomLengthString(512);
    *texte = utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(brut.data()),
                                        qsizetype(brut.size() / 2))
                   : QString::fromUtf8(brut.data(), qsizetype(brut.size()));
  }
  return textes;
}

#define EXIGER(condition) \
  do {                    \
    if (!(condition)) {   \
      __builtin_trap();   \
    }                     \
  } while (false)

inline bool EtatFini(const Noyau::TEtatCalcul& e) {
  for (const double v : {e.FLongueurOnde, e.FPerimetre, e.FCote, e.FHauteur, e.FBase,
                         e.FImpedanceLoop, e.FStubLongueurElec, e.FStubLongueurPhys, e.FFrequence,
                         e.FVelocite, e.FDiametreFil, e.FSWRResiduel, e.FZSortie}) {
    if (!std::isfinite(v)) {
      return false;
    }
  }
  return true;
}
