#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include "analyse/VueBoucle.h"

using namespace Qt::StringLiterals;

namespace {

// The side view of a 20 m loop, as the window (96 dpi) or the sheet (90 × 70 mm at 300 dpi)
// paints it.
struct TSupport {
  const char* nom;
  QSize taille;
  double dpi;
};
const TSupport SUPPORTS[] = {
    {"fenetre_minimale", {420, 300}, 96},
    {"fenetre_large", {760, 420}, 96},
    {"fiche", {1063, 827}, 300},
};

struct TSection {
  const char* nom;
  double longueurM;
  const char16_t* texte;
};
const TSection SECTIONS[] = {
    {"quart", 3.489, u"λ/4 RG-11 : 3.489 m"},
    {"serie", 1.919, u"RG-213 1.204 m + Échelle 450 0.715 m"},
    {"transformateur", 0, u"transformateur 1:4"},
};

QImage Peindre(const TSupport& support, const TVueBoucle& vue) {
  QImage image(support.taille, QImage::Format_RGB32);
  image.setDotsPerMeterX(qRound(support.dpi / 0.0254));
  image.setDotsPerMeterY(qRound(support.dpi / 0.0254));
  image.fill(Qt::white);
  QPainter peintre(&image);
  DessinerVueBoucle(peintre, QRectF(QPointF(), support.taille), vue, u'.');
  return image;
}

// The match's words are painted where only paper was: on no wire, no ground, no other figure,
// and whole within the frame. Painted once with them and once with a blank in their place, the
// two views differ only on what was white, and not on the frame's edge where a text is cut. A
// beam's view from above, beside the side view, leaves it the same.
TEST(VueBoucle, LesMotsDeLAdaptationRestentDansLeCadreEtHorsDuFil) {
  const Forme::TSommet sommets[] = {Forme::TSommet::Haut, Forme::TSommet::Bas};
  const double angles[] = {30, 60, 120};
  const std::optional<double> sols[] = {std::nullopt, 1.5, 10.0};
  const std::optional<TVueDessus> dessus[] = {std::nullopt,
                                              TVueDessus{7.1, 7.4, 3.2, u"réflecteur"_s}};
  for (const TSupport& support : SUPPORTS) {
    for (const Forme::TSommet sommet : sommets) {
      for (const double angle : angles) {
        for (const Forme::TDescriptionAlimentation& alimentation : Forme::ALIMENTATIONS) {
          for (const std::optional<double> sol : sols) {
            for (const TSection& section : SECTIONS) {
              for (const std::optional<TVueDessus>& faisceau : dessus) {
                const Forme::TForme forme{sommet, angle, std::nullopt, alimentation.alimentation};
                TVueBoucle vue{Forme::Triangle(forme, 21.3, sol.value_or(10)),
                               alimentation.alimentation,
                               sol.has_value(),
                               section.longueurM,
                               QString::fromUtf16(section.texte),
                               u"Boucle à couper"_s,
                               faisceau};
                const QImage avec = Peindre(support, vue);
                vue.section = u" "_s;
                const QImage sans = Peindre(support, vue);
                QRect differences;
                int surDuDessin = 0;
                for (int y = 0; y < avec.height(); ++y) {
                  const auto* ligneAvec = reinterpret_cast<const QRgb*>(avec.constScanLine(y));
                  const auto* ligneSans = reinterpret_cast<const QRgb*>(sans.constScanLine(y));
                  for (int x = 0; x < avec.width(); ++x) {
                    if (ligneAvec[x] == ligneSans[x]) {
                      continue;
                    }
                    differences |= QRect(x, y, 1, 1);
                    const QRgb dessous = ligneSans[x];
                    // The white ground's antialiased edge may touch a line's pale fringe.
                    surDuDessin += std::min({qRed(dessous), qGreen(dessous), qBlue(dessous)}) < 160;
                  }
                }
                const std::string cas = std::string(support.nom) + ", sommet " +
                                        (sommet == Forme::TSommet::Haut ? "haut" : "bas") + " " +
                                        std::to_string(int(angle)) + "°, " +
                                        alimentation.option.toString().toStdString() + ", sol " +
                                        (sol ? std::to_string(*sol) : "libre") + ", " +
                                        section.nom + (faisceau ? ", faisceau" : "");
                ASSERT_FALSE(differences.isEmpty()) << cas;
                EXPECT_EQ(surDuDessin, 0) << cas;
                EXPECT_TRUE(QRect(1, 1, avec.width() - 2, avec.height() - 2).contains(differences))
                    << cas;
              }
            }
          }
        }
      }
    }
  }
}

// A beam seen from above, to scale beside the side view: the driven loop's width and the loops'
// spacing in the proportion of the metres, the loop behind further down, the beam's arrow beyond
// the driven one.
TEST(VueBoucle, DeDessusLEcartEstALEchelleEtLeFaisceauDevant) {
  constexpr double LARGEUR_ALIMENTEE = 7.1, LARGEUR_ARRIERE = 7.4;
  const QRgb fil = qRgb(0, 0, 160), arriere = QColor(Qt::darkGray).rgb(), fleche = qRgb(200, 0, 0);
  for (const TSupport& support : SUPPORTS) {
    for (const double d : {1.5, 3.0, 6.0}) {
      const Forme::TForme forme{Forme::TSommet::Haut, 60, std::nullopt,
                                Forme::TAlimentation::MilieuHorizontal};
      const TVueBoucle vue{Forme::Triangle(forme, 21.3, 10),
                           Forme::TAlimentation::MilieuHorizontal,
                           true,
                           3.489,
                           u"λ/4 RG-11 : 3.489 m"_s,
                           u"Boucle à couper"_s,
                           TVueDessus{LARGEUR_ALIMENTEE, LARGEUR_ARRIERE, d, u"réflecteur"_s}};
      const QImage image = Peindre(support, vue);
      // The view from above takes the right part; the side view's lines of text run under it.
      const int gauche = int(image.width() * 0.7) + 2;
      const int bas = image.height() * 3 / 4;
      // Each wire is the row that holds most of its colour.
      struct TRangee {
        int y = -1, longueur = 0;
      } avant, derriere;
      int plusBasseFleche = -1;
      for (int y = 0; y < bas; ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int nFil = 0, nArriere = 0;
        for (int x = gauche; x < image.width(); ++x) {
          const QRgb c = ligne[x] | 0xff000000;
          nFil += c == fil;
          nArriere += c == arriere;
          if (c == fleche) {
            plusBasseFleche = y;
          }
        }
        if (nFil > avant.longueur) {
          avant = {y, nFil};
        }
        if (nArriere > derriere.longueur) {
          derriere = {y, nArriere};
        }
      }
      const std::string cas = std::string(support.nom) + ", d " + std::to_string(d);
      ASSERT_GT(avant.longueur, 20) << cas;
      ASSERT_GT(derriere.longueur, avant.longueur) << cas;
      const double echelle = avant.longueur / LARGEUR_ALIMENTEE;  // pixels per metre
      EXPECT_NEAR(derriere.y - avant.y, d * echelle, 3) << cas;
      EXPECT_GE(plusBasseFleche, 0) << cas;
      EXPECT_LT(plusBasseFleche, avant.y) << cas;
    }
  }
}

}  // namespace
