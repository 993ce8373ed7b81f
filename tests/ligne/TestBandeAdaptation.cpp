// Each match judged over the band the builder works, at the transmitter.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "ligne/Adaptation.h"
#include "ligne/Descente.h"

using namespace Qt::StringLiterals;
using namespace Ligne;

namespace {

TLigne SansPerte(double z0) {
  return {u"sans perte"_s, z0, 1, 1, 0, 2, 0, u"test"_s, {}};
}

const TLigne RG213{u"RG-213"_s, 50, 0.66, 10, 2.0, 100, 6.9, u"test"_s, {}};

// A loop of R at 7.1 MHz whose X moves by `pente` Ω per MHz and R by `courbure` Ω per MHz²: its
// impedance, and its sweep over F ± 15 %.
Complexe Z(double f, double r, double pente, double courbure) {
  return {r + courbure * (f - 7.1) * (f - 7.1), pente * (f - 7.1)};
}

std::vector<TPointZ> Boucle(double r, double pente, double courbure = 0) {
  std::vector<TPointZ> balayage;
  for (int i = 0; i <= 300; ++i) {
    const double f = 7.1 * (0.85 + 0.001 * i);
    balayage.push_back({f, Z(f, r, pente, courbure)});
  }
  return balayage;
}

const TOptionAdaptation& Option(const std::vector<TOptionAdaptation>& options, QStringView code) {
  const auto o = std::find_if(options.begin(), options.end(),
                              [&](const TOptionAdaptation& o) { return o.code == code; });
  EXPECT_NE(o, options.end()) << code.toString().toStdString();
  return *o;
}

struct CasBande {
  const char* nom;
  double r, pente;
  const char16_t* code;
  bool descente;
  double courbure = 0;
};

class PireSurLaBande : public testing::TestWithParam<CasBande> {};

// The worst SWR across 7.000–7.200 MHz, through the match and 30 m of RG-213, against the same
// chain walked every kilohertz.
TEST_P(PireSurLaBande, EstLePireDeCentPointsParKilohertz) {
  const CasBande& c = GetParam();
  TDemandeAdaptation d{Boucle(c.r, c.pente, c.courbure),
                       7.1,
                       SansPerte(75),
                       {SansPerte(75), SansPerte(300)},
                       SansPerte(50)};
  if (c.descente) {
    d.descente = TDescente{RG213, 30};
  }
  d.bande = TBandeTravail{7.0, 7.2, TOS_SANS_COUPLEUR};
  const std::vector<TOptionAdaptation> options = OptionsAdaptation(d);
  const TOptionAdaptation& o = Option(options, c.code);
  const TChaine chaine = ChaineJusquAuPoste(o, d.descente);
  double pire = 0, ou = 0;
  for (int k = 0; k <= 200; ++k) {
    const double f = 7.0 + 0.001 * k;
    const double tos = TOS(ZEntree(Z(f, c.r, c.pente, c.courbure), chaine, f));
    if (tos > pire) {
      pire = tos;
      ou = f;
    }
  }
  EXPECT_NEAR(o.pireBande.tos, pire, 1e-6 * pire);
  EXPECT_NEAR(o.pireBande.frequenceMHz, ou, 1e-9);
  EXPECT_EQ(o.couvreBande, pire <= 2);
  EXPECT_LE(o.tosF, o.pireBande.tos);
}

INSTANTIATE_TEST_SUITE_P(
    Ligne, PireSurLaBande,
    testing::Values(CasBande{"directe_50_ohms", 50, 300, u"directe", false},
                    CasBande{"directe_et_descente", 50, 300, u"directe", true},
                    CasBande{"transformateur_100_ohms", 100, 600, u"transformateur:2", true},
                    CasBande{"quart_d_onde_112_ohms", 112.5, 900, u"quart:sans perte", false},
                    CasBande{"paire_28_ohms", 28.125, 400, u"double:sans perte", true},
                    CasBande{"serie_22_ohms", 22, 3000 / 7.1, u"serie:sans perte", false},
                    // R 90 Ω at F, 40 Ω at the edges: fed directly, the worst is inside the band.
                    CasBande{"directe_pire_au_milieu", 90, 0, u"directe", false, -5000},
                    // X of a real loop grows by about 3 kΩ per unit of f / F: a 22 Ω loop is
                    // too sharp for 200 kHz whatever matches it.
                    CasBande{"transformateur_22_ohms_etroit", 22, 3000 / 7.1, u"transformateur:1:2",
                             false}),
    [](const auto& info) { return std::string(info.param.nom); });

// With a tuner in the shack the band asks for 10 : 1: a loop at 4 : 1 across it, fed directly,
// covers it there and not without one.
TEST(Ligne, LeCoupleurElargitCeQueLaBandeDemande) {
  for (const double tosMax : {TOS_SANS_COUPLEUR, TOS_COUPLEUR_MAX}) {
    TDemandeAdaptation d{Boucle(200, 0), 7.1, SansPerte(75), {}, SansPerte(50)};
    d.bande = TBandeTravail{7.0, 7.2, tosMax};
    const std::vector<TOptionAdaptation> options = OptionsAdaptation(d);
    const TOptionAdaptation& directe = Option(options, u"directe");
    EXPECT_NEAR(directe.pireBande.tos, 4, 1e-9);
    EXPECT_EQ(directe.couvreBande, tosMax == TOS_COUPLEUR_MAX) << tosMax;
  }
}

// Two quarter waves of 75 Ω side by side are one of 37.5 Ω: 28.1 Ω becomes 50, where one alone
// gives 200 Ω. Each is cut a quarter wave long.
TEST(Ligne, DeuxQuartsDOndeEnParallele) {
  const TDemandeAdaptation d{Boucle(28.125, 0), 7.1, SansPerte(75), {SansPerte(75)}, SansPerte(50)};
  const std::vector<TOptionAdaptation> options = OptionsAdaptation(d);
  const TOptionAdaptation& paire = Option(options, u"double:sans perte");
  EXPECT_EQ(paire.type, TTypeAdaptation::QuartOndeDouble);
  EXPECT_EQ(paire.nom, u"2 × λ/4 sans perte en parallèle (38 Ω)"_s);
  ASSERT_EQ(paire.longueursM.size(), 1u);
  EXPECT_NEAR(paire.longueursM[0], 299.792458 / 7.1 / 4, 1e-9);
  EXPECT_NEAR(std::abs(ZEntree(28.125, paire.chaine, 7.1) - 50.0), 0, 1e-9);
  EXPECT_NEAR(paire.tosF, 1, 1e-9);
  EXPECT_NEAR(Option(options, u"quart:sans perte").tosF, 4, 1e-9);
  // The best match for this loop, whatever comes before it in the list.
  EXPECT_EQ(options[1].code, u"double:sans perte"_s);
}

struct CasEgalite {
  const char* nom;
  double r;
  const char16_t* premiere;
};

class Egalite : public testing::TestWithParam<CasEgalite> {};

// A 51.7 Ω quarter wave brings a resistive loop of 52–53.5 Ω to about 1.00. Fed directly, 52 Ω is
// 1.04, within 0.05 of it: the simpler match goes first. 53.5 Ω is 1.07: the quarter wave does,
// ahead of the series sections as good as it.
TEST_P(Egalite, LaPlusSimpleDansLesCinqCentiemes) {
  const CasEgalite& c = GetParam();
  const std::vector<TOptionAdaptation> options =
      OptionsAdaptation({Boucle(c.r, 0), 7.1, SansPerte(75), {SansPerte(51.7)}, SansPerte(50)});
  ASSERT_GE(options.size(), 3u);
  EXPECT_TRUE(options[0].calculateur);
  EXPECT_EQ(options[1].code, QString::fromUtf16(c.premiere));
  for (size_t i = 2; i < options.size(); ++i) {
    EXPECT_GE(options[i].pireBande.tos, options[1].pireBande.tos - 0.05 - 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Ligne, Egalite,
                         testing::Values(CasEgalite{"directe_a_1_04", 52, u"directe"},
                                         CasEgalite{"quart_d_onde_a_1_00", 53.5,
                                                    u"quart:sans perte"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The 2:1 band of a loop 50 Ω at F with a gentle slope ends at F ± 8 %: the wide sweep finds both
// edges. Gentler still it runs past F ± 15 %: a floor, said to be one.
TEST(Ligne, LaBandeSwr2SeMesureJusquAQuinzePourCent) {
  const auto directe = [](double pente) {
    return Option(OptionsAdaptation({Boucle(50, pente), 7.1, SansPerte(75), {}, SansPerte(50)}),
                  u"directe");
  };
  // |Γ| = |X| / |100 + jX| is 1/3, SWR 2, where X² = 1250.
  const double x2 = 50 / std::sqrt(2.0);
  const double pente = x2 / (0.08 * 7.1);
  const TOptionAdaptation mesuree = directe(pente);
  ASSERT_TRUE(mesuree.bandeTos2);
  EXPECT_FALSE(mesuree.largeurOuverte);
  EXPECT_NEAR(mesuree.largeurTos2KHz, 2 * 0.08 * 7.1 * 1000, 2);

  const TOptionAdaptation ouverte = directe(pente / 4);
  ASSERT_TRUE(ouverte.bandeTos2);
  EXPECT_TRUE(ouverte.largeurOuverte);
  EXPECT_NEAR(ouverte.largeurTos2KHz, 0.30 * 7.1 * 1000, 1e-6);
}

}  // namespace
