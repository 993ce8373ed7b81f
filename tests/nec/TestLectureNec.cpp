#include <cmath>

#include <QFile>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "nec/LectureNec.h"

using namespace Qt::StringLiterals;
using namespace Nec;

namespace {

// Runs of the real nec2c as it wrote them, less the heading line of the geometry section, which
// the reader never looks at.
QByteArray Fixture(const char* nom) {
  QFile fichier(QStringLiteral(ORVANE_FIXTURES "/nec/") + QLatin1String(nom));
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

TEST(LectureNec, BalayageEnEspaceLibre) {
  const auto lu = LireSortieNec(Fixture("balayage_libre.out"));
  ASSERT_TRUE(std::holds_alternative<TSortieNec>(lu)) << std::get<QString>(lu).toStdString();
  const TSortieNec& s = std::get<TSortieNec>(lu);
  ASSERT_EQ(s.impedances.size(), 5u);
  EXPECT_TRUE(s.diagramme.empty());
  // nec2c prints the frequency with five digits.
  EXPECT_DOUBLE_EQ(s.impedances[0].frequenceMHz, 14.033);
  EXPECT_DOUBLE_EQ(s.impedances[0].z.real(), 111.35);
  EXPECT_DOUBLE_EQ(s.impedances[0].z.imag(), -81.948);
  EXPECT_DOUBLE_EQ(s.impedances[2].frequenceMHz, 14.175);
  EXPECT_DOUBLE_EQ(s.impedances[2].z.real(), 113.16);
  EXPECT_DOUBLE_EQ(s.impedances[2].z.imag(), -53.513);
  EXPECT_DOUBLE_EQ(s.impedances[4].frequenceMHz, 14.317);
}

TEST(LectureNec, DiagrammeAuDessusDUnSol) {
  const auto lu = LireSortieNec(Fixture("diagramme_sol_moyen.out"));
  ASSERT_TRUE(std::holds_alternative<TSortieNec>(lu)) << std::get<QString>(lu).toStdString();
  const TSortieNec& s = std::get<TSortieNec>(lu);
  ASSERT_EQ(s.impedances.size(), 1u);
  EXPECT_DOUBLE_EQ(s.impedances[0].z.real(), 111.31);
  EXPECT_DOUBLE_EQ(s.impedances[0].z.imag(), -52.193);
  ASSERT_EQ(s.diagramme.size(), 12u);
  EXPECT_DOUBLE_EQ(s.diagramme[0].theta, 0);
  EXPECT_DOUBLE_EQ(s.diagramme[0].gainDbi, -8.22);
  // θ runs fastest; the horizon of a real ground radiates nothing.
  EXPECT_DOUBLE_EQ(s.diagramme[3].theta, 90);
  EXPECT_DOUBLE_EQ(s.diagramme[3].gainDbi, -999.99);
  EXPECT_DOUBLE_EQ(s.diagramme[10].theta, 60);
  EXPECT_DOUBLE_EQ(s.diagramme[10].phi, 60);
  EXPECT_DOUBLE_EQ(s.diagramme[10].gainDbi, 1.39);
}

// After a pattern at each of several frequencies, nec2c echoes the next card with no blank line.
TEST(LectureNec, LeDiagrammeDeLaDerniereFrequenceFinitALaCarteSuivante) {
  const auto lu = LireSortieNec(Fixture("avant_arriere_frequences.out"));
  ASSERT_TRUE(std::holds_alternative<TSortieNec>(lu)) << std::get<QString>(lu).toStdString();
  const TSortieNec& s = std::get<TSortieNec>(lu);
  ASSERT_EQ(s.impedances.size(), 2u);
  ASSERT_EQ(s.diagramme.size(), 4u);
  EXPECT_DOUBLE_EQ(s.diagramme[3].phi, 270);
  EXPECT_DOUBLE_EQ(s.diagramme[3].gainDbi, 2.84);
}

TEST(LectureNec, UneErreurDeNecDonneSaRaison) {
  const auto lu = LireSortieNec(Fixture("erreur_source.out"));
  ASSERT_TRUE(std::holds_alternative<QString>(lu));
  EXPECT_EQ(std::get<QString>(lu),
            u"nec2c n'a donné aucune impédance (NO SEGMENT HAS AN ITAG OF 4)"_s);
}

// Cut anywhere inside a source or pattern line, or garbled, the output is refused; cut between
// lines, it keeps what it completed.
TEST(LectureNec, SortiesTronqueesOuAbimees) {
  const QByteArray sol = Fixture("diagramme_sol_moyen.out");
  const qsizetype ligneZ = sol.indexOf("1.1131E+02");
  const qsizetype ligneRP = sol.indexOf("1.39  ");
  ASSERT_GT(ligneZ, 0);
  ASSERT_GT(ligneRP, 0);
  const std::pair<const char*, QByteArray> cas[] = {
      {"vide", QByteArray()},
      {"dans_l_impedance", sol.left(ligneZ + 6)},
      {"apres_la_reactance", sol.left(sol.indexOf("-5.2193E+01") + 11)},
      {"dans_le_diagramme", sol.left(ligneRP + 2)},
      {"frequence_illisible", QByteArray(sol).replace("1.4175E+01 MHz", "1.4175E+xx MHz")},
      {"reactance_non_nombre", QByteArray(sol).replace("-5.2193E+01", "nan        ")},
      {"gain_infini", QByteArray(sol).replace("1.39 ", "inf  ")},
  };
  for (const auto& [nom, texte] : cas) {
    EXPECT_TRUE(std::holds_alternative<QString>(LireSortieNec(texte))) << nom;
  }
  const auto coupe = LireSortieNec(sol.left(sol.indexOf('\n', ligneRP) + 1));
  ASSERT_TRUE(std::holds_alternative<TSortieNec>(coupe));
  EXPECT_EQ(std::get<TSortieNec>(coupe).diagramme.size(), 11u);
}

TEST(LectureNec, UneSortieEnormeEstRefuseeSansEtreLue) {
  QByteArray enorme(TAILLE_SORTIE_MAX + 1, ' ');
  ASSERT_TRUE(std::holds_alternative<QString>(LireSortieNec(enorme)));
  EXPECT_EQ(std::get<QString>(LireSortieNec(enorme)), u"la sortie de nec2c est trop volumineuse"_s);
}

}  // namespace
