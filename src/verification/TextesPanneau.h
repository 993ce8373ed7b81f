#pragma once

#include <QChar>
#include <QString>

#include "verification/EtatVerification.h"

// What the NEC-2 panel of the main window shows for a state of the check: the design, the loop to
// cut with the match chosen.
struct TTextesPanneau {
  QString sol;
  QString adaptation;  // the match chosen, named
  QString tos;         // at F, at 50 Ω through the match chosen
  QString perimetre;   // to cut
  QString etat;        // one line: running, done, or what stops it
  QString detail;      // the whole sentence where `etat` is short
};

TTextesPanneau TextesPanneau(const TEtatVerification& etat, QChar ds);
