#include "analyse/DiagrammeVertical.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

#include "analyse/Graphiques.h"
#include "ui/Polices.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double PAS_RAYONS_DEG = 30;

}  // namespace

void DessinerDiagrammeVertical(QPainter& p, const QRectF& cadre, const TDiagrammeVertical& d) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(cadre, Qt::white);
  p.setFont(PoliceSegoeUI(9));
  const QFontMetricsF m(p.font());
  const double ligne = m.height();
  p.setPen(Qt::black);
  const QRectF titre(cadre.left() + 4, cadre.top() + 4, cadre.width() - 8, 2 * ligne);
  p.drawText(titre, Qt::AlignHCenter | Qt::TextWordWrap, d.titre);

  // The circle in what is left, room kept for the angles written around it: under a whole
  // circle, −90° stands a line and a half below it.
  const QRectF zone = cadre.adjusted(3 * ligne, titre.height() + 2 * ligne, -3 * ligne,
                                     -(d.demiCercle ? 1 : 1.5) * ligne);
  const double rayon = d.demiCercle ? std::min(zone.width() / 2, zone.height() - ligne)
                                    : std::min(zone.width(), zone.height()) / 2;
  const QPointF centre(zone.center().x(),
                       d.demiCercle ? zone.top() + rayon : zone.top() + zone.height() / 2);
  const double sommet = std::ceil(d.gainMaxDbi / 5) * 5;
  const double plancher = sommet - DYNAMIQUE_DIAGRAMME_DB;
  // θ from the zenith, clockwise: the screen's angle from the top.
  const auto point = [&](double theta, double gain) {
    const double r =
        (std::clamp(gain, plancher, sommet) - plancher) / DYNAMIQUE_DIAGRAMME_DB * rayon;
    const double a = theta * std::numbers::pi / 180;
    return QPointF(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a));
  };
  const double bord = d.demiCercle ? 90 : 180;

  // The grid: circles every 10 dB, radii every 30°, each named.
  p.setPen(QPen(QColor(200, 200, 200), 1));
  for (double g = plancher + PAS_GRILLE_DIAGRAMME_DB; g <= sommet + 1e-9;
       g += PAS_GRILLE_DIAGRAMME_DB) {
    const double r = (g - plancher) / DYNAMIQUE_DIAGRAMME_DB * rayon;
    const QRectF cercle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    if (d.demiCercle) {
      p.drawArc(cercle, 0, 180 * 16);
    } else {
      p.drawEllipse(cercle);
    }
  }
  p.setPen(Qt::darkGray);
  for (double g = plancher + PAS_GRILLE_DIAGRAMME_DB; g <= sommet + 1e-9;
       g += PAS_GRILLE_DIAGRAMME_DB) {
    const QString texte = QString::number(g, 'f', 0).replace(u'-', u'−') + u" dBi"_s;
    if (d.demiCercle) {
      // Under the ground line, where no lobe is ever drawn.
      const QPointF repere = point(90, g);
      p.drawText(QPointF(repere.x() - m.horizontalAdvance(texte) / 2, centre.y() + 2 + m.ascent()),
                 texte);
    } else {
      const QPointF repere = point(0, g);
      p.drawText(QPointF(repere.x() + 3, repere.y() + m.ascent()), texte);
    }
  }
  for (double theta = -bord; theta <= bord + 1e-9; theta += PAS_RAYONS_DEG) {
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawLine(centre, point(theta, sommet));
    if (!d.demiCercle && theta == bord) {
      continue;  // −180° and 180° are one direction
    }
    const double elevation = 90 - std::abs(theta);
    const QPointF repere = point(theta, sommet);
    const QPointF dehors = repere + (repere - centre) / rayon * (ligne * 0.9);
    const QString texte = QString::number(elevation, 'f', 0) + u"°"_s;
    QRectF r(QPointF(), QSizeF(m.horizontalAdvance(texte) + 2, ligne));
    r.moveCenter(dehors);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, texte);
  }
  if (d.demiCercle) {
    p.setPen(QPen(QColor(110, 80, 40), 2));
    p.drawLine(QPointF(centre.x() - rayon - ligne, centre.y()),
               QPointF(centre.x() + rayon + ligne, centre.y()));
  }

  // The cut.
  QPainterPath courbe;
  bool premier = true;
  for (const Nec::TPointCoupe& c : d.coupe) {
    if (std::abs(c.angle) > bord + 1e-9) {
      continue;
    }
    const QPointF q = point(c.angle, c.gainDbi);
    if (premier) {
      courbe.moveTo(q);
      premier = false;
    } else {
      courbe.lineTo(q);
    }
  }
  if (!d.demiCercle && !courbe.isEmpty()) {
    courbe.closeSubpath();
  }
  p.setPen(QPen(QColor(0, 0, 160), 2));
  p.drawPath(courbe);
  p.restore();
}

TBoiteDiagrammeVertical::TBoiteDiagrammeVertical(QWidget* parent) : QWidget(parent) {
  setMinimumSize(420, 300);
}

void TBoiteDiagrammeVertical::Montrer(TDiagrammeVertical diagramme) {
  FDiagramme = std::move(diagramme);
  update();
}

void TBoiteDiagrammeVertical::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  DessinerDiagrammeVertical(peintre, rect(), FDiagramme);
}
