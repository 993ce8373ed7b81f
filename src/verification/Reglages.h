#pragma once

#include <memory>

#include <QSettings>

#include "verification/EtatVerification.h"

// The analysis setup, the analysis window's place and its last folders, kept between runs in an
// INI file of the user's configuration folder (organisation and application « Orvane »). A value
// that is missing, unreadable or out of range reads as its default: no crash, no dialog.
std::unique_ptr<QSettings> OuvrirReglages();

// The analysis window's place.
inline const QString CLE_GEOMETRIE = QStringLiteral("fenetre_analyse/geometrie");

// Where a file dialog for a kind of file opens: where the last one of its kind was, else the
// documents, else home; and remembering where the user went.
QString DossierDeDepart(const QString& sorte);
void RetenirDossier(const QString& sorte, const QString& chemin);

TReglageAnalyse LireReglage();
void EcrireReglage(const TReglageAnalyse& reglage);

// The site and the goal last searched. Orientations or feeds none of which reads are all of them.
TDemandeConception LireConception();
void EcrireConception(const TDemandeConception& demande);
