#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "Version.h"
#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/Presets.h"
#include "report/RapportTexte.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

struct Entrees {
  double frequence = 14.175;
  double velocite = 0.66;
  int polarisation = 0;
  double diametre = 2.0;
  int cable = 0;
  char16_t ds = u'.';
};

QString Rapport(const Entrees& e) {
  TEtatCalcul etat;
  etat.FFrequence = e.frequence;
  etat.FVelocite = e.velocite;
  etat.FDiametreFil = e.diametre;
  CalculerDeltaLoop(etat, e.polarisation);
  CalculerStub75Ohms(etat);
  return GenererRapportTexte(etat, CableNoms[e.cable].toString(),
                             PolarisationNoms[e.polarisation].toString(), QChar(e.ds));
}

QStringList Lignes(const QString& rapport) {
  QStringList lignes = rapport.split(u"\r\n"_s);
  lignes.removeLast();  // after the CR LF of the last line
  return lignes;
}

class ExempleDeReference : public testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(ExempleDeReference, OctetPourOctet) {
  const auto& [fixture, polarisation] = GetParam();
  QFile fichier(QStringLiteral(ORVANE_FIXTURES "/") + QLatin1String(fixture));
  ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
  const QByteArray attendu = fichier.readAll().replace("{TOOLKIT}", NOM_TOOLKIT);

  EXPECT_EQ(Rapport({.polarisation = polarisation}).toUtf8(), attendu);
}

INSTANTIATE_TEST_SUITE_P(RapportTexte, ExempleDeReference,
                         testing::Values(std::pair{"rapport_14175_horizontal.txt", 0},
                                         std::pair{"rapport_14175_vertical.txt", 1}),
                         [](const auto& info) {
                           return std::string(info.param.second == 0 ? "horizontal" : "vertical");
                         });

struct CasLigne {
  const char* nom;
  Entrees entrees;
  int ligne;
  const char16_t* texte;
};

const CasLigne LIGNES[] = {
    {"virgule_frequence", {.ds = u','}, 8, u"  Fréquence              : 14,175 MHz"},
    {"virgule_velocite_garde_le_point_de_coeff",
     {.ds = u','},
     9,
     u"  Coeff. vélocité Vf     : 0,660  (66,0%)"},
    {"virgule_gain", {.ds = u','}, 33, u"  Gain                     : 2,1 dBd  /  4,2 dBi"},
    {"virgule_schema", {.ds = u','}, 43, u"         / 7,3m \\        1 longueur d'onde"},
    {"virgule_texte_fixe_du_schema", {.ds = u','}, 49, u"       | (λ/4×Vf)|"},
    {"virgule_longueur_stub", {.ds = u','}, 48, u"       | Stub 75Ω |   L = 3,490 m"},
    {"virgule_note", {.ds = u','}, 53, u"NOTE: Z_out = 75² / 120,0 = 46,9Ω ≈ 50Ω"},
    {"personnalise_cable",
     {.velocite = 0.7, .cable = 5},
     10,
     u"  Câble coaxial          : Personnalisé"},
    {"personnalise_velocite_de_l_etat",
     {.velocite = 0.7, .cable = 5},
     9,
     u"  Coeff. vélocité Vf     : 0.700  (70.0%)"},
    {"diametre_releve", {.diametre = 0.1}, 12, u"  Diamètre conducteur    : 0.1 mm"},
    {"limite_basse_longueur_onde",
     {.frequence = 0.1},
     16,
     u"  Longueur d'onde λ      : 2997.925 m"},
    {"limite_basse_schema_elargi",
     {.frequence = 0.1},
     43,
     u"         / 1041.3m \\        1 longueur d'onde"},
    {"limite_haute_longueur_onde", {.frequence = 5000}, 16, u"  Longueur d'onde λ      : 0.060 m"},
};

class LigneDuRapport : public testing::TestWithParam<CasLigne> {};

TEST_P(LigneDuRapport, Lit) {
  const CasLigne& c = GetParam();
  const QStringList lignes = Lignes(Rapport(c.entrees));
  ASSERT_EQ(lignes.size(), 54);
  EXPECT_EQ(lignes[c.ligne - 1], QString::fromUtf16(c.texte));
}

INSTANTIATE_TEST_SUITE_P(Rapport, LigneDuRapport, testing::ValuesIn(LIGNES),
                         [](const auto& info) { return std::string(info.param.nom); });

class FormeDuRapport : public testing::TestWithParam<CasLigne> {};

TEST_P(FormeDuRapport, CinquanteQuatreLignesTermineesParCRLF) {
  const QByteArray octets = Rapport(GetParam().entrees).toUtf8();
  EXPECT_EQ(octets.count("\r\n"), 54);
  EXPECT_EQ(octets.count('\n'), 54);
  EXPECT_EQ(octets.count('\r'), 54);
  EXPECT_TRUE(octets.endsWith(
      u"═══════════════════════════════════════════════════════════\r\n"_s.toUtf8()));
  EXPECT_FALSE(octets.endsWith("\r\n\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Rapport, FormeDuRapport, testing::ValuesIn(LIGNES),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(RapportTexte, OctetsUtf8DesCaracteresDuCadreEtDeLOmega) {
  const QByteArray octets = Rapport({}).toUtf8();
  EXPECT_TRUE(octets.startsWith("\xE2\x95\x94\xE2\x95\x90"));  // U+2554, U+2550
  EXPECT_TRUE(octets.contains("75\xCE\xA9"));                  // U+03A9
  EXPECT_FALSE(octets.contains("\xE2\x84\xA6"));               // U+2126, the ohm sign
  EXPECT_FALSE(octets.startsWith("\xEF\xBB\xBF"));             // no byte-order mark
}

TEST(RapportTexte, LaLigneDuToolkitNommeQt) {
  const QStringList lignes = Lignes(Rapport({}));
  EXPECT_EQ(lignes[2],
            u"║     Généré par Orvane — "_s + QLatin1String(NOM_TOOLKIT) + u"           ║"_s);
  EXPECT_TRUE(lignes[2].contains(u"— Qt 6."_s));
}

}  // namespace
