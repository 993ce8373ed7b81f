#include "calc/Presets.h"

#include "calc/NombresRegionaux.h"

namespace Noyau {

std::optional<QString> TexteBandeChoisie(int index, QChar ds) {
  if (index <= 0 || index >= int(BandeFreqs.size())) {
    return std::nullopt;
  }
  return FormaterFixe(BandeFreqs[index], 3, ds);
}

std::optional<QString> TexteCableChoisi(int index, QChar ds) {
  if (index < 0 || index > 4) {
    return std::nullopt;
  }
  return FormaterFixe(VelocitesCable[index], 2, ds);
}

}  // namespace Noyau
