#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "analyse/VignetteBoucle.h"

namespace {

// Where the pixels of a colour are painted.
template <class TTeinte>
QRect Zone(const QImage& image, TTeinte teinte) {
  QRect zone;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (teinte(image.pixelColor(x, y))) {
        zone |= QRect(x, y, 1, 1);
      }
    }
  }
  return zone;
}

bool Bleu(const QColor& c) {
  return c.blue() > 120 && c.red() < 90 && c.green() < 90;
}

// The ground's brown, even where a thin line is shaded into white.
bool Brun(const QColor& c) {
  return c.red() > c.green() + 8 && c.green() > c.blue() + 8;
}

// Two loops of one shape, one twice the other, in the rows of one search: the larger fills its
// frame up to the site's highest point, the smaller is drawn half as wide and half as high over the
// same ground, not enlarged to fill its own.
TEST(VignetteBoucle, LesLignesPartagentUneEchelle) {
  const QSize taille(72, 44);
  const Forme::TForme forme{Forme::TSommet::Haut, 100, std::nullopt, std::nullopt};
  const Forme::TTriangle petit = Forme::Triangle(forme, 21, 2.5);
  const Forme::TTriangle grand = Forme::Triangle(forme, 42, 5);
  const double hauteurMax = grand.hauteurHauteM;
  const double echelle = EchelleVignettes({petit, grand}, hauteurMax, QSizeF(taille));
  std::vector<QRect> fils;
  std::vector<int> sols;
  for (const Forme::TTriangle& t : {petit, grand}) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    DessinerVignette(peintre, QRectF(QPointF(), QSizeF(taille)), t,
                     Forme::TAlimentation::MilieuHorizontal, hauteurMax, echelle);
    peintre.end();
    fils.push_back(Zone(image, Bleu));
    sols.push_back(Zone(image, Brun).center().y());
  }
  const QRect& p = fils[0];
  const QRect& g = fils[1];
  ASSERT_FALSE(p.isEmpty());
  EXPECT_TRUE(QRect(QPoint(), taille).contains(g));
  EXPECT_LE(g.top(), 6);  // the larger reaches the site's highest point, at the frame's top
  EXPECT_NEAR(p.width(), g.width() / 2.0, 2);
  // Heights from the ground line, where both stand.
  ASSERT_EQ(sols[0], sols[1]);
  const int sol = sols[0];
  EXPECT_NEAR(sol - p.top(), (sol - g.top()) / 2.0, 2);
  EXPECT_NEAR(sol - p.bottom(), (sol - g.bottom()) / 2.0, 2);
}

}  // namespace
