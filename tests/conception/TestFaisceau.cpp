// The beam's own search on stand-ins for the solver: cheap functions of the spacing and of the
// reflector's tuning whose best is known. A 20 m beam: λ = 21.15 m, spacings of 0.1 to 0.2 λ.

#include <cmath>
#include <set>
#include <variant>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "conception/Faisceau.h"
#include "conception/Recherche.h"

using namespace Qt::StringLiterals;
using namespace Conception;

namespace {

constexpr double LAMBDA = 21.15;

struct CasFaisceau {
  const char* nom;
  double espacementMaxLambda;  // the depth the site allows
  double gainPlusFortLambda;   // where the stand-in's gain peaks
  double avantArriereCourbe;   // dB per unit² of tuning away from its best, 1.06
  double espacementAttenduLambda, accordAttendu;
  double gainPlusFortAccord = 1.04;  // where the stand-in's gain peaks along the tuning
  double accordMaxSite = INFINITY;   // a longer reflector is too wide for the site
};

class RechercheFaisceau : public testing::TestWithParam<CasFaisceau> {};

// Gain peaks at a spacing and at a tuning, 1.04 unless told; front-to-back at 1.06, 25 dB there. A
// setting that leaves less than 15 dB behind is no beam the goal wants.
TResultatBoucle Evaluer(const CasFaisceau& c, const TReglageFaisceau& r) {
  if (r.accord > c.accordMaxSite) {
    return u"hors du site"_s;
  }
  const double d = r.espacementM / LAMBDA;
  TMesure m;
  m.gainDbi = 7 - 40 * std::pow(d - c.gainPlusFortLambda, 2) -
              30 * std::pow(r.accord - c.gainPlusFortAccord, 2);
  m.avantArriereDb = 25 - c.avantArriereCourbe * std::pow(r.accord - 1.06, 2);
  m.avantArriereMinDb = 15;
  return m;
}

}  // namespace

TEST_P(RechercheFaisceau, TrouveLEspacementEtLAccordConnus) {
  const CasFaisceau& c = GetParam();
  const double max = std::min(0.2, c.espacementMaxLambda) * LAMBDA;
  const TDemandeFaisceau demande{std::min(0.1 * LAMBDA, max), std::min(0.15 * LAMBDA, max), max,
                                 0.98, 1.10};
  TRechercheFaisceau recherche(demande);
  std::set<std::pair<double, double>> vus;
  for (auto lot = recherche.Demandes(); !lot.empty(); lot = recherche.Demandes()) {
    for (const TReglageFaisceau& r : lot) {
      EXPECT_TRUE(vus.insert({r.espacementM, r.accord}).second) << "analysé deux fois";
      EXPECT_GE(r.espacementM, demande.espacementMinM - 1e-9);
      EXPECT_LE(r.espacementM, demande.espacementMaxM + 1e-9);
      EXPECT_GE(r.accord, demande.accordMin - 1e-9);
      EXPECT_LE(r.accord, demande.accordMax + 1e-9);
      recherche.Recevoir(r, Evaluer(c, r));
    }
  }
  const auto meilleur = recherche.Meilleur();
  ASSERT_TRUE((std::holds_alternative<std::pair<TReglageFaisceau, TMesure>>(meilleur)));
  const auto& [reglage, mesure] = std::get<std::pair<TReglageFaisceau, TMesure>>(meilleur);
  const TMesure attendue =
      std::get<TMesure>(Evaluer(c, {c.espacementAttenduLambda * LAMBDA, c.accordAttendu}));
  EXPECT_TRUE(mesure.Satisfait());
  EXPECT_NEAR(mesure.gainDbi, attendue.gainDbi, TOLERANCE_DB);
  EXPECT_NEAR(reglage.espacementM / LAMBDA, c.espacementAttenduLambda, 0.02);
  EXPECT_NEAR(reglage.accord, c.accordAttendu, 0.01);
  EXPECT_LE(recherche.Evaluations(), 25);
}

// √(10 / 40000) = 0.0158: with a sharp front-to-back, the best is at 1.0442, its edge.
const CasFaisceau FAISCEAUX[] = {
    {"espacement_interieur", 1, 0.16, 400, 0.16, 1.04},
    {"limite_par_la_profondeur", 0.12, 0.18, 400, 0.12, 1.04},
    {"moins_profond_que_d_habitude", 0.08, 0.18, 400, 0.08, 1.04},
    {"avant_arriere_au_bord", 1, 0.16, 40000, 0.16, 1.0442},
    // Best past the far ends of both ranges: the search walks to them and no further.
    {"gain_au_plus_loin", 1, 0.25, 400, 0.2, 1.04},
    {"accord_au_bord_de_sa_plage", 1, 0.16, 400, 0.16, 1.10, 1.13},
    // The steps land at 1.01, then 1.04 and 1.025, too wide: the search walks to the site's edge.
    {"reflecteur_contre_la_largeur", 1, 0.16, 400, 0.16, 1.022, 1.04, 1.022},
};
INSTANTIATE_TEST_SUITE_P(Conception, RechercheFaisceau, testing::ValuesIn(FAISCEAUX),
                         [](const auto& info) { return std::string(info.param.nom); });

// A beam short of the front-to-back asked gives up 3 dB of gain for each dB it lacks: 1 dB short
// with 2 dB more gain, it still weighs less than the beam that keeps it.
TEST(RechercheFaisceau, UnDbDAvantArriereManquantVautPlusQueDeuxDbDeGain) {
  TMesure court, tenu;
  court.gainDbi = 8;
  court.avantArriereDb = 14;
  tenu.gainDbi = 6;
  tenu.avantArriereDb = 15;
  court.avantArriereMinDb = tenu.avantArriereMinDb = 15;
  EXPECT_FALSE(court.Satisfait());
  EXPECT_TRUE(tenu.Satisfait());
  EXPECT_LT(Valeur(court), Valeur(tenu));
  EXPECT_GT(Valeur(court), Valeur(tenu) - 2);
}

// Every setting refused: the reason most gave.
TEST(RechercheFaisceau, SansChiffresLaRaisonLaPlusDonnee) {
  TRechercheFaisceau recherche({2, 3, 4, 0.98, 1.1});
  for (auto lot = recherche.Demandes(); !lot.empty(); lot = recherche.Demandes()) {
    for (const TReglageFaisceau& r : lot) {
      recherche.Recevoir(r, r.accord > 1.05 ? u"trop long"_s : u"hors du site"_s);
    }
  }
  const auto meilleur = recherche.Meilleur();
  ASSERT_TRUE(std::holds_alternative<QString>(meilleur));
  EXPECT_EQ(std::get<QString>(meilleur), u"hors du site"_s);
}
