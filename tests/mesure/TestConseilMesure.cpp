// The cut from the analyser's measurement: its sentences, and its runs beside the analysis's on
// one nec2c launcher.

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "etude/AnalyseNec.h"
#include "mesure/ConseilMesure.h"

using namespace Qt::StringLiterals;
using namespace Nec;
using namespace Etude;
using namespace Mesure;

namespace {

struct CasPhrases {
  const char* nom;
  TConseilMesure conseil;
  const char16_t* mesure;
  const char16_t* coupe;
};

const CasPhrases PHRASES[] = {
    {"allonger",
     {22.458,
      {TMesure::TGrandeur::Resonance, 14.2095, u"releve_rx.csv"_s},
      14.1728,
      1.0026,
      22.513},
     u"Mesure sur la boucle de 22.458 m : résonance à 14.210 MHz (releve_rx.csv), 14.173 MHz selon "
     u"le modèle ; facteur 1.0026.",
     u"Allonger de 5.5 cm (1.8 cm par côté) : périmètre 22.513 m, côté 7.504 m."},
    {"raccourcir",
     {22.458, {TMesure::TGrandeur::TosMinimal, 14.0, u"saisie"_s}, 14.1712, 0.9879, 22.158},
     u"Mesure sur la boucle de 22.458 m : SWR minimal à 14.000 MHz (saisie), 14.171 MHz selon le "
     u"modèle ; facteur 0.9879.",
     u"Raccourcir de 30.0 cm (10.0 cm par côté) : périmètre 22.158 m, côté 7.386 m."},
    {"rien_a_couper",
     {22.458, {TMesure::TGrandeur::TosMinimal, 14.18, u"a.s1p"_s}, 14.1712, 1.0006, 22.47},
     u"Mesure sur la boucle de 22.458 m : SWR minimal à 14.180 MHz (a.s1p), 14.171 MHz selon le "
     u"modèle ; facteur 1.0006.",
     u"Le conseil est à moins de 0.1 % du périmètre construit : rien à couper ni à ajouter."},
    {"swr_min_section_sensible",
     {22.458,
      {TMesure::TGrandeur::TosMinimal, 14.2128, u"a.s1p"_s},
      14.2127,
      1.0000,
      22.513,
      0.0363},
     u"Mesure sur la boucle de 22.458 m : SWR minimal à 14.213 MHz (a.s1p), 14.213 MHz selon le "
     u"modèle ; facteur 1.0000.",
     u"Allonger de 5.5 cm (1.8 cm par côté) : périmètre 22.513 m, côté 7.504 m. Des lignes "
     u"d'adaptation 3 % plus longues ou plus courtes déplacent ce conseil de 3.6 cm : mesurez "
     u"plutôt la résonance au "
     u"point d'alimentation."},
    {"swr_min_section_sans_effet",
     {22.458, {TMesure::TGrandeur::TosMinimal, 14.18, u"a.s1p"_s}, 14.1712, 1.0006, 22.47, 0.004},
     u"Mesure sur la boucle de 22.458 m : SWR minimal à 14.180 MHz (a.s1p), 14.171 MHz selon le "
     u"modèle ; facteur 1.0006.",
     u"Le conseil est à moins de 0.1 % du périmètre construit : rien à couper ni à ajouter. Des "
     u"lignes d'adaptation 3 % plus longues ou plus courtes déplacent ce conseil de 0.4 cm."},
};

void PrintTo(const CasPhrases& c, std::ostream* os) {
  *os << c.nom;
}

class Phrases : public testing::TestWithParam<CasPhrases> {};

TEST_P(Phrases, DisentLaMesureEtLaCoupe) {
  const CasPhrases& c = GetParam();
  EXPECT_EQ(PhraseMesure(c.conseil, u'.'), QString::fromUtf16(c.mesure));
  EXPECT_EQ(PhraseConseil(c.conseil, u'.'), QString::fromUtf16(c.coupe));
}

INSTANTIATE_TEST_SUITE_P(ConseilMesure, Phrases, testing::ValuesIn(PHRASES),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasDecimales {
  const char* nom;
  double frequenceMHz;
  int decimales;
};

// A unit of the last decimal is at most a millimetre of wire: on 160 m, 1 kHz is 9.5 cm.
const CasDecimales DECIMALES[] = {
    {"bande_160_m", 1.84, 5},  {"bande_80_m", 3.65, 5}, {"bande_40_m", 7.1, 4},
    {"bande_20_m", 14.175, 4}, {"bande_10_m", 28.5, 3}, {"bande_2_m", 145, 3},
    {"grandes_ondes", 0.2, 7},
};

class Decimales : public testing::TestWithParam<CasDecimales> {};

TEST_P(Decimales, UnMillimetreDeFilSeLit) {
  EXPECT_EQ(DecimalesFrequenceMesuree(GetParam().frequenceMHz), GetParam().decimales);
}

INSTANTIATE_TEST_SUITE_P(ConseilMesure, Decimales, testing::ValuesIn(DECIMALES),
                         [](const auto& info) { return std::string(info.param.nom); });

// A sweep with R and X at the feed point gives its resonance and R there, interpolated.
TEST(ConseilMesure, UnReleveRXDonneRALaResonance) {
  const auto releve =
      LireReleve("f_mhz,r,x\n14.0,100,-30\n14.1,110,-10\n14.2,120,10\n14.3,130,30\n14.4,140,50\n",
                 u"a.csv"_s, 14.175);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve));
  const auto mesure = MesureDuReleve(std::get<TReleve>(releve), 14.175, true, u"a.csv"_s);
  ASSERT_TRUE(std::holds_alternative<TMesure>(mesure));
  const TMesure& m = std::get<TMesure>(mesure);
  EXPECT_EQ(m.grandeur, TMesure::TGrandeur::Resonance);
  EXPECT_NEAR(m.frequenceMHz, 14.15, 1e-9);
  ASSERT_TRUE(m.resistanceOhm);
  EXPECT_NEAR(*m.resistanceOhm, 115, 1e-9);
}

