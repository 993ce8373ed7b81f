#include "analyse/Graphiques.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QPolarChart>
#include <QScatterSeries>
#include <QValueAxis>

#include "calc/Bandes.h"
#include "etude/Faisceau.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double TOS_HAUT = 5;  // top of the SWR axis
// What the analyser measured, apart from anything the model gives.
const QColor COULEUR_MESURE(0, 150, 136);
const QColor COULEUR_POINT_MESURE(255, 190, 0);  // apart from the sweep's dots, in print too
constexpr double ECHELLE_MESURE_MAX = 4;         // measured R and X drawn up to 4 times the model's

QLineSeries* Serie(const QString& nom, const QColor& couleur, Qt::PenStyle style, qreal largeur) {
  auto* serie = new QLineSeries;
  serie->setName(nom);
  QPen plume(couleur);
  plume.setStyle(style);
  plume.setWidthF(largeur);
  serie->setPen(plume);
  return serie;
}

QChart* Graphique(const QString& titre) {
  auto* graphique = new QChart;
  graphique->setTitle(titre);
  graphique->legend()->setAlignment(Qt::AlignBottom);
  graphique->setMargins(QMargins(4, 4, 4, 4));
  // The axes write numbers as the rest of the window does.
  graphique->setLocalizeNumbers(true);
  return graphique;
}

// Axes for the series already in the chart.
void Axes(QChart* graphique, QValueAxis* x, QValueAxis* y) {
  graphique->addAxis(x, Qt::AlignBottom);
  graphique->addAxis(y, Qt::AlignLeft);
  for (QAbstractSeries* serie : graphique->series()) {
    serie->attachAxis(x);
    serie->attachAxis(y);
  }
}

// The sweep's span, with ticks on round frequencies.
QValueAxis* AxeFrequence(const Etude::TResultatAnalyse& r) {
  auto* axe = new QValueAxis;
  axe->setTitleText(u"Fréquence (MHz)"_s);
  const double debut = r.balayage.front().frequenceMHz;
  const double fin = r.balayage.back().frequenceMHz;
  axe->setRange(debut, fin);
  const double pas = PasRond(fin - debut);
  axe->setTickType(QValueAxis::TicksDynamic);
  axe->setTickAnchor(std::ceil(debut / pas) * pas);
  axe->setTickInterval(pas);
  const int decimales = std::max(0, int(-std::floor(std::log10(pas))));
  axe->setLabelFormat(u"%."_s + QString::number(decimales) + u"f"_s);
  return axe;
}

// The measured points, dots joined by a thin line: an analyser's sweep is sparse and noisy.
QLineSeries* SerieMesure(const QString& nom, const QColor& couleur) {
  QLineSeries* serie = Serie(nom, couleur, Qt::SolidLine, 1);
  serie->setPointsVisible(true);
  serie->setMarkerSize(5);
  return serie;
}

// The measured points within the model's sweep and within ± `borne`: the axes would clip the
// others, and taking them into a range would flatten the model's curves to nothing.
template <typename TValeur>
void AjouterMesure(QLineSeries* serie, const Etude::TResultatAnalyse& r,
                   const Mesure::TReleve& mesure, TValeur valeur, double borne) {
  for (const Mesure::TPointReleve& p : mesure.points) {
    const double v = valeur(p);
    if (p.frequenceMHz >= r.balayage.front().frequenceMHz &&
        p.frequenceMHz <= r.balayage.back().frequenceMHz && std::abs(v) <= borne) {
      serie->append(p.frequenceMHz, v);
    }
  }
}

// The measured point, larger than the sweep's dots and of another shape: the cut is worked from
// it. None past the sweep's edges, where the axis would not show it.
QScatterSeries* SeriePoint(const Etude::TResultatAnalyse& r, const TPointMesure& point) {
  if (point.frequenceMHz < r.balayage.front().frequenceMHz ||
      point.frequenceMHz > r.balayage.back().frequenceMHz) {
    return nullptr;
  }
  auto* serie = new QScatterSeries;
  serie->setName(point.grandeur == Mesure::TMesure::TGrandeur::Resonance ? u"résonance mesurée"_s
                                                                         : u"SWR minimal mesuré"_s);
  serie->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
  serie->setMarkerSize(16);
  serie->setColor(COULEUR_POINT_MESURE);
  serie->setBorderColor(Qt::black);
  return serie;
}

