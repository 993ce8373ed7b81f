// Any output, truncated, garbled or enormous: the reader answers with figures that are all
// finite, or with a reason; never a crash.

#include <cmath>
#include <cstdint>

#include "FenetreFuzz.h"
#include "nec/LectureNec.h"

using namespace Nec;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  const auto lu =
      LireSortieNec(QByteArrayView(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
  if (const auto* raison = std::get_if<QString>(&lu)) {
    EXIGER(!raison->isEmpty());
    return 0;
  }
  const TSortieNec& sortie = std::get<TSortieNec>(lu);
  EXIGER(!sortie.impedances.empty());
  for (const TPointImpedance& p : sortie.impedances) {
    EXIGER(std::isfinite(p.frequenceMHz) && p.frequenceMHz > 0);
    EXIGER(std::isfinite(p.z.real()) && std::isfinite(p.z.imag()));
  }
  for (const TPointDiagramme& p : sortie.diagramme) {
    EXIGER(std::isfinite(p.theta) && std::isfinite(p.phi) && std::isfinite(p.gainDbi));
  }
  return 0;
}
