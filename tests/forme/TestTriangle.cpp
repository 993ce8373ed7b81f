// The triangle a builder hangs, worked by hand: the equilateral loop of 30 m (sides 10 m, height
// 5√3 m) and the right-angle delta of 10 (2 + √2) m (slanted sides 10 m, horizontal side 10√2 m,
// height 5√2 m), 10 m and 4.6 m over the ground.

#include <cmath>
#include <numbers>
#include <optional>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "forme/Triangle.h"

using namespace Qt::StringLiterals;
using namespace Forme;

namespace {

const double RACINE_2 = std::sqrt(2.0), RACINE_3 = std::sqrt(3.0);
const double P_EQUILATERAL = 30, P_DROIT = 10 * (2 + RACINE_2);

struct CasTriangle {
  const char* nom;
  TForme forme;
  double perimetre, hauteurBasse;
  TPoint gauche, droite, apex;
  double angle;
};

const CasTriangle TRIANGLES[] = {
    {"equilateral_sommet_haut",
     {},
     P_EQUILATERAL,
     10,
     {-5, 10},
     {5, 10},
     {0, 10 + 5 * RACINE_3},
     60},
    {"equilateral_sommet_bas",
     {TSommet::Bas},
     P_EQUILATERAL,
     10,
     {-5, 10 + 5 * RACINE_3},
     {5, 10 + 5 * RACINE_3},
     {0, 10},
     60},
    {"angle_droit_par_l_angle",
     {TSommet::Haut, 90},
     P_DROIT,
     4.6,
     {-5 * RACINE_2, 4.6},
     {5 * RACINE_2, 4.6},
     {0, 4.6 + 5 * RACINE_2},
     90},
    {"angle_droit_par_les_hauteurs",
     {TSommet::Haut, 60, 4.6 + 5 * RACINE_2},
     P_DROIT,
     4.6,
     {-5 * RACINE_2, 4.6},
     {5 * RACINE_2, 4.6},
     {0, 4.6 + 5 * RACINE_2},
     90},
    {"angle_droit_sommet_bas_par_les_hauteurs",
     {TSommet::Bas, 60, 4.6 + 5 * RACINE_2},
     P_DROIT,
     4.6,
     {-5 * RACINE_2, 4.6 + 5 * RACINE_2},
     {5 * RACINE_2, 4.6 + 5 * RACINE_2},
     {0, 4.6},
     90},
};

class TriangleParCas : public testing::TestWithParam<CasTriangle> {};

TEST_P(TriangleParCas, CoinsCotesEtHauteurs) {
  const CasTriangle& c = GetParam();
  ASSERT_FALSE(RefusForme(c.forme, c.perimetre, c.hauteurBasse));
  const TTriangle t = Triangle(c.forme, c.perimetre, c.hauteurBasse);
  for (const auto& [lu, attendu] :
       {std::pair{t.gauche, c.gauche}, std::pair{t.droite, c.droite}, std::pair{t.apex, c.apex}}) {
    EXPECT_NEAR(lu.x, attendu.x, 1e-9);
    EXPECT_NEAR(lu.z, attendu.z, 1e-9);
  }
  EXPECT_NEAR(t.angleSommetDeg, c.angle, 1e-9);
  EXPECT_NEAR(t.PerimetreM(), c.perimetre, 1e-9);
  EXPECT_NEAR(t.hauteurBasseM, c.hauteurBasse, 1e-12);
  EXPECT_NEAR(t.hauteurHauteM, std::max(c.apex.z, c.gauche.z), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Forme, TriangleParCas, testing::ValuesIn(TRIANGLES),
                         [](const auto& info) { return std::string(info.param.nom); });

// Trimmed, a triangle given by its angle grows about its lowest point; one given by its heights
// keeps them, and its horizontal side takes the wire added.
TEST(Forme, LAjustageGardeLaFormeCommeElleAEteDonnee) {
  const TTriangle parAngle = Triangle({TSommet::Haut, 90}, P_DROIT * 1.1, 4.6);
  EXPECT_NEAR(parAngle.angleSommetDeg, 90, 1e-9);
  EXPECT_NEAR(parAngle.coteObliqueM, 11, 1e-9);
  EXPECT_NEAR(parAngle.hauteurBasseM, 4.6, 1e-12);
  const TTriangle parHauteurs =
      Triangle({TSommet::Haut, 60, 4.6 + 5 * RACINE_2}, P_DROIT * 1.1, 4.6);
  EXPECT_NEAR(parHauteurs.hauteurHauteM, 4.6 + 5 * RACINE_2, 1e-9);
  EXPECT_GT(parHauteurs.angleSommetDeg, 90);
  EXPECT_NEAR(parHauteurs.PerimetreM(), P_DROIT * 1.1, 1e-9);
}

struct CasAlimentation {
  const char* nom;
  TAlimentation alimentation;
  TPoint point;
  double depuisCoin;
};

// On the right-angle delta, the left slanted side from (0, 5√2) down to (−5√2, 0).
const CasAlimentation ALIMENTATIONS_DROIT[] = {
    {"milieu_horizontal", TAlimentation::MilieuHorizontal, {0, 0}, 5 * RACINE_2},
    {"milieu_oblique", TAlimentation::MilieuOblique, {-2.5 * RACINE_2, 2.5 * RACINE_2}, 5},
    {"coin", TAlimentation::CoinHorizontal, {-5 * RACINE_2, 0}, 0},
    {"sommet", TAlimentation::Sommet, {0, 5 * RACINE_2}, 0},
    // A quarter of 34.14 m, 8.54 m from the apex: 1.46 m from the corner.
    {"quart_d_onde",
     TAlimentation::QuartOnde,
     {-5 * RACINE_2 * (P_DROIT / 40), 5 * RACINE_2*(1 - P_DROIT / 40)},
     10 - P_DROIT / 4},
};

class Alimentation : public testing::TestWithParam<CasAlimentation> {};

TEST_P(Alimentation, PointEtDistanceAuCoin) {
  const CasAlimentation& c = GetParam();
  const TPointAlimentation a =
      PointAlimentation(Triangle({TSommet::Haut, 90}, P_DROIT, 0), c.alimentation);
  EXPECT_NEAR(a.point.x, c.point.x, 1e-9);
  EXPECT_NEAR(a.point.z, c.point.z, 1e-9);
  EXPECT_NEAR(a.depuisCoinM, c.depuisCoin, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Forme, Alimentation, testing::ValuesIn(ALIMENTATIONS_DROIT),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasRefus {
  const char* nom;
  TForme forme;
  const char16_t* message;  // empty: accepted
};

// 30 m, lowest point at 10 m: from 160° (1.31 m high) to 20° (12.59 m high).
const CasRefus REFUS[] = {
    {"angle_trop_ferme", {TSommet::Haut, 19}, u"L'angle au sommet doit être entre 20 et 160°."},
    {"angle_trop_ouvert", {TSommet::Haut, 161}, u"L'angle au sommet doit être entre 20 et 160°."},
    {"angle_limite_haute", {TSommet::Haut, 160}, u""},
    {"angle_limite_basse", {TSommet::Haut, 20}, u""},
    {"mat_trop_bas",
     {TSommet::Haut, 60, 11},
     u"Avec le point le plus bas à 10.0 m, une boucle de 30.000 m a son point le plus haut entre "
     u"11.4 et 22.5 m (angle au sommet de 160 à 20°) : changez la hauteur haute (11.0 m)."},
    {"mat_trop_haut",
     {TSommet::Bas, 60, 25},
     u"Avec le point le plus bas à 10.0 m, une boucle de 30.000 m a son point le plus haut entre "
     u"11.4 et 22.5 m (angle au sommet de 160 à 20°) : changez la hauteur haute (25.0 m)."},
    {"mat_sous_le_point_bas",
     {TSommet::Haut, 60, 5},
     u"Avec le point le plus bas à 10.0 m, une boucle de 30.000 m a son point le plus haut entre "
     u"11.4 et 22.5 m (angle au sommet de 160 à 20°) : changez la hauteur haute (5.0 m)."},
    {"mat_dans_les_limites", {TSommet::Haut, 60, 20}, u""},
};

class Refus : public testing::TestWithParam<CasRefus> {};

TEST_P(Refus, DitQuelleHauteurChangerEtCeQuiConvient) {
  const CasRefus& c = GetParam();
  const auto refus = RefusForme(c.forme, P_EQUILATERAL, 10);
  EXPECT_EQ(refus.value_or(QString()), QString::fromUtf16(c.message));
}

INSTANTIATE_TEST_SUITE_P(Forme, Refus, testing::ValuesIn(REFUS),
                         [](const auto& info) { return std::string(info.param.nom); });

// The perimeter of the triangle `hauteur` high with that apex angle: h = P cos(a/2) / 2(1 +
// sin(a/2)).
double PerimetrePour(double hauteur, double angleDeg) {
  const double demi = angleDeg / 2 * std::numbers::pi / 180;
  return hauteur * 2 * (1 + std::sin(demi)) / std::cos(demi);
}

struct CasSuspendu {
  const char* nom;
  TForme forme;
  std::optional<double> angle;  // of the triangle moved to the nearest perimeter
  double perimetre;             // 0: refused
};

// 30 m, lowest point at 10 m: the heights hang as they are from 11.31 to 22.59 m. Within 15 % of
// 30 m (25.5–34.5 m), 160° takes 1.12 m of height at least, 20° 14.47 m at most.
const CasSuspendu SUSPENDUS[] = {
    {"suspendue_telle_quelle", {TSommet::Haut, 60, 20}, std::nullopt, 30},
    {"ramenee_a_160", {TSommet::Bas, 60, 11.25}, 160, PerimetrePour(1.25, 160)},
    {"ramenee_a_20", {TSommet::Haut, 60, 23}, 20, PerimetrePour(13, 20)},
    {"trop_plate", {TSommet::Haut, 60, 11.1}, std::nullopt, 0},
    {"trop_aigue", {TSommet::Bas, 60, 25}, std::nullopt, 0},
    {"mat_sous_le_point_bas", {TSommet::Haut, 60, 5}, std::nullopt, 0},
    {"angle_hors_limites", {TSommet::Haut, 161}, std::nullopt, 0},
};

class Suspendu : public testing::TestWithParam<CasSuspendu> {};

TEST_P(Suspendu, LePerimetreLePlusProcheOuLesDeuxHauteursPendent) {
  const CasSuspendu& c = GetParam();
  const std::optional<double> perimetre = PerimetreSuspendu(c.forme, P_EQUILATERAL, 10);
  if (c.perimetre == 0) {
    EXPECT_FALSE(perimetre) << *perimetre;
    return;
  }
  ASSERT_TRUE(perimetre);
  EXPECT_NEAR(*perimetre, c.perimetre, 1e-6);
  ASSERT_FALSE(RefusForme(c.forme, *perimetre, 10));
  const TTriangle t = Triangle(c.forme, *perimetre, 10);
  EXPECT_NEAR(t.hauteurHauteM, *c.forme.hauteurHauteM, 1e-9);
  if (c.angle) {
    EXPECT_NEAR(t.angleSommetDeg, *c.angle, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Forme, Suspendu, testing::ValuesIn(SUSPENDUS),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
