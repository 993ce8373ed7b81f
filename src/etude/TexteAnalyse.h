#pragma once

#include <QByteArray>
#include <QChar>
#include <QJsonObject>
#include <QString>

#include "etude/AnalyseNec.h"

namespace Etude {

// Said wherever the sweep had to be computed point by point.
inline const QString TEXTE_BALAYAGE_COMPLET =
    QStringLiteral("Balayage calculé point par point : l'interpolation n'a pas convergé.");

// "Pour résonner à 14,175 MHz : périmètre 22,48 m, côté 7,494 m (+2,0 %)", or the sentence that
// says the trim search found nothing.
QString PhraseAjustage(const TResultatAnalyse& resultat, QChar ds);
// What the trimmed loop gives at F through the section; empty where there is none.
QString PhraseAjustageTOS(const TResultatAnalyse& resultat, QChar ds);

// "14,039 MHz – au-delà du balayage (> 844 kHz)": the 2:1 band's edges and width.
QString TexteBande(const std::optional<Ligne::TBande>& bande, double frequenceMHz, QChar ds);

// "85°", or what is said where the gain never falls by 3 dB.
QString TexteOuverture(const std::optional<double>& ouverture, QChar ds);

// "cuivre Ø 2,0 mm, PVC Ø 3,0 mm (εr 3,5)", or "cuivre Ø 2,0 mm" for a bare wire.
QString TexteFil(const Nec::TModeleBoucle& modele, QChar ds);

// "côté 7,494 m" for the calculator's equilateral loop, else "côté horizontal 9,781 m, côtés
// obliques 6,893 m".
QString TexteCotes(const Nec::TModeleBoucle& modele, double perimetreM, QChar ds);

// "sommet en haut, angle au sommet 90,0°": the shape, where it is not the calculator's own.
QString TexteForme(const Nec::TModeleBoucle& modele, QChar ds);

// The polarisation: the calculator's name with its own feeds; with a feed point chosen, the one
// the solver finds, « Verticale selon NEC-2 », or « Mixte » where neither leads by 3 dB.
QString TextePolarisation(const TResultatAnalyse& resultat);

// "coin du côté horizontal", with how far along the wire from the nearest corner.
QString TexteAlimentation(const Nec::TModeleBoucle& modele, double perimetreM, QChar ds);

// "vertical 1,23 dBi, horizontal −5,40 dBi": the gain at the maximum by polarisation.
QString TexteGainsPolarisation(const TResultatAnalyse& resultat, QChar ds);

// "113,2 − j53,5 Ω"
QString TexteImpedance(std::complex<double> z, QChar ds);

// "1,60 : 1", or "∞" where nothing is absorbed.
QString TexteTOS(double tos, QChar ds);

// "14,445 MHz (+1,90 %)": the resonance and its offset from F, or "hors de F ± 5 %".
QString TexteResonance(const TResultatAnalyse& resultat, QChar ds);
QString TexteResonance(const std::optional<Nec::TResonance>& resonance, double frequenceMHz,
                       QChar ds);

// The analysis as a readable French text, lines ended by CR LF, numbers with `ds`: what
// `Orvane --nec` prints and the analysis window copies.
QString TexteAnalyse(const TResultatAnalyse& resultat, QChar ds);

// A finite figure, or null.
QJsonValue Json(double valeur);
QJsonValue Json(const std::optional<double>& valeur);

// The triangle of `perimetreM` as it hangs and its feed point, as JSON.
QJsonObject JsonForme(const Nec::TModeleBoucle& modele, double perimetreM);

// The analysis as one JSON object, for programs.
QByteArray JsonAnalyse(const TResultatAnalyse& resultat);

}  // namespace Etude
