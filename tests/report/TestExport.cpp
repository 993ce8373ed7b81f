#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "report/Export.h"

#include "LimiteTailleFichier.h"

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

struct CasNom {
  const char* nom;
  double frequence;
  const char16_t* attendu;
};

const CasNom NOMS[] = {
    {"trois_decimales", 14.175, u"DeltaLoop_14.175MHz.txt"},
    {"zeros_de_fin_retires", 7.1, u"DeltaLoop_7.1MHz.txt"},
    {"entier_sans_point", 145, u"DeltaLoop_145MHz.txt"},
    {"limite_basse", 0.1, u"DeltaLoop_0.1MHz.txt"},
    {"limite_haute", 5000, u"DeltaLoop_5000MHz.txt"},
    {"arrondi_au_kilohertz", 3.6504, u"DeltaLoop_3.65MHz.txt"},
};

class NomPropose : public testing::TestWithParam<CasNom> {};

TEST_P(NomPropose, DonneLaFrequenceEnMegahertz) {
  EXPECT_EQ(NomFichierPropose(GetParam().frequence), QString::fromUtf16(GetParam().attendu));
}

INSTANTIATE_TEST_SUITE_P(Export, NomPropose, testing::ValuesIn(NOMS),
                         [](const auto& info) { return std::string(info.param.nom); });

QByteArray Lire(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<illisible>");
}

void Ecrire(const QString& chemin, const QByteArray& octets) {
  QFile fichier(chemin);
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(octets);
}

const QByteArray RAPPORT = QByteArray("ligne\r\n").repeated(54);

class EcrireFichierTest : public testing::Test {
 protected:
  QTemporaryDir dossier;
  QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
};

TEST_F(EcrireFichierTest, CreeLeFichierAvecLesOctetsExacts) {
  EXPECT_EQ(EcrireFichier(Chemin(u"rapport.txt"_s), RAPPORT), std::nullopt);
  EXPECT_EQ(Lire(Chemin(u"rapport.txt"_s)), RAPPORT);
}

TEST_F(EcrireFichierTest, RemplaceUnFichierExistantEnEntier) {
  Ecrire(Chemin(u"rapport.txt"_s), QByteArray(10000, 'x'));
  EXPECT_EQ(EcrireFichier(Chemin(u"rapport.txt"_s), RAPPORT), std::nullopt);
  EXPECT_EQ(Lire(Chemin(u"rapport.txt"_s)), RAPPORT);
}

TEST_F(EcrireFichierTest, DossierInexistant) {
  const QString chemin = Chemin(u"absent/rapport.txt"_s);
  const auto erreur = EcrireFichier(chemin, RAPPORT);
  ASSERT_TRUE(erreur);
  EXPECT_FALSE(erreur->isEmpty());
  EXPECT_FALSE(QFileInfo::exists(chemin));
}

TEST_F(EcrireFichierTest, UnDossierNEstPasRemplace) {
  ASSERT_TRUE(QDir(dossier.path()).mkdir(u"rapport.txt"_s));
  EXPECT_TRUE(EcrireFichier(Chemin(u"rapport.txt"_s), RAPPORT));
  EXPECT_TRUE(QFileInfo(Chemin(u"rapport.txt"_s)).isDir());
}

#ifdef Q_OS_LINUX
// Root writes almost anywhere: these are places the kernel itself refuses.
TEST_F(EcrireFichierTest, DossierQueLeNoyauRefuse) {
  EXPECT_TRUE(EcrireFichier(u"/proc/orvane_rapport.txt"_s, RAPPORT));
  EXPECT_FALSE(QFileInfo::exists(u"/proc/orvane_rapport.txt"_s));
}

TEST_F(EcrireFichierTest, PeripheriquePleinSansLeRemplacer) {
  const auto erreur = EcrireFichier(u"/dev/full"_s, RAPPORT);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(*erreur, u"No space left on device"_s);
  struct stat infos {};
  ASSERT_EQ(stat("/dev/full", &infos), 0);
  EXPECT_TRUE(S_ISCHR(infos.st_mode));
}

// A write that fails half-way (here the process may not write files larger than 1 KiB) leaves
// the existing file with its old bytes, and no temporary file behind.
TEST_F(EcrireFichierTest, UnEchecGardeLAncienContenu) {
  const QString chemin = Chemin(u"rapport.txt"_s);
  Ecrire(chemin, "ancien contenu");

  std::optional<QString> erreur;
  {
    const LimiteTailleFichier limite(1024);
    erreur = EcrireFichier(chemin, RAPPORT.repeated(10));
  }

  ASSERT_TRUE(erreur);
  EXPECT_EQ(*erreur, u"File too large"_s);
  EXPECT_EQ(Lire(chemin), QByteArray("ancien contenu"));
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{u"rapport.txt"_s});
}
#endif

}  // namespace
