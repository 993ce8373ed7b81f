#include <algorithm>

#include <gtest/gtest.h>

#include "calc/Constantes.h"
#include "calc/Formules.h"

using namespace Noyau;

namespace {

constexpr double TOLERANCE = 1e-6;

// 75² / 120 and 75² / 105, and their ratios to 50 Ω.
constexpr double Z_H = 46.875, SWR_H = 16.0 / 15.0;
constexpr double Z_V = 5625.0 / 105.0, SWR_V = 15.0 / 14.0;

struct CasCalcul {
  const char* nom;
  double frequence;
  double velocite;
  int polarisation;
  double longueurOnde, perimetre, cote, hauteur, impedance, stubElec, stubPhys, zSortie, swr,
      zIdeal, surface, bandePassanteKHz, velocitePourcent;
};

// Worked examples with figures rounded to six decimals; the impedance match is exact.
const CasCalcul CAS[] = {
    {"f14175_horizontale", 14.175, 0.66, 0, 21.149380, 22.038476, 7.346159, 6.361960, 120, 5.287345,
     3.489648, Z_H, SWR_H, 77.459667, 23.367984, 1417.5, 66},
    {"f14175_verticale", 14.175, 0.66, 1, 21.149380, 22.038476, 7.346159, 6.361960, 105, 5.287345,
     3.489648, Z_V, SWR_V, 72.456884, 23.367984, 1417.5, 66},
    {"f7100_verticale_rg6quad", 7.1, 0.82, 1, 42.224290, 43.999352, 14.666451, 12.701519, 105,
     10.556072, 8.655979, Z_V, SWR_V, 72.456884, 93.143100, 710, 82},
    {"sans_polarisation_comme_verticale", 14.175, 0.66, -1, 21.149380, 22.038476, 7.346159,
     6.361960, 105, 5.287345, 3.489648, Z_V, SWR_V, 72.456884, 23.367984, 1417.5, 66},
    {"velocite_unitaire_sans_raccourcissement", 28.5, 1, 0, 10.519034, 10.961242, 3.653747,
     3.164238, 120, 2.629758, 2.629758, Z_H, SWR_H, 77.459667, 5.780663, 2850, 100},
    {"limite_basse_100kHz", 0.1, 0.66, 0, 2997.92458, 3123.954, 1041.318, 901.807841, 120,
     749.481145, 494.657556, Z_H, SWR_H, 77.459667, 469534.368905, 10, 66},
    {"limite_haute_5000MHz", 5000, 0.66, 0, 0.059958, 0.062479, 0.020826, 0.018036, 120, 0.014990,
     0.009893, Z_H, SWR_H, 77.459667, 0.000188, 500000, 66},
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
  EXPECT_DOUBLE_EQ(etat.FZSortie, c.zSortie);
  EXPECT_DOUBLE_EQ(etat.FSWRResiduel, c.swr);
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

  // The dimensions do not depend on the polarisation.
  const TEtatCalcul autre = EtatCalcule(c.frequence, c.velocite, 2, c.polarisation == 0 ? 1 : 0);
  EXPECT_EQ(autre.FCote, etat.FCote);
  EXPECT_EQ(autre.FHauteur, etat.FHauteur);
  EXPECT_EQ(autre.FPerimetre, etat.FPerimetre);
}

INSTANTIATE_TEST_SUITE_P(ExemplesResolus, Calcul, testing::ValuesIn(CAS),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Calcul, ProduitDesConstantesDuPerimetreEstLeLitteral) {
  EXPECT_EQ(COEFF_PERIMETRE * FACTEUR_BOUCLE, 312.3954);
  EXPECT_EQ(double(IMP_CABLE_STUB) * IMP_CABLE_STUB, 5625.0);
}

}  // namespace
