#include <algorithm>

#include <gtest/gtest.h>

#include "calc/Constantes.h"
#include "calc/Formules.h"

namespace {

constexpr double TOLERANCE = 1e-6;

struct CasCalcul {
  const char* nom;
  double frequence;
  double velocite;
  int polarisation;
  double longueurOnde, perimetre, cote, hauteur, impedance, stubElec, stubPhys, zSortie, swr,
      zIdeal, surface, bandePassanteKHz, velocitePourcent;
};

// Worked examples with figures rounded to six decimals.
const CasCalcul CAS[] = {
    {"f14175_horizontale", 14.175, 0.66, 0, 21.149380, 22.038476, 7.346159, 6.361960, 120, 5.287345,
     3.489648, 46.875, 1.066667, 77.459667, 23.367984, 1417.5, 66},
    {"f14175_verticale", 14.175, 0.66, 1, 21.149380, 22.038476, 7.346159, 6.361960, 105, 5.287345,
     3.489648, 53.571429, 1.071429, 72.456884, 23.367984, 1417.5, 66},
    {"f7100_verticale_rg6quad", 7.1, 0.82, 1, 42.224290, 43.999352, 14.666451, 12.701519, 105,
     10.556072, 8.655979, 53.571429, 1.071429, 72.456884, 93.143100, 710, 82},
    {"sans_polarisation_comme_verticale", 14.175, 0.66, -1, 21.149380, 22.038476, 7.346159,
     6.361960, 105, 5.287345, 3.489648, 53.571429, 1.071429, 72.456884, 23.367984, 1417.5, 66},
    {"limite_basse_100kHz", 0.1, 0.66, 0, 2997.92458, 3123.954, 1041.318, 901.807841, 120,
     749.481145, 494.657556, 46.875, 1.066667, 77.459667, 469534.368905, 10, 66},
    {"limite_haute_5000MHz", 5000, 0.66, 0, 0.059958, 0.062479, 0.020826, 0.018036, 120, 0.014990,
     0.009893, 46.875, 1.066667, 77.459667, 0.000188, 500000, 66},
};

class Calcul : public testing::TestWithParam<CasCalcul> {};

TEST_P(Calcul, DonneLesFiguresDeReference) {
  const CasCalcul& c = GetParam();
  TEtatCalcul etat;
  etat.FFrequence = c.frequence;
  etat.FVelocite = c.velocite;
  CalculerDeltaLoop(etat, c.polarisation);
  CalculerStub75Ohms(etat);

  EXPECT_NEAR(etat.FLongueurOnde, c.longueurOnde, TOLERANCE);
  EXPECT_NEAR(etat.FPerimetre, c.perimetre, TOLERANCE * 10);
  EXPECT_NEAR(etat.FCote, c.cote, TOLERANCE * 10);
  EXPECT_NEAR(etat.FHauteur, c.hauteur, TOLERANCE);
  EXPECT_EQ(etat.FImpedanceLoop, c.impedance);
  EXPECT_NEAR(etat.FStubLongueurElec, c.stubElec, TOLERANCE);
  EXPECT_NEAR(etat.FStubLongueurPhys, c.stubPhys, TOLERANCE);
  EXPECT_NEAR(etat.FZSortie, c.zSortie, TOLERANCE);
  EXPECT_NEAR(etat.FSWRResiduel, c.swr, TOLERANCE);
  EXPECT_NEAR(ZIdeal(etat), c.zIdeal, TOLERANCE);
  EXPECT_NEAR(Surface(etat), c.surface, std::max(TOLERANCE, c.surface * 1e-9));
  EXPECT_NEAR(BandePassanteKHz(etat), c.bandePassanteKHz, 1e-9 * c.bandePassanteKHz);
  EXPECT_NEAR(VelocitePourcent(etat), c.velocitePourcent, 1e-12);

  // Exact invariants of every calculation.
  EXPECT_EQ(etat.FBase, etat.FCote);
  EXPECT_EQ(etat.FStubLongueurPhys, etat.FStubLongueurElec * etat.FVelocite);
  EXPECT_EQ(etat.FStubLongueurElec, etat.FLongueurOnde * 0.25);
  EXPECT_GE(etat.FSWRResiduel, 1.0);
  EXPECT_EQ(BPPercent(etat) * 1000, BandePassanteKHz(etat));
}

INSTANTIATE_TEST_SUITE_P(ExemplesResolus, Calcul, testing::ValuesIn(CAS),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Calcul, ProduitDesConstantesDuPerimetreEstLeLitteral) {
  EXPECT_EQ(COEFF_PERIMETRE * FACTEUR_BOUCLE, 312.3954);
  EXPECT_EQ(double(IMP_CABLE_STUB) * IMP_CABLE_STUB, 5625.0);
}

TEST(Calcul, AdaptationExacteDesDeuxImpedances) {
  TEtatCalcul etat;
  etat.FFrequence = 14.175;
  etat.FVelocite = 0.66;
  CalculerDeltaLoop(etat, 0);
  CalculerStub75Ohms(etat);
  EXPECT_EQ(etat.FZSortie, 46.875);
  EXPECT_DOUBLE_EQ(etat.FSWRResiduel, 16.0 / 15.0);

  CalculerDeltaLoop(etat, 1);
  CalculerStub75Ohms(etat);
  EXPECT_DOUBLE_EQ(etat.FZSortie, 5625.0 / 105.0);
  EXPECT_DOUBLE_EQ(etat.FSWRResiduel, 15.0 / 14.0);
}

TEST(Calcul, VelociteUnitaireDonneLaLongueurElectrique) {
  TEtatCalcul etat;
  etat.FFrequence = 28.5;
  etat.FVelocite = 1;
  CalculerDeltaLoop(etat, 0);
  CalculerStub75Ohms(etat);
  EXPECT_EQ(etat.FStubLongueurPhys, etat.FStubLongueurElec);
}

TEST(Calcul, LesDimensionsNeDependentPasDeLaPolarisation) {
  TEtatCalcul horizontale, verticale;
  horizontale.FFrequence = verticale.FFrequence = 50.15;
  CalculerDeltaLoop(horizontale, 0);
  CalculerDeltaLoop(verticale, 1);
  EXPECT_EQ(horizontale.FCote, verticale.FCote);
  EXPECT_EQ(horizontale.FHauteur, verticale.FHauteur);
  EXPECT_EQ(horizontale.FPerimetre, verticale.FPerimetre);
}

}  // namespace
