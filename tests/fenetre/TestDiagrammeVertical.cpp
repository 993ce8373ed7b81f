#include <cmath>

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "analyse/DiagrammeVertical.h"

using namespace Qt::StringLiterals;

namespace {

// Everything the cut draws, its angles and gains written round it, stays within its frame: in a
// widget of that size nothing is cut off. Painted on a larger page, the page round the frame
// stays as it was.
TEST(DiagrammeVertical, ToutResteDansSonCadre) {
  struct TCas {
    const char* nom;
    bool demiCercle;
    QSize taille;
  };
  const TCas cas[] = {
      {"libre_large", false, {660, 400}}, {"libre_haut", false, {400, 600}},
      {"libre_petit", false, {300, 240}}, {"sol_large", true, {660, 400}},
      {"sol_haut", true, {400, 600}},     {"sol_petit", true, {300, 240}},
  };
  constexpr int BORD = 60;
  const QRgb page = qRgb(255, 0, 255);
  for (const TCas& c : cas) {
    TDiagrammeVertical d{{}, 6.8, c.demiCercle, u"Vertical, azimut 90° : élévation en degrés"_s};
    for (int angle = -180; angle <= 180; ++angle) {
      d.coupe.push_back({double(angle), 6.8 - std::abs(angle) / 10.0});
    }
    QImage image(c.taille + QSize(2 * BORD, 2 * BORD), QImage::Format_RGB32);
    image.fill(page);
    QPainter peintre(&image);
    DessinerDiagrammeVertical(peintre, QRectF(QPointF(BORD, BORD), c.taille), d);
    peintre.end();
    const QRect cadre(QPoint(BORD, BORD), c.taille);
    int dehors = 0;
    for (int y = 0; y < image.height(); ++y) {
      const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        dehors += !cadre.contains(x, y) && (ligne[x] | 0xff000000) != page;
      }
    }
    EXPECT_EQ(dehors, 0) << c.nom;
  }
}

}  // namespace
