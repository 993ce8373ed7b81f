// Files of antenna analysers: the fixtures made by tests/fixtures/mesures/fabriquer.py from a
// nec2c run of a loop whose SWR through the section is lowest at 14.2130 MHz and whose feed point
// resonates at 14.2095 MHz; then files no analyser should write.

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <future>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "mesure/ChiffresReleve.h"

using namespace Qt::StringLiterals;
using namespace Mesure;

namespace {

constexpr double F = 14.175;

QByteArray Fixture(const QString& nom) {
  QFile fichier(QStringLiteral(ORVANE_FIXTURES "/mesures/") + nom);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

class FichierAnalyseur : public testing::TestWithParam<const char*> {};

// Every format, unit and separator gives the same sweep and the same minimum.
TEST_P(FichierAnalyseur, LeSwrMinimalEstCeluiDuModele) {
  const QString nom = QString::fromLatin1(GetParam());
  const auto releve = LireReleve(Fixture(nom), nom, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve)) << std::get<QString>(releve).toStdString();
  const TReleve& r = std::get<TReleve>(releve);
  ASSERT_EQ(r.points.size(), 41u);
  EXPECT_NEAR(r.points.front().frequenceMHz, 13.5, 1e-6);
  EXPECT_NEAR(r.points.back().frequenceMHz, 15.0, 1e-6);
  EXPECT_NEAR(r.points.front().tos, 3.47, 0.002);
  const auto minimum = TosMinimal(r, F);
  ASSERT_TRUE(std::holds_alternative<double>(minimum)) << std::get<QString>(minimum).toStdString();
  EXPECT_NEAR(std::get<double>(minimum), 14.2130, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Releve, FichierAnalyseur,
                         testing::Values("releve_ri_hz.s1p", "releve_ma_mhz.s1p",
                                         "releve_db_hz.s1p", "releve_virgule.csv",
                                         "releve_point_virgule.csv"),
                         [](const auto& info) {
                           return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

class ReleveAuPointDAlimentation : public testing::TestWithParam<const char*> {};

// R and X, or S in magnitude and angle: the angles in degrees and S turned into Z the right way
// round put the resonance where the model has it.
TEST_P(ReleveAuPointDAlimentation, DonneLaResonance) {
  const QString nom = QString::fromLatin1(GetParam());
  const auto releve = LireReleve(Fixture(nom), nom, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve)) << std::get<QString>(releve).toStdString();
  const TReleve& r = std::get<TReleve>(releve);
  EXPECT_TRUE(r.impedances);
  EXPECT_NEAR(r.points.front().frequenceMHz, 13.5, 1e-9);
  const auto resonance = ResonanceReleve(r, F);
  ASSERT_TRUE(std::holds_alternative<double>(resonance))
      << std::get<QString>(resonance).toStdString();
  EXPECT_NEAR(std::get<double>(resonance), 14.2095, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Releve, ReleveAuPointDAlimentation,
                         testing::Values("releve_rx.csv", "releve_point_ma.s1p",
                                         "releve_point_db.s1p"),
                         [](const auto& info) {
                           return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

// A sweep of SWR only has no resonance to give.
TEST(Releve, UnReleveDeSwrNeDonnePasDeResonance) {
  const auto swr = LireReleve(Fixture(u"releve_virgule.csv"_s), u"releve_virgule.csv"_s, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(swr));
  EXPECT_TRUE(std::holds_alternative<QString>(ResonanceReleve(std::get<TReleve>(swr), F)));
}

// The SWR read off the sweep at the measured point: between two points, and none beside a point
// where the loop absorbs nothing.
TEST(Releve, LeSwrLuEntreDeuxPointsEtPasPresDUneReflexionTotale) {
  const TReleve releve{{{14.0, 1.5, {}}, {14.1, 2.5, {}}, {14.2, INFINITY, {}}}, false};
  EXPECT_NEAR(*TosReleve(releve, 14.05), 2.0, 1e-9);
  EXPECT_FALSE(TosReleve(releve, 14.15));
  EXPECT_FALSE(TosReleve(releve, 14.3));
}

struct CasUnite {
  const char* nom;
  const char* entete;
  double parMHz;  // the unit's figures in one MHz
};

const CasUnite UNITES[] = {
    {"ghz_entre_parentheses", "Frequency (GHz),SWR", 1e-3},
    {"khz_entre_crochets", "Freq [kHz];VSWR", 1e3},
    {"mhz_dans_le_nom", "f_mhz,swr", 1},
    {"ghz_devine", "Frequency,SWR", 1e-3},
    {"hz_devine", "Frequency,SWR", 1e6},
};

class UniteCsv : public testing::TestWithParam<CasUnite> {};

// The unit the header names, else the one that puts the sweep around F.
TEST_P(UniteCsv, LesFrequencesSontEnMHz) {
  const CasUnite& c = GetParam();
  const char separateur = QByteArray(c.entete).contains(';') ? ';' : ',';
  QByteArray contenu = QByteArray(c.entete) + '\n';
  for (const double mhz : {13.9, 14.0, 14.1, 14.2, 14.3}) {
    contenu += QByteArray::number(mhz * c.parMHz, 'g', 12) + separateur + "1.5\n";
  }
  const auto releve = LireReleve(contenu, u"a.csv"_s, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve)) << std::get<QString>(releve).toStdString();
  EXPECT_NEAR(std::get<TReleve>(releve).points.front().frequenceMHz, 13.9, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Releve, UniteCsv, testing::ValuesIn(UNITES),
                         [](const auto& info) { return std::string(info.param.nom); });

QByteArray PointsCsv(int nombre) {
  QByteArray contenu = "f_mhz,swr\n";
  for (int i = 0; i < nombre; ++i) {
    contenu += QByteArray::number(13 + i * 2.0 / nombre, 'f', 7) + ",1.5\n";
  }
  return contenu;
}

struct CasHostile {
  const char* nom;
  const char* fichier;
  QByteArray contenu;
  const char16_t* debut;  // of the French sentence
};

const CasHostile HOSTILES[] = {
    {"trop_gros", "a.csv", QByteArray(TAILLE_RELEVE_MAX + 1, 'x'), u"Le fichier dépasse 5 Mo"},
    {"binaire", "a.s1p", QByteArray("# MHZ S RI\n14 0.1 0\x00\x01\x02", 20),
     u"Ligne 2 du relevé : octets qui ne sont pas du texte"},
    {"utf8_invalide", "a.csv", "f,swr\n14,1\xff\xfe\n", u"Ligne 2 du relevé : octets"},
    {"nan", "a.s1p", "# MHZ S RI\n14.0 0.1 0\n14.1 nan 0\n14.2 0.1 0\n14.3 0.1 0\n14.4 0.1 0\n",
     u"Ligne 3 du relevé : valeur non finie"},
    {"infini", "a.csv", "f_mhz,swr\n14.0,1.5\n14.1,inf\n14.2,1.2\n14.3,1.6\n14.4,2\n",
     u"Ligne 3 du relevé : valeur non finie"},
    {"module_s_un", "a.s1p",
     "# MHZ S MA\n14.0 0.5 0\n14.1 1.0 10\n14.2 0.1 0\n14.3 0.2 0\n14.4 0.5 0\n",
     u"Ligne 3 du relevé : |S| ≥ 1"},
    {"frequence_negative", "a.s1p",
     "# MHZ S RI\n-14.0 0.5 0\n14.1 0.1 0\n14.2 0.1 0\n14.3 0.2 0\n14.4 0.5 0\n",
     u"Ligne 2 du relevé : fréquence négative ou nulle"},
    {"frequence_repetee", "a.s1p",
     "# MHZ S RI\n14.0 0.5 0\n14.1 0.1 0\n14.1 0.1 0\n14.3 0.2 0\n14.4 0.5 0\n",
     u"Ligne 4 du relevé : fréquence répétée"},
    {"quatre_points", "a.csv", "f_mhz,swr\n14.0,1.5\n14.1,1.2\n14.2,1.3\n14.3,1.6\n",
     u"Le relevé a 4 points : il en faut au moins 5"},
    {"loin_de_f", "a.csv", "f_mhz,swr\n7.0,1.5\n7.1,1.2\n7.2,1.1\n7.3,1.6\n7.4,2\n",
     u"Aucun point du relevé n'est à moins de 20 % de F = 14.175 MHz"},
    {"sans_colonne_utile", "a.csv", "f_mhz,gain\n14,1\n",
     u"Ligne 1 du relevé : il faut une colonne SWR"},
    {"option_inconnue", "a.s1p", "# MHZ Y RI\n14 0.1 0\n", u"Ligne 1 du relevé : option « Y »"},
    {"swr_sous_un", "a.csv", "f_mhz;swr\n14,0;0,5\n",
     u"Ligne 2 du relevé : un SWR vaut au moins 1"},
    {"texte_au_lieu_d_un_nombre", "a.s1p", "# MHZ S RI\n14 zero 0\n",
     u"Ligne 2 du relevé : « zero » n'est pas un nombre"},
    // Read field by field, 1,91 would be an SWR of 1.
    {"virgule_decimale_et_separateur_virgule", "a.csv",
     "Frequency (Hz),SWR\n13900000,1,91\n14000000,1,52\n",
     u"Ligne 2 du relevé : 3 champs pour 2 colonnes d'en-tête (virgule décimale et séparateur "
     u"virgule : utilisez le point-virgule)."},
    {"plus_de_champs_que_l_en_tete", "a.csv", "f_mhz;swr\n14,0;1,5;7\n",
     u"Ligne 2 du relevé : 3 champs pour 2 colonnes d'en-tête."},
    {"module_negatif", "a.s1p",
     "# MHZ S MA\n14.0 0.5 0\n14.1 -0.5 10\n14.2 0.1 0\n14.3 0.2 0\n14.4 0.5 0\n",
     u"Ligne 3 du relevé : module négatif"},
    {"lignes_vides", "a.csv", QByteArray(TAILLE_RELEVE_MAX, '\n'), u"Le relevé est vide."},
    {"plus_de_points_qu_un_analyseur", "a.csv", PointsCsv(POINTS_RELEVE_MAX + 1),
     u"Le relevé dépasse 100000 points"},
    {"touchstone_quatre_nombres", "a.s1p", "# MHZ S RI\n14 0.1 0 0.2\n",
     u"Ligne 2 du relevé : une ligne de données d'un port a trois nombres"},
    {"touchstone_z_resistance_negative", "a.s1p", "# MHZ Z RI\n14 -1 0\n",
     u"Ligne 2 du relevé : résistance négative"},
    {"csv_resistance_negative", "a.csv", "f_mhz,r,x\n14,-5,0\n",
     u"Ligne 2 du relevé : résistance négative"},
};

class FichierHostile : public testing::TestWithParam<CasHostile> {};

TEST_P(FichierHostile, RefuseEnFrancaisSansChiffre) {
  const CasHostile& c = GetParam();
  const auto releve = LireReleve(c.contenu, QString::fromLatin1(c.fichier), F);
  ASSERT_TRUE(std::holds_alternative<QString>(releve));
  EXPECT_TRUE(std::get<QString>(releve).startsWith(QString::fromUtf16(c.debut)))
      << std::get<QString>(releve).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Releve, FichierHostile, testing::ValuesIn(HOSTILES),
                         [](const auto& info) { return std::string(info.param.nom); });

// A sparse sweep whose lowest point near F has a neighbour far away: the parabola through them
// would put the minimum far from F, where nothing was measured.
TEST(Releve, UnMinimumTirePlusLoinQueFEstRefuse) {
  const auto releve =
      LireReleve("f_mhz,swr\n1.0,1.1\n11.5,1.05\n14.0,3\n14.1,3.5\n14.4,4\n", u"a.csv"_s, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve));
  const auto minimum = TosMinimal(std::get<TReleve>(releve), F);
  ASSERT_TRUE(std::holds_alternative<QString>(minimum)) << std::get<double>(minimum);
}

// A minimum on the edge of the sweep is no minimum: the sweep must go past it.
TEST(Releve, UnMinimumAuBordEstRefuse) {
  for (const char* contenu : {"f_mhz,swr\n14.0,1.1\n14.1,1.2\n14.2,1.3\n14.3,1.6\n14.4,2\n",
                              "f_mhz,swr\n14.0,2\n14.1,1.6\n14.2,1.3\n14.3,1.2\n14.4,1.1\n"}) {
    const auto releve = LireReleve(contenu, u"a.csv"_s, F);
    ASSERT_TRUE(std::holds_alternative<TReleve>(releve));
    const auto minimum = TosMinimal(std::get<TReleve>(releve), F);
    ASSERT_TRUE(std::holds_alternative<QString>(minimum)) << contenu;
    EXPECT_TRUE(std::get<QString>(minimum).startsWith(u"Le SWR minimal est au bord du relevé"_s));
  }
}

// Files as the window and the command line open them: nothing that cannot be a sweep gives a
// figure, and nothing waits for a writer.
struct CasFichier {
  const char* nom;
  std::function<QString(const QString& dossier)> creer;  // the path to read
  const char16_t* extrait;                               // of the refusal
};

QString Ecrire(const QString& chemin, const QByteArray& contenu) {
  QFile fichier(chemin);
  fichier.open(QIODevice::WriteOnly);
  fichier.write(contenu);
  return chemin;
}

const CasFichier FICHIERS[] = {
    // A sweep that the size limit cuts only after its last byte.
    {"un_octet_de_trop",
     [](const QString& d) {
       QByteArray contenu = "f_mhz,swr\n13.8,2\n14.0,1.5\n14.2,1.1\n14.4,1.6\n14.6,2.2\n";
       contenu.append(TAILLE_RELEVE_MAX + 1 - contenu.size(), '\n');
       return Ecrire(d + u"/gros.csv"_s, contenu);
     },
     u"Le fichier dépasse 5 Mo"},
    {"tube_sans_ecrivain",
     [](const QString& d) {
       const QString chemin = d + u"/tube.csv"_s;
       mkfifo(QFile::encodeName(chemin).constData(), 0600);
       return chemin;
     },
     u"/tube.csv » n'est pas un fichier : ce n'est pas un relevé d'analyseur."},
};

void PrintTo(const CasFichier& c, std::ostream* os) {
  *os << c.nom;
}

class FichierReleve : public testing::TestWithParam<CasFichier> {};

TEST_P(FichierReleve, RefuseSansAttendre) {
  QTemporaryDir dossier;
  const QString chemin = GetParam().creer(dossier.path());
  // Should the reader wait on the pipe, a writer ends the wait (the bound only turns a hang into
  // a failure).
  std::promise<void> lu;
  std::thread secours([chemin, attente = lu.get_future()] {
    if (attente.wait_for(std::chrono::seconds(60)) == std::future_status::timeout) {
      QFile ecrivain(chemin);
      ecrivain.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
  });
  const auto releve = LireFichierReleve(chemin, F);
  lu.set_value();
  secours.join();
  ASSERT_TRUE(std::holds_alternative<QString>(releve));
  EXPECT_TRUE(std::get<QString>(releve).contains(QString::fromUtf16(GetParam().extrait)))
      << std::get<QString>(releve).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Releve, FichierReleve, testing::ValuesIn(FICHIERS),
                         [](const auto& info) { return std::string(info.param.nom); });

// A sweep with no dip near F gives no SWR minimum: flat, or still falling where the window round
// F ends. Readings the analyser rounded to equal values are one flat bottom: its middle.
TEST(Releve, SansCreuxPresDeFPasDeMinimum) {
  for (const char* contenu :
       {"f_mhz,swr\n10,1.5\n11,1.5\n12,1.5\n13,1.5\n14,1.5\n15,1.5\n16,1.5\n17,1.5\n18,1.5\n",
        "f_mhz,swr\n12,8\n13,7\n14,6\n15,5\n16,4\n17,3\n18,2\n19,1.2\n"}) {
    const auto releve = LireReleve(contenu, u"a.csv"_s, F);
    ASSERT_TRUE(std::holds_alternative<TReleve>(releve));
    const auto minimum = TosMinimal(std::get<TReleve>(releve), F);
    EXPECT_TRUE(std::holds_alternative<QString>(minimum))
        << contenu << " : " << std::get<double>(minimum);
  }
  const auto arrondi = LireReleve(
      "f_mhz,swr\n14.0,1.5\n14.1,1.1\n14.2,1.04\n14.3,1.04\n14.4,1.2\n14.5,1.6\n", u"a.csv"_s, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(arrondi));
  const auto milieu = TosMinimal(std::get<TReleve>(arrondi), F);
  ASSERT_TRUE(std::holds_alternative<double>(milieu));
  EXPECT_DOUBLE_EQ(std::get<double>(milieu), 14.25);
}

// One sweep, Z = 100 + j 800 (f / 14.21 − 14.21 / f), written as analysers and their options write
// it: every writing reads back the same frequencies and impedances.
std::complex<double> ZEcrite(double f) {
  return {100, 800 * (f / 14.21 - 14.21 / f)};
}

QByteArray N(double v) {
  return QByteArray::number(v, 'g', 12);
}

std::complex<double> S(std::complex<double> z, double reference = 50) {
  return (z - reference) / (z + reference);
}

struct CasEcriture {
  const char* nom;
  const char* fichier;
  QByteArray entete;
  QByteArray (*ligne)(double f, std::complex<double> z);
};

const CasEcriture ECRITURES[] = {
    // No option line: GHz, S, MA, R 50.
    {"touchstone_sans_options", "a.s1p", "! sans ligne d'options\n",
     [](double f, std::complex<double> z) {
       return N(f / 1e3) + ' ' + N(std::abs(S(z))) + ' ' +
              N(std::arg(S(z)) * 180 / std::numbers::pi) + '\n';
     }},
    {"touchstone_z_normalise", "a.s1p", "# MHz Z RI R 50\n",
     [](double f, std::complex<double> z) {
       return N(f) + ' ' + N(z.real() / 50) + ' ' + N(z.imag() / 50) + '\n';
     }},
    {"touchstone_s_reference_75", "a.s1p", "# MHz S RI R 75\n",
     [](double f, std::complex<double> z) {
       return N(f) + ' ' + N(S(z, 75).real()) + ' ' + N(S(z, 75).imag()) + '\n';
     }},
    {"csv_tabulation_virgule_decimale", "a.csv", "freq (MHz)\tR\tX\n",
     [](double f, std::complex<double> z) {
       return QByteArray(N(f) + '\t' + N(z.real()) + '\t' + N(z.imag()) + '\n').replace('.', ',');
     }},
    {"csv_guillemets", "a.csv", "\"f (MHz)\",\"r\",\"x\"\n",
     [](double f, std::complex<double> z) {
       return '"' + N(f) + "\",\"" + N(z.real()) + "\",\"" + N(z.imag()) + "\"\n";
     }},
};

class EcritureReleve : public testing::TestWithParam<CasEcriture> {};

TEST_P(EcritureReleve, RelitLesMemesImpedances) {
  const CasEcriture& c = GetParam();
  const double frequences[] = {13.9, 14.0, 14.1, 14.2, 14.3};
  QByteArray contenu = c.entete;
  for (const double f : frequences) {
    contenu += c.ligne(f, ZEcrite(f));
  }
  const auto releve = LireReleve(contenu, QString::fromLatin1(c.fichier), F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve)) << std::get<QString>(releve).toStdString();
  const TReleve& r = std::get<TReleve>(releve);
  ASSERT_TRUE(r.impedances);
  ASSERT_EQ(r.points.size(), 5u);
  for (size_t i = 0; i < r.points.size(); ++i) {
    EXPECT_NEAR(r.points[i].frequenceMHz, frequences[i], 1e-9);
    EXPECT_NEAR(r.points[i].z->real(), ZEcrite(frequences[i]).real(), 1e-6);
    EXPECT_NEAR(r.points[i].z->imag(), ZEcrite(frequences[i]).imag(), 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Releve, EcritureReleve, testing::ValuesIn(ECRITURES),
                         [](const auto& info) { return std::string(info.param.nom); });

// An SWR column is the analyser's own reading: it is the one used, not the SWR of R and X.
TEST(Releve, LaColonneSwrPrimeSurRX) {
  const auto releve = LireReleve(
      "f_mhz,r,x,swr\n14.0,50,0,2\n14.1,50,0,1.5\n14.2,50,0,1.2\n14.3,50,0,1.6\n14.4,50,0,2\n",
      u"a.csv"_s, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve));
  EXPECT_DOUBLE_EQ(std::get<TReleve>(releve).points[2].tos, 1.2);
}

// X crosses zero going up twice: the crossing nearest F is the loop's resonance.
TEST(Releve, LaResonanceEstLePassageLePlusPresDeF) {
  const auto releve = LireReleve(
      "f_mhz,r,x\n11.5,50,-10\n12.0,50,10\n12.5,50,-10\n14.0,50,-10\n14.4,50,10\n", u"a.csv"_s, F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(releve));
  const auto resonance = ResonanceReleve(std::get<TReleve>(releve), F);
  ASSERT_TRUE(std::holds_alternative<double>(resonance));
  EXPECT_NEAR(std::get<double>(resonance), 14.2, 1e-9);
}

}  // namespace
