#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "nec/AnalyseNec.h"

namespace Nec {

// "Pour résonner à 14,175 MHz : périmètre 22,48 m, côté 7,494 m (+2,0 %)", or empty where the
// trim search found nothing.
QString PhraseAjustage(const TResultatAnalyse& resultat, QChar ds);

// "113,2 − j53,5 Ω"
QString TexteImpedance(std::complex<double> z, QChar ds);

// "1,60 : 1", or "∞" where nothing is absorbed.
QString TexteTOS(double tos, QChar ds);

// "14,445 MHz (+1,90 %)": the resonance and its offset from F, or "hors de F ± 5 %".
QString TexteResonance(const TResultatAnalyse& resultat, QChar ds);

// The analysis as a readable French text, lines ended by CR LF, numbers with `ds`: what
// `Orvane --nec` prints and the analysis window copies.
QString TexteAnalyse(const TResultatAnalyse& resultat, QChar ds);

// The analysis as one JSON object, for programs.
QByteArray JsonAnalyse(const TResultatAnalyse& resultat);

}  // namespace Nec