void Verticale(QChart* graphique, double x, double bas, double haut, const QString& nom,
               const QColor& couleur, Qt::PenStyle style) {
  QLineSeries* serie = Serie(nom, couleur, style, 1.5);
  serie->append(x, bas);
  serie->append(x, haut);
  graphique->addSeries(serie);
}

}  // namespace

double PasRond(double etendue) {
  const double puissance = std::pow(10, std::floor(std::log10(etendue / 5)));
  for (const double facteur : {1.0, 2.0, 5.0}) {
    if (etendue / (facteur * puissance) <= 7) {
      return facteur * puissance;
    }
  }
  return 10 * puissance;
}

QChart* GraphiqueTOS(const Etude::TResultatAnalyse& r, const Projet::TProjet& projet,
                     const Etude::TAdaptationAnalyse& adaptation,
                     const TEtatVerification::TMesureTracee& mesure) {
  // The match in the title: a legend cuts long names short.
  QChart* graphique = Graphique(u"SWR à 50 Ω à travers "_s + projet.adaptation.nom);
  const auto courbe = [&](const QString& nom, const QColor& couleur, Qt::PenStyle style,
                          qreal largeur, const std::vector<double>& tos) {
    QLineSeries* serie = Serie(nom, couleur, style, largeur);
    for (size_t i = 0; i < tos.size() && i < r.balayage.size(); ++i) {
      serie->append(r.balayage[i].frequenceMHz, std::min(tos[i], TOS_HAUT * 2));
    }
    graphique->addSeries(serie);
  };
  // The loop of the formulas through the calculator's stub, where the loop to cut is another.
  if (projet.origine != Projet::TOrigine::Formules) {
    std::vector<double> formules;
    for (const Etude::TPointBalayage& p : r.balayage) {
      formules.push_back(p.tos);
    }
    courbe(u"formules + stub 75 Ω"_s, QColor(150, 150, 150), Qt::DashLine, 1.5, formules);
  }
  courbe(u"boucle à couper"_s, QColor(0, 0, 160), Qt::SolidLine, 2.5, adaptation.tosAdaptation);
  if (adaptation.descente) {
    courbe(u"au poste"_s, QColor(0, 150, 150), Qt::SolidLine, 2, adaptation.tosAuPoste);
  }
  // A sweep taken at the feed point is read against the loop without its match.
  if (mesure.releve && mesure.auPoint) {
    std::vector<double> sans;
    for (const Ligne::TPointZ& p : projet.balayage) {
      sans.push_back(Ligne::TOS(p.z));
    }
    courbe(u"sans adaptation"_s, QColor(160, 0, 0), Qt::DashLine, 1.5, sans);
  }
  if (mesure.releve) {
    // A sweep taken at the feed point is read against the curve without the section.
    QLineSeries* mesuree =
        SerieMesure(mesure.auPoint ? u"mesure sans adaptation"_s : u"mesure"_s, COULEUR_MESURE);
    AjouterMesure(
        mesuree, r, *mesure.releve, [](const Mesure::TPointReleve& p) { return p.tos; },
        TOS_HAUT * 2);
    graphique->addSeries(mesuree);
  }
  if (mesure.point) {
    if (QScatterSeries* point = SeriePoint(r, *mesure.point)) {
      // A frequency typed alone sits on the axis, at the SWR no line can go under.
      point->append(mesure.point->frequenceMHz, std::min(mesure.point->tos.value_or(1), TOS_HAUT));
      graphique->addSeries(point);
    }
  }

  // On the axis's 2.0: no name needed.
  QLineSeries* deux = Serie(QString(), Qt::darkGray, Qt::DotLine, 1.5);
  deux->append(r.balayage.front().frequenceMHz, 2);
  deux->append(r.balayage.back().frequenceMHz, 2);
  graphique->addSeries(deux);
  const double f0 = r.modele.frequenceMHz;
  Verticale(graphique, f0, 1, TOS_HAUT, u"F"_s, QColor(0, 128, 0), Qt::SolidLine);
  if (projet.resonance) {
    Verticale(graphique, projet.resonance->frequenceMHz, 1, TOS_HAUT, u"résonance"_s,
              QColor(200, 100, 0), Qt::DashDotLine);
  }
  if (const auto bande = Noyau::BandeIaru(f0)) {
    const double debut = r.balayage.front().frequenceMHz;
    const double fin = r.balayage.back().frequenceMHz;
    QString nom = u"bande IARU R1"_s;
    for (const double bord : {bande->basMHz, bande->hautMHz}) {
      if (bord >= debut && bord <= fin) {
        Verticale(graphique, bord, 1, TOS_HAUT, nom, QColor(128, 0, 128), Qt::DotLine);
        nom.clear();
      }
    }
  }
  auto* y = new QValueAxis;
  y->setTitleText(u"SWR"_s);
  y->setRange(1, TOS_HAUT);
  y->setTickCount(5);
  y->setLabelFormat(u"%.1f"_s);
  Axes(graphique, AxeFrequence(r), y);
  // Series without a name say what they are through the axes only.
  for (QLegendMarker* marque : graphique->legend()->markers()) {
    marque->setVisible(!marque->label().isEmpty());
  }
  return graphique;
}