struct CasResistance {
  const char* nom;
  double resistanceOhm;  // at the resonance measured
  bool refusee;
};

// The model of the 22.458 m loop in free space resonates with R = 116.9 Ω. A flat 5 Ω sweep
// carried back from the shack through the RG-11 section shows 1347.4 Ω at the section's own
// resonance; the same loop 10 m over average ground, 106.9 Ω.
const CasResistance RESISTANCES[] = {
    {"releve_plat_ramene_du_poste", 1347.4, true},
    {"un_quart_de_celle_du_modele", 30, true},
    {"la_boucle_sur_un_sol", 106.9, false},
    {"pres_du_triple", 340, false},
};

void PrintTo(const CasResistance& c, std::ostream* os) {
  *os << c.nom;
}

class Resistance : public testing::TestWithParam<CasResistance> {};

// A resonance whose R is more than three times off the model's is not the loop's: no advice.
TEST_P(Resistance, LoinDeCelleDuModeleLaMesureEstRefusee) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
  }
  const CasResistance& c = GetParam();
  TLanceurNec2c lanceur;
  TCalculConseil conseil(lanceur);
  QSignalSpy termine(&conseil, &TCalculConseil::Termine);
  QSignalSpy echoue(&conseil, &TCalculConseil::Echoue);
  conseil.Lancer({14.175, 312.3954 / 14.175, 2}, 22.458,
                 {TMesure::TGrandeur::Resonance, 14.2095, u"r.csv"_s, c.resistanceOhm}, {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return termine.count() + echoue.count() > 0; }, 60000));
  if (!c.refusee) {
    EXPECT_EQ(termine.count(), 1);
    return;
  }
  ASSERT_EQ(echoue.count(), 1);
  const TErreurNec e = echoue.at(0).at(0).value<TErreurNec>();
  EXPECT_EQ(e.type, TErreurNec::HorsLimites);
  EXPECT_TRUE(
      e.message.startsWith(u"Conseil impossible : au point d'alimentation, le relevé "
                           u"résonne à 14.210 MHz avec R = "_s +
                           QString::number(c.resistanceOhm, 'f', 1) +
                           u" Ω, le modèle de la boucle construite à 14.173 MHz avec "
                           u"R = 116.9 Ω."_s))
      << e.message.toStdString();
  EXPECT_TRUE(
      e.message.endsWith(u"le câble, sa longueur ou l'adaptation est probablement faux."_s));
}

INSTANTIATE_TEST_SUITE_P(ConseilMesureReel, Resistance, testing::ValuesIn(RESISTANCES),
                         [](const auto& info) { return std::string(info.param.nom); });

// The cut, asked again while the analysis runs on the same launcher, cancels its own runs only:
// the analysis still answers.
TEST(ConseilMesureReel, RelancerLeConseilLaisseLAnalyseFinir) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
  }
  const TModeleBoucle boucle{14.175, 312.3954 / 14.175, 2};
  const TMesure mesure{TMesure::TGrandeur::Resonance, 14.2, u"saisie"_s};
  TLanceurNec2c lanceur;
  TAnalyseNec analyse(lanceur);
  TCalculConseil conseil(lanceur);
  QSignalSpy terminee(&analyse, &TAnalyseNec::Terminee);
  QSignalSpy echouee(&analyse, &TAnalyseNec::Echouee);
  QSignalSpy conseille(&conseil, &TCalculConseil::Termine);
  conseil.Lancer(boucle, 22.458, mesure, {});
  analyse.Lancer(boucle);
  conseil.Lancer(boucle, 22.458, mesure, {});
  EXPECT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 60000));
  EXPECT_EQ(terminee.count(), 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return conseille.count() > 0; }, 60000));
}

}  // namespace
