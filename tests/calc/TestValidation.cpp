#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "MessagesRefus.h"

#include "calc/Validation.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

struct CasValidation {
  const char* nom;
  const char16_t* frequence;
  const char16_t* velocite;
  const char16_t* conducteur;
  const QString* message;  // null: accepted
  TEntree focus;
  double frequenceLue, velociteLue, diametreLu;
};

const CasValidation CAS[] = {
    {"bornes_basses_acceptees", u"0.1", u"0.01", u"2.0", nullptr, {}, 0.1, 0.01, 2.0},
    {"bornes_hautes_acceptees", u"5000", u"1", u"25", nullptr, {}, 5000, 1, 25},
    {"virgules_lues_comme_points", u"14,175", u"0,66", u"1,5", nullptr, {}, 14.175, 0.66, 1.5},
    {"frequence_vide", u"", u"0.66", u"2.0", &MSG_FREQUENCE_INVALIDE, TEntree::Frequence},
    {"frequence_deux_separateurs", u"1.2.3", u"0.66", u"2.0", &MSG_FREQUENCE_INVALIDE,
     TEntree::Frequence},
    {"frequence_trop_basse", u"0.09", u"0.66", u"2.0", &MSG_FREQUENCE_HORS_LIMITES,
     TEntree::Frequence},
    {"frequence_trop_haute", u"5000.5", u"0.66", u"2.0", &MSG_FREQUENCE_HORS_LIMITES,
     TEntree::Frequence},
    {"frequence_nulle", u"0", u"0.66", u"2.0", &MSG_FREQUENCE_HORS_LIMITES, TEntree::Frequence},
    {"frequence_negative_collee", u"-14", u"0.66", u"2.0", &MSG_FREQUENCE_HORS_LIMITES,
     TEntree::Frequence},
    {"velocite_collee_illisible", u"14.175", u"abc", u"2.0", &MSG_VELOCITE_INVALIDE,
     TEntree::Velocite},
    {"velocite_nulle", u"14.175", u"0", u"2.0", &MSG_VELOCITE_HORS_LIMITES, TEntree::Velocite},
    {"velocite_trop_grande", u"14.175", u"1.5", u"2.0", &MSG_VELOCITE_HORS_LIMITES,
     TEntree::Velocite},
    {"frequence_avant_velocite", u"abc", u"abc", u"2.0", &MSG_FREQUENCE_INVALIDE,
     TEntree::Frequence},
    {"frequence_hors_limites_avant_velocite", u"0", u"9", u"2.0", &MSG_FREQUENCE_HORS_LIMITES,
     TEntree::Frequence},
    {"diametre_vide_remplace", u"14.175", u"0.66", u"", nullptr, {}, 14.175, 0.66, 2.0},
    {"diametre_illisible_remplace", u"14.175", u"0.66", u"1.2.3", nullptr, {}, 14.175, 0.66, 2.0},
    {"diametre_nul_releve", u"14.175", u"0.66", u"0", nullptr, {}, 14.175, 0.66, 0.1},
    {"diametre_trop_fin_releve", u"14.175", u"0.66", u"0.05", nullptr, {}, 14.175, 0.66, 0.1},
    {"diametre_negatif_releve", u"14.175", u"0.66", u"-3", nullptr, {}, 14.175, 0.66, 0.1},
};

class Validation : public testing::TestWithParam<std::tuple<CasValidation, char16_t>> {};

TEST_P(Validation, LitOuRefuseAvecUnSeulMessage) {
  const auto& [c, ds] = GetParam();
  const TVerdict verdict =
      ValiderEntrees({QString::fromUtf16(c.frequence), QString::fromUtf16(c.velocite),
                      QString::fromUtf16(c.conducteur)},
                     QChar(ds));

  if (c.message) {
    const auto* refus = std::get_if<TRefus>(&verdict);
    ASSERT_NE(refus, nullptr);
    EXPECT_EQ(refus->titre, u"Erreur"_s);
    EXPECT_EQ(refus->texte, *c.message);
    EXPECT_EQ(refus->focus, c.focus);
  } else {
    const auto* lues = std::get_if<TEntreesLues>(&verdict);
    ASSERT_NE(lues, nullptr);
    EXPECT_DOUBLE_EQ(lues->frequence, c.frequenceLue);
    EXPECT_DOUBLE_EQ(lues->velocite, c.velociteLue);
    EXPECT_DOUBLE_EQ(lues->diametre, c.diametreLu);
  }
}

INSTANTIATE_TEST_SUITE_P(Entrees, Validation,
                         testing::Combine(testing::ValuesIn(CAS), testing::Values(u'.', u',')),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).nom) +
                                  (std::get<1>(info.param) == u'.' ? "_point" : "_virgule");
                         });

}  // namespace
