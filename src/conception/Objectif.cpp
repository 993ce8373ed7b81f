#include "conception/Objectif.h"

using namespace Qt::StringLiterals;

namespace Conception {

std::optional<QString> RefusObjectif(const TObjectif& objectif) {
  if (objectif.but == TBut::Proche ||
      (objectif.elevationDx >= ELEVATION_DX_MIN && objectif.elevationDx <= ELEVATION_DX_MAX)) {
    return std::nullopt;
  }
  return u"L'élévation visée doit être entre %1 et %2°."_s.arg(ELEVATION_DX_MIN)
      .arg(ELEVATION_DX_MAX);
}

}  // namespace Conception
