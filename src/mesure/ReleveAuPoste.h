#pragma once

#include <variant>

#include <QString>

#include "ligne/Descente.h"
#include "mesure/Releve.h"

namespace Mesure {

// A sweep taken in the shack, through the match and the feeder, as it would read at the feed
// point; or why it cannot be carried back (no R and X, or an R below zero on the way).
std::variant<TReleve, QString> ReleveAuPointAlimentation(const TReleve& auPoste,
                                                         const Ligne::TChaine& chaine);

}  // namespace Mesure
