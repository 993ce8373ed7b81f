#pragma once

#include <vector>

#include <QColor>
#include <QString>

#include "etude/Adaptations.h"
#include "etude/AnalyseNec.h"
#include "verification/EtatVerification.h"

class QChart;
class QPolarChart;

// The charts of an analysis, each a new chart its caller owns.

// 1, 2 or 5 times a power of ten, near a fifth of the span: a scale's step.
double PasRond(double etendue);

// How deep the pattern cuts go under the top of their scale, a multiple of 5 dB over the maximum.
inline constexpr double DYNAMIQUE_DIAGRAMME_DB = 30;
// Their grid: a line every 10 dB, whose labels a short chart still has room for.
inline constexpr double PAS_GRILLE_DIAGRAMME_DB = 10;

// SWR at 50 Ω against frequency, the match named in the title: the loop to cut through the match
// chosen, with a feeder the SWR
// the transmitter sees (« au poste »), the loop of the formulas through the calculator's stub
// (dashed, « formules + stub 75 Ω ») where the loop to cut is another; the 2:1 line, F, the
// resonance of the loop to cut and the band edges when F lies in an amateur band; and the SWR of a
// sweep the analyser measured, when there is one, as it measured it (at the feed point, beside the
// loop to cut without its match). The measured point is marked at the SWR its sweep shows there, on
// the frequency axis where only its frequency is known.
QChart* GraphiqueTOS(const Etude::TResultatAnalyse& resultat, const Projet::TProjet& projet,
                     const Etude::TAdaptationAnalyse& adaptation,
                     const TEtatVerification::TMesureTracee& mesure = {});

// R and X of the loop to cut against frequency; and those of a sweep measured at the feed point,
// when there is one, with a measured resonance marked where X is zero (and at its R, where a sweep
// gives it).
QChart* GraphiqueImpedance(const Etude::TResultatAnalyse& resultat, const Projet::TProjet& projet,
                           const TEtatVerification::TMesureTracee& mesure = {});

// The horizontal cut of the pattern in dBi, as a polar chart: the azimuth clockwise from the top;
// a beam's front and back marked by a radius each.
QPolarChart* GraphiqueDiagramme(const std::vector<Nec::TPointCoupe>& coupe, double gainMaxDbi,
                                const QString& titre, bool faisceau = false);
inline const QColor COULEUR_AVANT = QColor(200, 0, 0);
inline const QColor COULEUR_ARRIERE = Qt::darkGray;

// One loop's broadside elevation cut, as its legend names it.
struct TCoupeNommee {
  QString nom;
  std::vector<Nec::TPointCoupe> coupe;
};

// Broadside elevation cuts over each other, 0° at the horizon to 90° at the zenith, gains in dBi
// from the top of the scale down DYNAMIQUE_DIAGRAMME_DB; the elevation aimed at marked, dashed.
// The legend is the caller's: Qt Charts cuts names short beside or under a narrow chart.
QChart* GraphiqueCoupesTravers(const std::vector<TCoupeNommee>& coupes, double elevationViseeDeg,
                               const QString& nomVisee);
inline const QColor COULEUR_VISEE = Qt::darkGray;
// The colour of the cut of that rank from 0.
QColor CouleurCoupe(size_t rang);