QChart* GraphiqueImpedance(const Etude::TResultatAnalyse& r, const Projet::TProjet& projet,
                           const TEtatVerification::TMesureTracee& mesure) {
  QChart* graphique = Graphique(u"Impédance de la boucle à couper, au point d'alimentation"_s);
  QLineSeries* resistance = Serie(u"R (Ω)"_s, QColor(0, 0, 160), Qt::SolidLine, 2);
  QLineSeries* reactance = Serie(u"X (Ω)"_s, QColor(160, 0, 0), Qt::SolidLine, 2);
  double bas = 0, haut = 0;
  for (const Ligne::TPointZ& p : projet.balayage) {
    resistance->append(p.frequenceMHz, p.z.real());
    reactance->append(p.frequenceMHz, p.z.imag());
    bas = std::min({bas, p.z.real(), p.z.imag()});
    haut = std::max({haut, p.z.real(), p.z.imag()});
  }
  graphique->addSeries(resistance);
  graphique->addSeries(reactance);
  const double borne = ECHELLE_MESURE_MAX * std::max(-bas, haut);
  const auto ajouter = [&](QXYSeries* serie) {
    for (const QPointF& p : serie->points()) {
      bas = std::min(bas, p.y());
      haut = std::max(haut, p.y());
    }
    graphique->addSeries(serie);
  };
  if (mesure.auPoint && mesure.releve && mesure.releve->impedances) {
    QLineSeries* rMesuree = SerieMesure(u"R mesure"_s, COULEUR_MESURE);
    QLineSeries* xMesuree = SerieMesure(u"X mesure"_s, QColor(230, 120, 0));
    AjouterMesure(
        rMesuree, r, *mesure.releve, [](const Mesure::TPointReleve& p) { return p.z->real(); },
        borne);
    AjouterMesure(
        xMesuree, r, *mesure.releve, [](const Mesure::TPointReleve& p) { return p.z->imag(); },
        borne);
    ajouter(rMesuree);
    ajouter(xMesuree);
  }
  // An SWR minimum says nothing of where X is zero.
  if (mesure.point && mesure.point->grandeur == Mesure::TMesure::TGrandeur::Resonance) {
    if (QScatterSeries* point = SeriePoint(r, *mesure.point)) {
      point->append(mesure.point->frequenceMHz, 0);
      if (mesure.point->resistanceOhm && std::abs(*mesure.point->resistanceOhm) <= borne) {
        point->append(mesure.point->frequenceMHz, *mesure.point->resistanceOhm);
      }
      ajouter(point);
    }
  }
  auto* y = new QValueAxis;
  y->setTitleText(u"Ω"_s);
  y->setRange(bas, haut);
  y->applyNiceNumbers();
  y->setLabelFormat(u"%.0f"_s);
  Axes(graphique, AxeFrequence(r), y);
  return graphique;
}

