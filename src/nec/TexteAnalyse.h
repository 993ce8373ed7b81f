#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

#include "nec/AnalyseNec.h"

namespace Nec {

// Said wherever the sweep had to be computed point by point.
inline const QString TEXTE_BALAYAGE_COMPLET =
    QStringLiteral("Balayage calculé point par point : l'interpolation n'a pas convergé.");

// "Pour résonner à 14,175 MHz : périmètre 22,48 m, côté 7,494 m (+2,0 %)", or the sentence that
// says the trim search found nothing.
QString PhraseAjustage(const TResultatAnalyse& resultat, QChar ds);
// What the trimmed loop gives at F through the section; empty where there is none.
QString PhraseAjustageTOS(const TResultatAnalyse& resultat, QChar ds);

// "14,039 MHz – au-delà du balayage (> 844 kHz)": the 2:1 band's edges and width.
QString TexteBande(const std::optional<TBande>& bande, double frequenceMHz, QChar ds);

// "85°", or what is said where the gain never falls by 3 dB.
QString TexteOuverture(const std::optional<double>& ouverture, QChar ds);

// "cuivre Ø 2,0 mm, PVC Ø 3,0 mm (εr 3,5)", or "cuivre Ø 2,0 mm" for a bare wire.
QString TexteFil(const TModeleBoucle& modele, QChar ds);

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
