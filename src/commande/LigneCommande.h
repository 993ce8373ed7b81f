#pragma once

#include <QStringList>

// Orvane without a window: the report, the NEC-2 analysis or its deck on standard output. Runs
// the event loop of the application already created when it has to wait for the solver, and
// returns the exit status: 0 done, 2 inputs or arguments refused, 3 the solver missing or failing.
int ExecuterLigneCommande(const QStringList& arguments);
