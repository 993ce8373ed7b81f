#pragma once

#include <QChar>
#include <QString>

#include "verification/EtatVerification.h"

// What the NEC-2 panel of the main window shows for a state of the check.
struct TTextesPanneau {
  QString sol;
  QString resonance;  // "14,454 MHz (+1,97 %)"
  QString tos;        // at F, at 50 Ω through the section
  QString perimetre;  // that resonates at F
  QString etat;       // one line: running, done, or what stops it
  QString detail;     // the whole sentence where `etat` is short
};

TTextesPanneau TextesPanneau(const TEtatVerification& etat, QChar ds);
