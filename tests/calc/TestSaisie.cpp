#include <optional>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "calc/FiltresTouches.h"
#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

struct CasTouche {
  const char* nom;
  char16_t touche;
  TResultatTouche frequence;
  TResultatTouche numerique;
};

const QChar RIEN;
const CasTouche TOUCHES[] = {
    {"chiffre_zero", u'0', {u'0', false}, {u'0', false}},
    {"chiffre_neuf", u'9', {u'9', false}, {u'9', false}},
    {"point", u'.', {u'.', false}, {u'.', false}},
    {"virgule_devient_point", u',', {u'.', false}, {u'.', false}},
    {"retour_arriere", 8, {QChar(8), false}, {QChar(8), false}},
    {"entree_calcule_dans_la_frequence", 13, {RIEN, true}, {RIEN, false}},
    {"lettre", u'a', {}, {}},
    {"exposant", u'e', {}, {}},
    {"espace", u' ', {}, {}},
    {"moins", u'-', {}, {}},
    {"plus", u'+', {}, {}},
    {"tabulation", u'\t', {}, {}},
    {"saut_de_ligne", u'\n', {}, {}},
    {"echappement", 27, {}, {}},
    {"nul", 0, {}, {}},
    {"chiffre_arabe_indien", u'\u0661', {}, {}},
};

class FiltreTouche : public testing::TestWithParam<CasTouche> {};

TEST_P(FiltreTouche, DonneLeCaractereAInsererEtLeCalcul) {
  const CasTouche& c = GetParam();
  EXPECT_EQ(FiltrerToucheFrequence(QChar(c.touche)), c.frequence);
  EXPECT_EQ(FiltrerToucheNumerique(QChar(c.touche)), c.numerique);
}

INSTANTIATE_TEST_SUITE_P(Saisie, FiltreTouche, testing::ValuesIn(TOUCHES),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasPreset {
  const char* nom;
  std::optional<QString> (*regle)(int, QChar);
  int index;
  char16_t ds;
  std::optional<QString> attendu;
};

const CasPreset PRESETS[] = {
    {"bande_20m_point", TexteBandeChoisie, 6, u'.', u"14.175"_s},
    {"bande_20m_virgule", TexteBandeChoisie, 6, u',', u"14,175"_s},
    {"bande_2m_garde_trois_decimales", TexteBandeChoisie, 12, u'.', u"145.000"_s},
    {"bande_160m", TexteBandeChoisie, 1, u'.', u"1.850"_s},
    {"bande_70cm_virgule", TexteBandeChoisie, 13, u',', u"435,000"_s},
    {"bande_invite_ne_change_rien", TexteBandeChoisie, 0, u'.', std::nullopt},
    {"bande_sans_selection", TexteBandeChoisie, -1, u'.', std::nullopt},
    {"cable_rg6_quad", TexteCableChoisi, 4, u'.', u"0.82"_s},
    {"cable_rg11_virgule", TexteCableChoisi, 0, u',', u"0,66"_s},
    {"cable_rg6", TexteCableChoisi, 2, u'.', u"0.75"_s},
    {"cable_personnalise_ne_change_rien", TexteCableChoisi, 5, u'.', std::nullopt},
    {"cable_sans_selection", TexteCableChoisi, -1, u'.', std::nullopt},
};

class Preset : public testing::TestWithParam<CasPreset> {};

TEST_P(Preset, EcritLeTexteDeLEntree) {
  const CasPreset& c = GetParam();
  EXPECT_EQ(c.regle(c.index, QChar(c.ds)), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(Saisie, Preset, testing::ValuesIn(PRESETS),
                         [](const auto& info) { return std::string(info.param.nom); });

// The figure each item shows must be the one its choice writes.
TEST(Listes, ChaqueBandeAfficheLaFrequenceQuElleEcrit) {
  ASSERT_EQ(BandeNoms.size(), BandeFreqs.size());
  EXPECT_EQ(BandeNoms[0], u"-- Sélectionner une bande --");
  for (size_t i = 1; i < BandeNoms.size(); ++i) {
    EXPECT_TRUE(BandeNoms[i].contains(QChar(0x2014)));
    EXPECT_TRUE(BandeNoms[i].endsWith(FormaterFixe(BandeFreqs[i], 3, u'.') + u" MHz"_s))
        << BandeNoms[i].toString().toStdString();
  }
}

TEST(Listes, ChaqueCableAfficheLaVelociteQuIlEcritEtLOmegaGrec) {
  ASSERT_EQ(CableNoms.size(), VelocitesCable.size());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(CableNoms[i].endsWith(u"Vf="_s + FormaterFixe(VelocitesCable[i], 2, u'.')));
    EXPECT_TRUE(CableNoms[i].contains(QChar(0x03A9)));
    EXPECT_FALSE(CableNoms[i].contains(QChar(0x2126)));
  }
  EXPECT_EQ(CableNoms[5], u"Personnalisé");
  EXPECT_EQ(PolarisationNoms[0], u"Horizontale (alim. bas)");
  EXPECT_EQ(PolarisationNoms[1], u"Verticale (alim. côté)");
}

}  // namespace
