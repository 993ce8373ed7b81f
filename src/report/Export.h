#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace Noyau {

// "DeltaLoop_14.175MHz.txt": the frequency in megahertz, up to three decimals, no trailing zero,
// always with a full stop.
QString NomFichierPropose(double frequenceMHz);

// Writes `octets` as the whole content of `chemin`. A regular file is replaced only once the new
// content is safely on disk, so a failure leaves an existing file as it was. Returns the system's
// reason on failure.
std::optional<QString> EcrireFichier(const QString& chemin, const QByteArray& octets);

}  // namespace Noyau
