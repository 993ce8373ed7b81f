#pragma once

#include <memory>

#include <QSettings>

#include "verification/EtatVerification.h"

// The analysis setup, the analysis window's place and its last folders, kept between runs in an
// INI file of the user's configuration folder (organisation and application « Orvane »). A value
// that is missing, unreadable or out of range reads as its default: no crash, no dialog.
std::unique_ptr<QSettings> OuvrirReglages();

// The analysis window's place, and the last folder of each kind of file it wrote.
inline const QString CLE_GEOMETRIE = QStringLiteral("fenetre_analyse/geometrie");
QString CleDossier(const QString& suffixe);

TReglageAnalyse LireReglage();
void EcrireReglage(const TReglageAnalyse& reglage);
