#pragma once

#include <vector>

#include <QChar>
#include <QString>

#include "verification/EtatVerification.h"

// One row of the table that sets the formulas beside the solver.
struct TLigneComparaison {
  QString grandeur;
  QString formules;
  QString nec;
};

// Empty until the check has a result.
std::vector<TLigneComparaison> Comparaison(const TEtatVerification& etat, QChar ds);
