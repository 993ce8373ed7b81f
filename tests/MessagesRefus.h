#pragma once

#include <QString>

// The refusals of the inputs, as their message boxes show them.
inline const QString MSG_FREQUENCE_INVALIDE =
    QStringLiteral("Fréquence invalide !\r\nEntrez une valeur numérique (ex: 14.175)");
inline const QString MSG_FREQUENCE_HORS_LIMITES =
    QStringLiteral("La fréquence doit être entre 0.1 et 5000 MHz.");
inline const QString MSG_VELOCITE_INVALIDE = QStringLiteral(
    "Coefficient de vélocité invalide !\r\nValeurs courantes : 0.66 (RG-59), 0.75 (RG-6)");
inline const QString MSG_VELOCITE_HORS_LIMITES = QStringLiteral(
    "Le coefficient de vélocité doit être entre 0.01 et 1.00\r\n\r\nValeurs courantes :\r\n"
    "  \u2022 RG-59 / RG-11  = 0.66\r\n  \u2022 RG-6            = 0.75\r\n"
    "  \u2022 RG-6 Quad       = 0.82");
