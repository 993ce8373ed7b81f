#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "nec/CalculsNec.h"

using namespace Nec;
using Z = std::complex<double>;

namespace {

constexpr double INFINI = std::numeric_limits<double>::infinity();

struct CasLigne {
  const char* nom;
  Z charge;
  double frequence;  // MHz, the line being a quarter wave at 14
  Z attendue;
};

// A quarter wave gives Z0² / Z; an eighth wave Z0 (Z + jZ0) / (Z0 + jZ); a matched load stays.
const CasLigne LIGNES[] = {
    {"quart_d_onde_inverse",
     {112, -55},
     14,
     Z(5625.0 * 112, 5625.0 * 55) / (112.0 * 112 + 55 * 55)},
    {"quart_d_onde_resistif", {120, 0}, 14, {46.875, 0}},
    {"huitieme_d_onde", {150, 0}, 7, {60, -45}},
    {"charge_adaptee", {75, 0}, 9.3, {75, 0}},
};

class LigneQuartOnde : public testing::TestWithParam<CasLigne> {};

TEST_P(LigneQuartOnde, TransformeLaCharge) {
  const CasLigne& c = GetParam();
  const Z z = ZATraversLigne(c.charge, 75, c.frequence, 14);
  EXPECT_NEAR(z.real(), c.attendue.real(), 1e-9);
  EXPECT_NEAR(z.imag(), c.attendue.imag(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(CalculsNec, LigneQuartOnde, testing::ValuesIn(LIGNES),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(CalculsNec, TOSA50Ohms) {
  const std::pair<Z, double> cas[] = {
      {{50, 0}, 1},       {{100, 0}, 2},
      {{25, 0}, 2},       {{50, 50}, (1 + 1 / std::sqrt(5.0)) / (1 - 1 / std::sqrt(5.0))},
      {{0, 30}, INFINI},  // all reflected
      {{-50, 0}, INFINI},
  };
  for (const auto& [z, tos] : cas) {
    if (std::isinf(tos)) {
      EXPECT_TRUE(std::isinf(TOS(z))) << z.real() << ' ' << z.imag();
    } else {
      EXPECT_NEAR(TOS(z), tos, 1e-12) << z.real() << ' ' << z.imag();
    }
  }
}

// X = a (f − f1)(f − f2)…: the crossings are known exactly where X is linear between points.
std::vector<TPointImpedance> Balayage(double debut, double pas, int n, auto reactance) {
  std::vector<TPointImpedance> points;
  for (int i = 0; i < n; ++i) {
    const double f = debut + i * pas;
    points.push_back({f, {100 + f, reactance(f)}});
  }
  return points;
}

TEST(CalculsNec, ResonanceOuXMonteParZero) {
  const auto montante = Balayage(13, 0.1, 21, [](double f) { return 50 * (f - 14.45); });
  const auto r = Resonance(montante, 14);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->frequenceMHz, 14.45, 1e-9);
  EXPECT_NEAR(r->resistance, 114.45, 1e-9);

  // Two upward crossings: the one nearest F. A downward crossing is no resonance.
  const auto deux =
      Balayage(13, 0.1, 21, [](double f) { return std::sin((f - 13.05) * 2 * std::numbers::pi); });
  ASSERT_TRUE(Resonance(deux, 14.2));
  EXPECT_NEAR(Resonance(deux, 14.2)->frequenceMHz, 14.05, 0.01);
  EXPECT_NEAR(Resonance(deux, 13.2)->frequenceMHz, 13.05, 0.01);
  const auto descendante = Balayage(13, 0.1, 21, [](double f) { return 14 - f; });
  EXPECT_FALSE(Resonance(descendante, 14));
  EXPECT_FALSE(Resonance(std::vector<TPointImpedance>{}, 14));
}

TEST(CalculsNec, BandeOuLeTOSResteSousDeux) {
  const std::vector<double> f = {1, 2, 3, 4, 5, 6, 7};
  const std::vector<double> dedans = {4, 3, 1.5, 1.1, 1.5, 3, 4};
  const auto b = BandeSousSeuil(f, dedans, 2);
  ASSERT_TRUE(b);
  EXPECT_DOUBLE_EQ(*b->basMHz, 2 + 1.0 / 1.5);
  EXPECT_DOUBLE_EQ(*b->hautMHz, 5 + 0.5 / 1.5);

  const std::vector<double> auDela = {4, 3, 1.5, 1.1, 1.2, 1.5, 1.9};
  const auto ouverte = BandeSousSeuil(f, auDela, 2);
  ASSERT_TRUE(ouverte);
  EXPECT_TRUE(ouverte->basMHz);
  EXPECT_FALSE(ouverte->hautMHz);

  const std::vector<double> jamais = {4, 3, 2.5, 2, 2.5, 3, INFINI};
  EXPECT_FALSE(BandeSousSeuil(f, jamais, 2));
  // An infinite neighbour leaves the edge at the last point under the threshold.
  const std::vector<double> infini = {INFINI, 1.5, 1.2, 1.5, 3, 4, 5};
  EXPECT_DOUBLE_EQ(*BandeSousSeuil(f, infini, 2)->basMHz, 2);
}

// A dipole-like lobe, G = 10 log sin²: −3 dB at 45° either side of the maximum.
std::vector<TPointCoupe> Coupe(double debut, double fin, double pas, double centre) {
  std::vector<TPointCoupe> coupe;
  for (double a = debut; a <= fin + 1e-9; a += pas) {
    const double s = std::sin((a - centre + 90) * std::numbers::pi / 180);
    coupe.push_back({a, s * s > 0 ? 10 * std::log10(s * s) : -999.99});
  }
  return coupe;
}

TEST(CalculsNec, OuvertureAMoinsTroisDecibels) {
  EXPECT_NEAR(*Ouverture(Coupe(0, 358, 2, 90), 90, true), 90, 0.5);
  // Around 0°, across the end of a circular cut.
  EXPECT_NEAR(*Ouverture(Coupe(0, 358, 2, 0), 0, true), 90, 0.5);
  // Over a ground the cut ends at the horizon: a lobe that does not fall there has no width.
  EXPECT_NEAR(*Ouverture(Coupe(-90, 90, 2, 30), 30, false), 90, 0.5);
  EXPECT_FALSE(Ouverture(Coupe(-90, 90, 2, 80), 80, false));
  std::vector<TPointCoupe> plat;
  for (double a = 0; a < 360; a += 2) {
    plat.push_back({a, 2.5 + std::cos(a * std::numbers::pi / 180)});
  }
  EXPECT_FALSE(Ouverture(plat, 0, true));
}

TEST(CalculsNec, LaSecanteTrouveLaRacineDUneDroite) {
  const auto x = [](double p) { return 40 * (p - 22.45); };
  EXPECT_NEAR(22.0 + PasSecante(21.9, x(21.9), 22.0, x(22.0)), 22.45, 1e-12);
}

}  // namespace
