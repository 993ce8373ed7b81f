#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include "calc/Etat.h"

namespace Noyau {

// The plain-text report of the last calculation: 54 lines, each followed by CR LF. It formats
// whatever the state holds; the callers decide whether the state is worth reporting.
QString GenererRapportTexte(const TEtatCalcul& etat, const QString& texteCable,
                            const QString& textePolarisation, QChar ds);

}  // namespace Noyau
