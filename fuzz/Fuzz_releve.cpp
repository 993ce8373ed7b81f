// Any file an analyser could be said to have written, read as Touchstone and as CSV: the reader
// answers with points whose figures are all finite, in rising frequency, or with a reason; the
// minimum and the resonance likewise. Never a crash, never a hang.

#include <cmath>
#include <cstdint>

#include "FenetreFuzz.h"
#include "mesure/ChiffresReleve.h"

using namespace Mesure;

namespace {

constexpr double F = 14.175;

void Verifier(const std::variant<double, QString>& lu) {
  if (const auto* f = std::get_if<double>(&lu)) {
    EXIGER(std::isfinite(*f) && std::abs(*f / F - 1) <= ECART_RELEVE_MAX * 1.5);
  } else {
    EXIGER(!std::get<QString>(lu).isEmpty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const QByteArrayView contenu(reinterpret_cast<const char*>(donnees), qsizetype(taille));
  for (const char* nom : {"mesure.s1p", "mesure.csv"}) {
    const auto lu = LireReleve(contenu, QString::fromLatin1(nom), F);
    if (const auto* raison = std::get_if<QString>(&lu)) {
      EXIGER(!raison->isEmpty());
      continue;
    }
    const TReleve& releve = std::get<TReleve>(lu);
    EXIGER(int(releve.points.size()) >= POINTS_RELEVE_MIN);
    for (size_t i = 0; i < releve.points.size(); ++i) {
      const TPointReleve& p = releve.points[i];
      EXIGER(std::isfinite(p.frequenceMHz) && p.frequenceMHz > 0);
      EXIGER(i == 0 || p.frequenceMHz > releve.points[i - 1].frequenceMHz);
      EXIGER(p.tos >= 1);
      EXIGER(!releve.impedances ||
             (p.z && std::isfinite(p.z->real()) && std::isfinite(p.z->imag())));
    }
    Verifier(TosMinimal(releve, F));
    Verifier(ResonanceReleve(releve, F));
  }
  return 0;
}
