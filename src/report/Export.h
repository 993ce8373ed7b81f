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

// What the error box says when a file could not be written: the path as the system writes it,
// then the reason, on lines of their own.
QString MessageEchecEcriture(const QString& cheminAffiche, const QString& raison);

}  // namespace Noyau
