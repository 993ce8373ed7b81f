#include "analyse/VignetteBoucle.h"

#include <algorithm>
#include <limits>

#include <QPainter>

namespace {

constexpr double MARGE = 4;  // px around the drawing, for the wire's width and the feed's dot
const QColor COULEUR_FIL(0, 0, 160);
const QColor COULEUR_ALIMENTATION(200, 0, 0);
const QColor COULEUR_SOL(110, 80, 40);

}  // namespace

double EchelleVignettes(const std::vector<Forme::TTriangle>& triangles, double hauteurMaxM,
                        QSizeF taille) {
  double largeur = 0;
  double hauteur = hauteurMaxM;
  for (const Forme::TTriangle& t : triangles) {
    largeur = std::max(largeur, t.coteHorizontalM);
    hauteur = std::max(hauteur, t.hauteurHauteM);
  }
  const double horizontale =
      largeur > 0 ? (taille.width() - 2 * MARGE) / largeur : std::numeric_limits<double>::max();
  return std::min(horizontale, (taille.height() - 2 * MARGE) / hauteur);
}

void DessinerVignette(QPainter& p, const QRectF& cadre, const Forme::TTriangle& t,
                      Forme::TAlimentation alimentation, double hauteurMaxM,
                      double pixelsParMetre) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double sol = cadre.bottom() - MARGE;
  const auto P = [&](Forme::TPoint q) {
    return QPointF(cadre.center().x() + q.x * pixelsParMetre, sol - q.z * pixelsParMetre);
  };
  p.setPen(QPen(COULEUR_SOL, 1));
  p.drawLine(QPointF(cadre.left() + 1, sol), QPointF(cadre.right() - 1, sol));
  p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
  const double mat = sol - hauteurMaxM * pixelsParMetre;
  p.drawLine(QPointF(cadre.left() + 1, mat), QPointF(cadre.right() - 1, mat));
  p.setPen(QPen(COULEUR_FIL, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolygon(QPolygonF({P(t.gauche), P(t.droite), P(t.apex)}));
  p.setPen(Qt::NoPen);
  p.setBrush(COULEUR_ALIMENTATION);
  p.drawEllipse(P(Forme::PointAlimentation(t, alimentation).point), 2.5, 2.5);
  p.restore();
}
