// What hangs in a site, worked by hand for the 40 m loop, 44.5 m of wire at 7.100 MHz: from 20°
// (18.67 m high, 6.58 m wide) to 160° (1.95 m high, 22.08 m wide). With t the height and b the
// horizontal side, (P/2 − b/2)² = (b/2)² + t²: 9.5 m of height takes 18.19 m of width, 16 m of
// width 11.79 m of height.

#include <variant>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "forme/Site.h"

using namespace Qt::StringLiterals;
using namespace Forme;

namespace {

constexpr double P_40M = 44.5;
constexpr double F_40M = 7.1;

struct CasPlage {
  const char* nom;
  TSite site;
  double angleMin, angleMax;
};

const CasPlage PLAGES[] = {
    // The tallest triangle 2.5–12 m allows is 87.5°, and nothing limits the flattest.
    {"mat_seul", {12, 2.5}, 87.5166, 160},
    {"mat_et_largeur", {12, 2.5, 20}, 87.5166, 109.4375},
    {"largeur_plus_grande_que_le_plus_plat", {12, 2.5, 25}, 87.5166, 160},
    {"mat_plus_haut_que_le_plus_pointu", {30, 2.5}, 20, 160},
    {"juste_la_largeur_qu_il_faut", {12, 2.5, 18.1938202248}, 87.5166, 87.5166},
};

class PlageParCas : public testing::TestWithParam<CasPlage> {};

TEST_P(PlageParCas, AnglesEtHauteursQuiTiennent) {
  const CasPlage& c = GetParam();
  const auto resultat = PlageSite(P_40M, c.site);
  ASSERT_TRUE(std::holds_alternative<TPlageSite>(resultat));
  const TPlageSite& plage = std::get<TPlageSite>(resultat);
  EXPECT_NEAR(plage.angleMinDeg, c.angleMin, 1e-4);
  EXPECT_NEAR(plage.angleMaxDeg, c.angleMax, 1e-4);
  // Every triangle of the range hangs: on the mast its lowest point stays above the site's lowest,
  // and its horizontal side within the span.
  for (const double angle : {plage.angleMinDeg, plage.angleMaxDeg}) {
    const TTriangle t = Triangle({TSommet::Haut, angle}, P_40M, plage.HauteurBasseMaxM(angle));
    EXPECT_NEAR(t.hauteurHauteM, c.site.hauteurMaxM, 1e-9);
    EXPECT_GE(t.hauteurBasseM, c.site.hauteurMinM - 1e-9);
    EXPECT_LE(t.coteHorizontalM, c.site.largeurMaxM.value_or(1e9) + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Site, PlageParCas, testing::ValuesIn(PLAGES),
                         [](const auto& info) { return std::string(info.param.nom); });

// The higher the lowest point, the less room under the mast: from 5 m, the sharpest triangle is
// 7 m tall.
TEST(Site, LAngleLePlusPointuDependDuPointLePlusBas) {
  const TPlageSite plage = std::get<TPlageSite>(PlageSite(P_40M, {12, 2.5}));
  EXPECT_NEAR(plage.AngleMinDepuisDeg(2.5), 87.5166, 1e-4);
  EXPECT_NEAR(plage.HauteurTriangleM(plage.AngleMinDepuisDeg(5)), 7, 1e-9);
}

struct CasManque {
  const char* nom;
  TSite site;
  std::vector<TSite> remedes;
  const char16_t* texte;
};

const CasManque MANQUES[] = {
    {"ni_la_largeur_ni_le_mat",
     {12, 2.5, 16},
     {{12, 2.5, 18.19382}, {14.29248, 2.5, 16}},
     u"À 7,100 MHz, avec 12 m au plus haut et 2,5 m au plus bas, il faut au moins 18,2 m de "
     u"large, ou 14,3 m au plus haut pour 16 m de large."},
    // Even the flattest triangle, 1.95 m high, needs more than 1.5 m.
    {"mat_trop_bas_sans_largeur",
     {4, 2.5},
     {{4.44662, 2.5, std::nullopt}},
     u"À 7,100 MHz, avec 4 m au plus haut et 2,5 m au plus bas, il faut au moins 4,5 m au plus "
     u"haut."},
    {"mat_trop_bas_pour_la_largeur",
     {4, 2.5, 16},
     {{14.29248, 2.5, 16}},
     u"À 7,100 MHz, avec 4 m au plus haut et 2,5 m au plus bas, il faut au moins 14,3 m au plus "
     u"haut pour 16 m de large."},
    // Even the sharpest triangle, 6.58 m wide, needs more than 5 m.
    {"trop_etroit",
     {30, 2.5, 5},
     {{30, 2.5, 6.58404}},
     u"À 7,100 MHz, avec 30 m au plus haut et 2,5 m au plus bas, il faut au moins 6,6 m de "
     u"large."},
    // Neither alone: the site grown as it is, 1.5 m by 5 m, to the 118° triangle.
    {"trop_bas_et_trop_etroit",
     {4, 2.5, 5},
     {{8.66289, 2.5, 20.54298}},
     u"À 7,100 MHz, avec 4 m au plus haut et 2,5 m au plus bas, il faut au moins 8,7 m au plus "
     u"haut et 20,6 m de large."},
};

class ManqueParCas : public testing::TestWithParam<CasManque> {};

TEST_P(ManqueParCas, CeQuiTiendraitEtSaPhrase) {
  const CasManque& c = GetParam();
  const auto resultat = PlageSite(P_40M, c.site);
  ASSERT_TRUE(std::holds_alternative<TManqueSite>(resultat));
  const TManqueSite& manque = std::get<TManqueSite>(resultat);
  ASSERT_EQ(manque.remedes.size(), c.remedes.size());
  for (size_t i = 0; i < c.remedes.size(); ++i) {
    const TSite& remede = manque.remedes[i];
    EXPECT_NEAR(remede.hauteurMaxM, c.remedes[i].hauteurMaxM, 1e-5);
    EXPECT_EQ(remede.hauteurMinM, c.remedes[i].hauteurMinM);
    EXPECT_NEAR(remede.largeurMaxM.value_or(-1), c.remedes[i].largeurMaxM.value_or(-1), 1e-5);
    // Each remedy is a site where the loop just hangs.
    EXPECT_TRUE(std::holds_alternative<TPlageSite>(PlageSite(
        P_40M, {remede.hauteurMaxM + 1e-9, remede.hauteurMinM,
                remede.largeurMaxM ? std::optional(*remede.largeurMaxM + 1e-9) : std::nullopt})));
  }
  EXPECT_EQ(TexteManque(manque, F_40M, u','), QString::fromUtf16(c.texte));
}

INSTANTIATE_TEST_SUITE_P(Site, ManqueParCas, testing::ValuesIn(MANQUES),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Site, LaPhraseSuitLeSeparateurDecimal) {
  const auto manque = std::get<TManqueSite>(PlageSite(P_40M, {12, 2.5, 16}));
  EXPECT_EQ(TexteManque(manque, F_40M, u'.'),
            u"À 7.100 MHz, avec 12 m au plus haut et 2.5 m au plus bas, il faut au moins 18.2 m de "
            u"large, ou 14.3 m au plus haut pour 16 m de large."_s);
}

struct CasRefusSite {
  const char* nom;
  TSite site;
  const char16_t* message;  // empty: accepted
};

const CasRefusSite REFUS_SITES[] = {
    {"mat_negatif", {-3, 2.5}, u"La hauteur au plus haut doit être entre 0,1 et 1000 m."},
    {"mat_demesure", {1500, 2.5}, u"La hauteur au plus haut doit être entre 0,1 et 1000 m."},
    {"mat_inconnu", {std::nan(""), 2.5}, u"La hauteur au plus haut doit être entre 0,1 et 1000 m."},
    {"bas_negatif", {12, -1}, u"La hauteur au plus bas doit être entre 0,1 et 1000 m."},
    {"bas_au_sol", {12, 0}, u"La hauteur au plus bas doit être entre 0,1 et 1000 m."},
    {"largeur_nulle", {12, 2.5, 0}, u"La largeur doit être entre 0,1 et 1000 m."},
    {"largeur_demesuree", {12, 2.5, 2000}, u"La largeur doit être entre 0,1 et 1000 m."},
    {"haut_sous_le_bas",
     {2, 2.5},
     u"Le point le plus haut (2 m) doit être au-dessus du point le plus bas (2,5 m)."},
    {"haut_au_niveau_du_bas",
     {2.5, 2.5},
     u"Le point le plus haut (2,5 m) doit être au-dessus du point le plus bas (2,5 m)."},
    {"bornes_admises", {1000, 0.1, 0.1}, u""},
    {"site_ordinaire", {12, 2.5, 16}, u""},
};

class RefusSiteParCas : public testing::TestWithParam<CasRefusSite> {};

TEST_P(RefusSiteParCas, DitCeQuiNeVaPas) {
  const CasRefusSite& c = GetParam();
  EXPECT_EQ(RefusSite(c.site, u',').value_or(QString()), QString::fromUtf16(c.message));
}

INSTANTIATE_TEST_SUITE_P(Site, RefusSiteParCas, testing::ValuesIn(REFUS_SITES),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Site, LimitesTouchees) {
  const TSite site{12, 2.5, 20};
  // 2.5 to 12 m: the tallest triangle, 18.19 m wide.
  EXPECT_EQ(LimitesTouchees(site, Triangle({TSommet::Haut, 60, 12}, P_40M, 2.5)),
            (std::vector{TLimite::Mat, TLimite::HauteurMin}));
  // 20 m wide, its lowest point 7.08 m under the mast's 12 m.
  EXPECT_EQ(LimitesTouchees(site, Triangle({TSommet::Bas, 109.4375}, P_40M, 4.9245)),
            (std::vector{TLimite::Mat, TLimite::Largeur}));
  EXPECT_EQ(LimitesTouchees(site, Triangle({TSommet::Haut, 100}, P_40M, 3)),
            std::vector<TLimite>{});
  EXPECT_EQ(TexteLimites({TLimite::Mat, TLimite::Largeur}),
            u"limité par le mât et par la largeur"_s);
  EXPECT_EQ(TexteLimites({TLimite::HauteurMin}), u"limité par la hauteur minimale"_s);
  EXPECT_EQ(TexteLimites({}), QString());
}

}  // namespace
