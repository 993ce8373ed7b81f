#pragma once

#include <array>

#include <QChar>
#include <QString>

#include "calc/Etat.h"
#include "ui/Couleurs.h"

// The seventeen result fields, in the order the window writes them.
inline constexpr int NB_RESULTATS = 17;
std::array<QString, NB_RESULTATS> TextesResultats(const TEtatCalcul& etat, QChar ds);

// Green while the match is good, orange when it is fair, red otherwise (a NaN included).
TCouleur CouleurSWR(double swr);

// Status bar texts.
QString TexteStatutDemarrage();
QString TexteStatutEffacer();
QString TexteResumeCalcul(const TEtatCalcul& etat, QChar ds);
