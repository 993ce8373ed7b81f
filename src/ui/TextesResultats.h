#pragma once

#include <QChar>
#include <QString>

#include "calc/Etat.h"
#include "ui/Couleurs.h"

// How many result fields the window writes.
inline constexpr int NB_RESULTATS = 17;

// Green while the match is good, orange when it is fair, red otherwise (a NaN included).
TCouleur CouleurSWR(double swr);

// Status bar texts.
QString TexteStatutDemarrage();
QString TexteStatutEffacer();
QString TexteResumeCalcul(const Noyau::TEtatCalcul& etat, QChar ds);
