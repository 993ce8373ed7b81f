#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "etude/AnalyseNec.h"

// The sweep as CSV: a header line that states how to read it, the column names
// f_mhz;r;x;swr_50, then one line per frequency, numbers with `ds`, lines ended by CR LF.
QByteArray CsvBalayage(const Etude::TResultatAnalyse& resultat, QChar ds);

// The NEC-2 deck of the analysis, for any NEC-2 program.
QByteArray DeckAnalyse(const Etude::TResultatAnalyse& resultat);

// "DeltaLoop_14.175MHz" and the like, for the names the save dialogs propose.
QString BaseNomFichier(double frequenceMHz);