QPolarChart* GraphiqueDiagramme(const std::vector<Nec::TPointCoupe>& coupe, double gainMaxDbi,
                                const QString& titre, bool faisceau) {
  auto* graphique = new QPolarChart;
  graphique->setTitle(titre);
  graphique->setLocalizeNumbers(true);
  graphique->legend()->hide();
  graphique->setMargins(QMargins(0, 0, 0, 0));
  graphique->setBackgroundRoundness(0);
  // Round figures on the radius: the top on a multiple of 5 dB, DYNAMIQUE_DIAGRAMME_DB below it.
  const double sommet = std::ceil(gainMaxDbi / 5) * 5;
  const double plancher = sommet - DYNAMIQUE_DIAGRAMME_DB;
  std::vector<QPointF> points;
  for (const Nec::TPointCoupe& p : coupe) {
    points.emplace_back(std::fmod(p.angle + 360, 360), std::max(p.gainDbi, plancher));
  }
  std::sort(points.begin(), points.end(),
            [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  QLineSeries* serie = Serie(u"gain (dBi)"_s, QColor(0, 0, 160), Qt::SolidLine, 2);
  for (const QPointF& p : points) {
    serie->append(p);
  }
  if (!points.empty() && points.front().x() == 0) {
    serie->append(360, points.front().y());  // closes the curve
  }
  graphique->addSeries(serie);
  auto* angle = new QValueAxis;
  angle->setRange(0, 360);
  angle->setTickCount(13);  // every 30°
  angle->setLabelFormat(u"%.0f"_s);
  auto* rayon = new QValueAxis;
  rayon->setRange(plancher, sommet);
  rayon->setTickCount(4);
  rayon->setLabelFormat(u"%.0f dBi"_s);
  graphique->addAxis(angle, QPolarChart::PolarOrientationAngular);
  graphique->addAxis(rayon, QPolarChart::PolarOrientationRadial);
  serie->attachAxis(angle);
  serie->attachAxis(rayon);
  if (faisceau) {
    // Which dashed radius is the front: named under the chart.
    graphique->legend()->setAlignment(Qt::AlignBottom);
    graphique->legend()->show();
    for (const auto& [phi, nom, couleur] :
         {std::tuple{Etude::PHI_AVANT, u"avant"_s, COULEUR_AVANT},
          std::tuple{Etude::PHI_ARRIERE, u"arrière"_s, COULEUR_ARRIERE}}) {
      QLineSeries* rayonMarque = Serie(nom, couleur, Qt::DashLine, 2);
      rayonMarque->append(phi, plancher);
      rayonMarque->append(phi, sommet);
      graphique->addSeries(rayonMarque);
      rayonMarque->attachAxis(angle);
      rayonMarque->attachAxis(rayon);
    }
  }
  return graphique;
}

QColor CouleurCoupe(size_t rang) {
  // Ten rows of a search can be ticked at once: ten colours apart from each other.
  static const QColor COULEURS[] = {QColor(0, 0, 160),   QColor(220, 110, 0),  QColor(0, 140, 0),
                                    QColor(200, 0, 0),   QColor(120, 40, 160), QColor(140, 90, 40),
                                    QColor(220, 0, 160), QColor(110, 110, 0),  QColor(0, 140, 150),
                                    QColor(0, 0, 0)};
  return COULEURS[rang % std::size(COULEURS)];
}

QChart* GraphiqueCoupesTravers(const std::vector<TCoupeNommee>& coupes, double elevationViseeDeg,
                               const QString& nomVisee) {
  QChart* graphique = Graphique(u"Gain dans l'axe, selon l'élévation"_s);
  graphique->legend()->hide();
  double gainMax = -std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < coupes.size(); ++i) {
    QLineSeries* serie = Serie(coupes[i].nom, CouleurCoupe(i), Qt::SolidLine, 2);
    for (const Nec::TPointCoupe& p : coupes[i].coupe) {
      serie->append(p.angle, p.gainDbi);
      gainMax = std::max(gainMax, p.gainDbi);
    }
    graphique->addSeries(serie);
  }
  const double sommet = std::isfinite(gainMax) ? std::ceil(gainMax / 5) * 5 : 10;
  const double plancher = sommet - DYNAMIQUE_DIAGRAMME_DB;
  Verticale(graphique, elevationViseeDeg, plancher, sommet, nomVisee, COULEUR_VISEE, Qt::DashLine);
  auto* x = new QValueAxis;
  x->setTitleText(u"Élévation (°)"_s);
  x->setRange(0, 90);
  x->setTickCount(7);
  x->setLabelFormat(u"%.0f"_s);
  auto* y = new QValueAxis;
  y->setTitleText(u"dBi"_s);
  y->setRange(plancher, sommet);
  y->setTickCount(int(DYNAMIQUE_DIAGRAMME_DB / PAS_GRILLE_DIAGRAMME_DB) + 1);
  y->setLabelFormat(u"%.0f"_s);
  Axes(graphique, x, y);
  return graphique;
}
