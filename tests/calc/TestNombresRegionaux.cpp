#include <cmath>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;
using namespace Noyau;
using namespace std::literals;

namespace {

struct CasFormat {
  const char* nom;
  double valeur;
  int decimales;
  char16_t ds;
  const char16_t* attendu;
};

const CasFormat FORMATS[] = {
    {"trois_decimales", 14.175, 3, u'.', u"14.175"},
    {"zeros_gardes_pour_un_entier", 145, 3, u'.', u"145.000"},
    {"virgule_regionale", 14.175, 3, u',', u"14,175"},
    {"deux_decimales_virgule", 0.82, 2, u',', u"0,82"},
    {"pas_de_groupement_des_milliers", 500000, 1, u'.', u"500000.0"},
    {"zero_avant_le_separateur", 0.0599584916, 3, u'.', u"0.060"},
    {"arrondi_au_plus_proche", 46.875, 1, u'.', u"46.9"},
    {"aucune_decimale", 120, 0, u'.', u"120"},
    {"demi_exact_vers_le_pair_bas", 0.125, 2, u'.', u"0.12"},
    {"demi_exact_vers_le_pair_haut", 0.375, 2, u'.', u"0.38"},
    {"demi_exact_sans_decimale", 2.5, 0, u'.', u"2"},
};

class Format : public testing::TestWithParam<CasFormat> {};

TEST_P(Format, EcritLeNombreAvecLeSeparateurRegional) {
  const CasFormat& c = GetParam();
  EXPECT_EQ(FormaterFixe(c.valeur, c.decimales, QChar(c.ds)), QString::fromUtf16(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(Nombres, Format, testing::ValuesIn(FORMATS),
                         [](const auto& info) { return std::string(info.param.nom); });

// A number recalled in a refusal stays short, however large the value typed.
const CasFormat RAPPELS[] = {
    {"ordinaire_comme_fixe", 22.9, 1, u'.', u"22.9"},
    {"juste_sous_le_million", 999999.94, 1, u',', u"999999,9"},
    {"un_million", 1e6, 1, u'.', u"1e6"},
    {"plus_grand_double", std::numeric_limits<double>::max(), 1, u'.', u"1.798e308"},
    {"negatif_virgule", -2.5e7, 0, u',', u"-2,5e7"},
};

class Rappel : public testing::TestWithParam<CasFormat> {};

TEST_P(Rappel, QuatreChiffresAuPlusAuDelaDuMillion) {
  const CasFormat& c = GetParam();
  EXPECT_EQ(FormaterRappel(c.valeur, c.decimales, QChar(c.ds)), QString::fromUtf16(c.attendu));
}

INSTANTIATE_TEST_SUITE_P(Nombres, Rappel, testing::ValuesIn(RAPPELS),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasConversion {
  const char* nom;
  std::u16string_view texte;
  bool accepte;
  double valeur;
};

// Each text is read after the full stops and commas have become the regional separator, under
// both separators: the result must not depend on the user's settings.
const CasConversion CONVERSIONS[] = {
    {"point", u"14.175", true, 14.175},
    {"virgule", u"14,175", true, 14.175},
    {"entier", u"5000", true, 5000},
    {"signe_moins", u"-5", true, -5},
    {"signe_plus_et_separateur_en_tete", u"+.5", true, 0.5},
    {"separateur_final", u"5.", true, 5},
    {"vide", u"", false, 0},
    {"deux_points", u"1.2.3", false, 0},
    {"virgule_et_point", u"1,2.5", false, 0},
    {"lettres", u"abc", false, 0},
    {"blanc_devant", u" 14.175", false, 0},
    {"blanc_derriere", u"14.175 ", false, 0},
    {"exposant", u"1e3", false, 0},
    {"infini", u"inf", false, 0},
    {"pas_un_nombre", u"nan", false, 0},
    {"hexadecimal", u"0x1A", false, 0},
    {"signe_seul", u"-", false, 0},
    {"separateur_seul", u".", false, 0},
    {"deux_signes", u"--5", false, 0},
    {"chiffres_arabes_indiens", u"\u0661\u0664", false, 0},
    {"chiffres_pleine_chasse", u"\uFF11\uFF14", false, 0},
    {"nul_au_milieu", u"14\u0000175"sv, false, 0},
};

class Conversion : public testing::TestWithParam<CasConversion> {};

TEST_P(Conversion, LitLeNombreSousLesDeuxSeparateurs) {
  const CasConversion& c = GetParam();
  const QString texte = QString::fromUtf16(c.texte.data(), c.texte.size());
  for (const QChar ds : {QChar(u'.'), QChar(u',')}) {
    const auto lu = ConvertirNombre(NormaliserSeparateurs(texte, ds), ds);
    ASSERT_EQ(lu.has_value(), c.accepte) << "separateur " << char(ds.unicode());
    if (c.accepte) {
      EXPECT_DOUBLE_EQ(*lu, c.valeur);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Nombres, Conversion, testing::ValuesIn(CONVERSIONS),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Conversion, NeConnaitQueLeSeparateurRegional) {
  EXPECT_FALSE(ConvertirNombre(u"14.175", u','));
  EXPECT_FALSE(ConvertirNombre(u"14,175", u'.'));
}

TEST(Conversion, LesNombresHorsDePorteeRestentFinis) {
  const QString enorme = u"1"_s + QString(400, u'0');
  const QString minuscule = u"0."_s + QString(400, u'0') + u"1"_s;
  const QString cheveChiffres = QString(100000, u'9');

  EXPECT_EQ(ConvertirNombre(enorme, u'.'), std::numeric_limits<double>::max());
  EXPECT_EQ(ConvertirNombre(u"-"_s + enorme, u'.'), -std::numeric_limits<double>::max());
  EXPECT_EQ(ConvertirNombre(minuscule, u'.'), 0.0);
  const auto long_ = ConvertirNombre(cheveChiffres, u'.');
  ASSERT_TRUE(long_);
  EXPECT_TRUE(std::isfinite(*long_));
}

TEST(NormaliserSeparateurs, RemplaceLesPointsEtLesVirgulesEtRienDAutre) {
  EXPECT_EQ(NormaliserSeparateurs(u"1.2,3 a;b"_s, u','), u"1,2,3 a;b"_s);
  EXPECT_EQ(NormaliserSeparateurs(u"1.2,3"_s, u'.'), u"1.2.3"_s);
}

// Our own sentences take the regional separator; what a user or a file wrote keeps its own.
TEST(LocaliserNombres, SeulsLesChiffresDeNosPhrasesChangent) {
  const struct {
    const char16_t* texte;
    const char16_t* attendu;
  } cas[] = {
      {u"entre 4.5 et 20.9 m (30.0 m).", u"entre 4,5 et 20,9 m (30,0 m)."},
      {u"une boucle de 43.999 m", u"une boucle de 43,999 m"},
      {u"à 8.4 cm du coin, soit 2.5.", u"à 8,4 cm du coin, soit 2,5."},
      {u"−3.5 Ω", u"−3,5 Ω"},
      {u"Impossible de lire releve2.5.s1p", u"Impossible de lire releve2.5.s1p"},
      {u"/tmp/1.5/x.csv et 1.5.csv", u"/tmp/1.5/x.csv et 1.5.csv"},
      {u"« 1.5e3 » n'est pas un nombre", u"« 1.5e3 » n'est pas un nombre"},
      {u"version 1.2.3", u"version 1.2.3"},
      {u"Ligne 3 du relevé : « 14.2 MHz » n'est pas un nombre.",
       u"Ligne 3 du relevé : « 14.2 MHz » n'est pas un nombre."},
      {u"Impossible de lire le relevé « boucle 7.1 MHz.csv » à 7.1 MHz",
       u"Impossible de lire le relevé « boucle 7.1 MHz.csv » à 7,1 MHz"},
      {u"Fiche (https://exemple.fr/rg58?v=2.5), vélocité 0.66.",
       u"Fiche (https://exemple.fr/rg58?v=2.5), vélocité 0,66."},
      {u"1.4 dB/100 ft (4.6 dB/100 m)", u"1,4 dB/100 ft (4,6 dB/100 m)"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(LocaliserNombres(QString::fromUtf16(c.texte), u','), QString::fromUtf16(c.attendu));
    EXPECT_EQ(LocaliserNombres(QString::fromUtf16(c.texte), u'.'), QString::fromUtf16(c.texte));
  }
}

}  // namespace
