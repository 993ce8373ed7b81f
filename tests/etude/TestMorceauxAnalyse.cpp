// The pieces of the analysis without the solver: the interpolated sweep, the trim search, the
// run scheduler under any parallelism, the figures and their JSON.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "fenetre/LanceurFactice.h"

#include "etude/AnalyseNec.h"
#include "etude/TexteAnalyse.h"
#include "etude/TexteFaisceau.h"

using namespace Qt::StringLiterals;
using namespace Nec;
using namespace Etude;

namespace {

// A loop's Z over F ± 5 %, as a ratio of polynomials: what the fit should find exactly.
std::complex<double> ZLisse(double f) {
  const double s = (f - 14.175) / 0.70875;
  const std::complex<double> n(113 + 9 * s + 2 * s * s, -53 + 140 * s - 6 * s * s);
  return n / std::complex<double>(1 + 0.05 * s, 0.02 * s);
}

// Answers every point the sweep asks for until it is finished; the number of solver runs.
int Remplir(TBalayageInterpole& b, const std::function<std::complex<double>(int, double)>& z) {
  int calculs = 0;
  while (!b.Fini()) {
    for (const int i : b.Demandes()) {
      b.Recevoir(i, z(i, b.Frequence(i)));
      ++calculs;
    }
    b.Avancer();
  }
  return calculs;
}

TEST(BalayageInterpole, UnZLisseSeRetrouveAvecSeptCalculs) {
  TBalayageInterpole b(FrequencesBalayage(14.175));
  EXPECT_EQ(Remplir(b, [](int, double f) { return ZLisse(f); }), 7);
  EXPECT_FALSE(b.Complet());
  const auto balayage = b.Balayage();
  ASSERT_EQ(balayage.size(), 101u);
  for (size_t i = 0; i < balayage.size(); ++i) {
    EXPECT_DOUBLE_EQ(balayage[i].frequenceMHz, 14.175 * 0.95 + double(i) * 0.014175);
    EXPECT_LT(std::abs(balayage[i].z - ZLisse(balayage[i].frequenceMHz)), 1e-6) << i;
  }
}

// Noise of 3 % from point to point: no fit foretells the held-out points, so every point of the
// sweep is computed, and the solver's own figures are the sweep.
TEST(BalayageInterpole, SansConvergenceChaquePointEstCalcule) {
  TBalayageInterpole b(FrequencesBalayage(14.175));
  const auto bruite = [](int i, double f) { return ZLisse(f) * (i % 2 ? 1.03 : 0.97); };
  EXPECT_EQ(Remplir(b, bruite), 101);
  EXPECT_TRUE(b.Complet());
  const auto balayage = b.Balayage();
  for (size_t i = 0; i < balayage.size(); ++i) {
    EXPECT_EQ(balayage[i].z, bruite(int(i), balayage[i].frequenceMHz));
  }
}

struct CasAjustage {
  const char* nom;
  std::vector<std::complex<double>> reponses;  // Z at F of each perimeter tried
  bool trouve;
  double tolerance = TRechercheAjustage::TOLERANCE_X;
};

// The search stops only once |X| is within its share of R, 1 % unless told, and gives that try's
// own figures.
const CasAjustage AJUSTAGES[] = {
    {"resonne_au_premier_essai", {{117, 1.1}}, true},
    {"x_a_1_5_pour_cent_continue", {{117, 1.8}, {117, -0.5}}, true},
    {"x_exactement_a_1_pour_cent", {{100, 2}, {100, 1}}, true},
    {"jamais_dans_la_tolerance",
     {{117, 5}, {117, -5}, {117, 5}, {117, -5}, {117, 5}, {117, -5}, {117, 5}, {117, -5}},
     false},
    {"impedance_absurde", {{-3, 0}}, false},
    // The cut from a measurement is said to the millimetre.
    {"au_millieme_continue", {{117, 1.1}, {117, 0.2}, {117, -0.1}}, true, 0.001},
};

class Ajustage : public testing::TestWithParam<CasAjustage> {};

TEST_P(Ajustage, SArreteDansLaToleranceEtDonneLesChiffresDuDernierEssai) {
  const CasAjustage& c = GetParam();
  const TModeleBoucle modele{14.175, 22.0, 2};
  TRechercheAjustage recherche(modele, {113, -53}, 14.445, std::nullopt, c.tolerance);
  EXPECT_NEAR(*recherche.Essai(), 22.0 * 14.445 / 14.175, 1e-12);  // the scaled guess first
  std::vector<double> essais;
  for (const auto& z : c.reponses) {
    ASSERT_TRUE(recherche.Essai());
    essais.push_back(*recherche.Essai());
    recherche.Recevoir(z);
  }
  EXPECT_TRUE(recherche.Finie());
  ASSERT_EQ(recherche.Resultat().has_value(), c.trouve);
  if (c.trouve) {
    EXPECT_EQ(recherche.Resultat()->perimetreM, essais.back());
    EXPECT_EQ(recherche.Resultat()->z, c.reponses.back());
    EXPECT_LE(std::abs(recherche.Resultat()->z.imag()),
              c.tolerance * recherche.Resultat()->z.real());
  }
}

INSTANTIATE_TEST_SUITE_P(Analyse, Ajustage, testing::ValuesIn(AJUSTAGES),
                         [](const auto& info) { return std::string(info.param.nom); });

// Runs an analysis to its end with the stand-in, at the parallelism given.
struct TAnalyseFactice {
  explicit TAnalyseFactice(int parallelisme) : analyse(nec) {
    analyse.DefinirParallelisme(parallelisme);
  }
  TResultatAnalyse Executer(const TModeleBoucle& modele) {
    QSignalSpy terminee(&analyse, &TAnalyseNec::Terminee);
    analyse.Lancer(modele);
    nec.RepondreTout();
    EXPECT_EQ(terminee.count(), 1);
    return terminee.isEmpty() ? TResultatAnalyse{} : terminee.at(0).at(0).value<TResultatAnalyse>();
  }
  TLanceurFactice nec;
  TAnalyseNec analyse;
};

// However many cores, the work is shared into no more runs than it holds, and the figures are
// those of a single run at a time.
TEST(Parallelisme, DeUnACinqCentsLeResultatEstLeMeme) {
  const TModeleBoucle modele{14.175, 312.3954 / 14.175, 2, TPolarisation::Horizontale, TSol::Moyen,
                             10};
  TAnalyseFactice seul(1);
  const QByteArray attendu = JsonAnalyse(seul.Executer(modele));
  for (const int parallelisme : {2, 3, 7, 64, 500}) {
    TAnalyseFactice plusieurs(parallelisme);
    EXPECT_EQ(JsonAnalyse(plusieurs.Executer(modele)), attendu) << parallelisme;
    EXPECT_LE(plusieurs.nec.demandes.size(), 24u) << parallelisme;
    for (const auto& d : plusieurs.nec.demandes) {
      EXPECT_TRUE(d.deck.contains(u"\nFR "_s)) << parallelisme;
      // One segmentation for every run, the trim search's included.
      EXPECT_EQ(d.deck.count(u"\nGW "_s), 3);
      EXPECT_EQ(d.deck.count(QRegularExpression(u"\nGW [123] 9 "_s)), 3) << d.deck.toStdString();
    }
  }
}

// The sweep's frequencies are the deck's, F sits in the middle, and the pattern's maximum and
// cuts follow the stand-in's broadside lobe.
TEST(Parallelisme, LesFrequencesSontCellesDuDeck) {
  TAnalyseFactice a(2);
  const TResultatAnalyse r = a.Executer({14.175, 312.3954 / 14.175, 2});
  ASSERT_EQ(r.balayage.size(), 101u);
  const TFrequences grille = FrequencesBalayage(14.175);
  for (size_t i = 0; i < r.balayage.size(); ++i) {
    EXPECT_EQ(r.balayage[i].frequenceMHz, grille.debutMHz + double(i) * grille.pasMHz);
  }
  EXPECT_EQ(r.auCentre.frequenceMHz, 14.175);
  EXPECT_NEAR(r.resonance->frequenceMHz, 14.175 * 1.02, 1e-9);
  EXPECT_NEAR(r.thetaMax, 90, 1e-9);
  EXPECT_NEAR(r.phiMax, 90, 1e-9);
  ASSERT_TRUE(r.ajustage);
  EXPECT_NEAR(r.ajustage->perimetreM, 312.3954 / 14.175 * 1.02, 1e-6);
}

// NEC prints two decimals, so a broad lobe's top is a plateau: its middle stands for the
// maximum, whatever order the points came in.
TEST(Diagramme, UnPlateauDonneSonMilieu) {
  std::vector<TPointDiagramme> points = {
      {80, 90, 2.84}, {84, 90, 2.85}, {86, 90, 2.85}, {88, 90, 2.85}, {90, 90, 2.84}};
  for (int tour = 0; tour < 2; ++tour) {
    const TPointDiagramme m = Maximum(points);
    EXPECT_EQ(m.theta, 86);
    EXPECT_EQ(m.gainDbi, 2.85);
    std::reverse(points.begin(), points.end());
  }
}

// The JSON's keys, every one of them, and the elevation where θ would be wrong.
TEST(JsonAnalyse, LesClesExactesEtLElevation) {
  TAnalyseFactice a(1);
  TResultatAnalyse r = a.Executer({14.175, 312.3954 / 14.175, 2});
  r.thetaMax = 80;
  const QJsonObject o = QJsonDocument::fromJson(JsonAnalyse(r)).object();
  QStringList cles = o.keys();
  cles.sort();
  EXPECT_EQ(cles, QStringList({u"azimut_max_deg"_s,
                               u"balayage"_s,
                               u"balayage_complet"_s,
                               u"bande_swr2_mhz"_s,
                               u"conducteur"_s,
                               u"cote_resonance_m"_s,
                               u"diametre_isolant_mm"_s,
                               u"diametre_mm"_s,
                               u"elements"_s,
                               u"elevation_max_deg"_s,
                               u"forme"_s,
                               u"forme_ajustee"_s,
                               u"frequence_mhz"_s,
                               u"gain_horizontal_dbi"_s,
                               u"gain_max_dbi"_s,
                               u"gain_vertical_dbi"_s,
                               u"hauteur_m"_s,
                               u"impedance_f0_ohm"_s,
                               u"impedance_resonance_ohm"_s,
                               u"isolant"_s,
                               u"ouverture_h_deg"_s,
                               u"ouverture_v_deg"_s,
                               u"perimetre_m"_s,
                               u"perimetre_resonance_m"_s,
                               u"permittivite"_s,
                               u"polarisation"_s,
                               u"resistance_resonance_ohm"_s,
                               u"resonance_mhz"_s,
                               u"segments"_s,
                               u"sol"_s,
                               u"swr_50_f0"_s,
                               u"swr_50_f0_sans_stub"_s,
                               u"swr_50_resonance"_s}));

  EXPECT_EQ(o[u"elevation_max_deg"_s].toDouble(), 10);
  QStringList clesPoint = o[u"balayage"_s].toArray()[0].toObject().keys();
  clesPoint.sort();
  EXPECT_EQ(clesPoint,
            QStringList({u"f_mhz"_s, u"r"_s, u"swr_50"_s, u"swr_50_sans_stub"_s, u"x"_s}));
  EXPECT_TRUE(TexteAnalyse(r, u'.').contains(u"élévation 10°, azimut 90°"_s));
}

// The trimmed loop's one side is given where its three sides are one length; other shapes have a
// horizontal side and two slanted ones, given in « forme_ajustee », and no one side.
TEST(JsonAnalyse, UnSeulCoteQuandLesTroisSontEgaux) {
  const struct {
    const char* nom;
    Forme::TForme forme;
    bool unCote;
  } cas[] = {
      {"equilateral", {}, true},
      {"sommet_en_bas", {Forme::TSommet::Bas}, true},
      {"angle_droit", {Forme::TSommet::Haut, 90}, false},
      {"mat_de_12_m", {Forme::TSommet::Haut, 60, 12.0}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TModeleBoucle modele{7.1, 312.3954 / 7.1, 2, TPolarisation::Horizontale, TSol::Moyen, 4.6};
    modele.forme = c.forme;
    TAnalyseFactice a(1);
    const QJsonObject o = QJsonDocument::fromJson(JsonAnalyse(a.Executer(modele))).object();
    const double perimetre = o[u"perimetre_resonance_m"_s].toDouble();
    ASSERT_GT(perimetre, 0);
    const QJsonObject ajustee = o[u"forme_ajustee"_s].toObject();
    if (c.unCote) {
      EXPECT_DOUBLE_EQ(o[u"cote_resonance_m"_s].toDouble(), perimetre / 3);
      EXPECT_DOUBLE_EQ(ajustee[u"cote_oblique_m"_s].toDouble(), perimetre / 3);
    } else {
      EXPECT_TRUE(o[u"cote_resonance_m"_s].isNull());
      EXPECT_GT(std::abs(ajustee[u"cote_horizontal_m"_s].toDouble() -
                         ajustee[u"cote_oblique_m"_s].toDouble()),
                0.1);
    }
  }
}

// A search that found nothing gives no figure anywhere.
TEST(JsonAnalyse, SansAjustageAucunChiffre) {
  TAnalyseFactice a(1);
  TResultatAnalyse r = a.Executer({14.175, 312.3954 / 14.175, 2});
  r.ajustage.reset();
  const QJsonObject o = QJsonDocument::fromJson(JsonAnalyse(r)).object();
  for (const char* cle : {"perimetre_resonance_m", "cote_resonance_m", "swr_50_resonance"}) {
    EXPECT_TRUE(o[QLatin1String(cle)].isNull()) << cle;
  }
  const QString texte = TexteAnalyse(r, u'.');
  EXPECT_TRUE(texte.contains(u"Le périmètre de résonance n'a pas été trouvé."_s));
  EXPECT_FALSE(texte.contains(u"Pour résonner"_s));
}

}  // namespace

namespace {

struct CasBandeAuDessus {
  const char* nom;
  std::vector<double> valeurs;  // at 14.0, 14.1, … MHz, F in the middle
  std::optional<double> bas, haut;
  bool aucune;
};

class BandeAvantArriere : public testing::TestWithParam<CasBandeAuDessus> {};

}  // namespace

// Front-to-back at 15 dB or more around F: its edges interpolated, an edge past the sweep absent.
TEST_P(BandeAvantArriere, AutourDeFBordsInterpolesOuAuDelaDuBalayage) {
  const CasBandeAuDessus& c = GetParam();
  std::vector<double> frequences;
  for (size_t i = 0; i < c.valeurs.size(); ++i) {
    frequences.push_back(14.0 + 0.1 * double(i));
  }
  const auto bande = BandeAuDessus(frequences, c.valeurs, 15);
  ASSERT_EQ(!bande, c.aucune);
  if (bande) {
    EXPECT_EQ(bande->basMHz.has_value(), c.bas.has_value());
    EXPECT_EQ(bande->hautMHz.has_value(), c.haut.has_value());
    EXPECT_NEAR(bande->basMHz.value_or(0), c.bas.value_or(0), 1e-9);
    EXPECT_NEAR(bande->hautMHz.value_or(0), c.haut.value_or(0), 1e-9);
  }
}

const CasBandeAuDessus BANDES_AU_DESSUS[] = {
    {"interpolee", {10, 20, 25, 20, 5}, 14.05, 14.3 + 0.1 / 3, false},
    {"ouverte_en_bas", {16, 20, 25, 12, 5}, std::nullopt, 14.2 + 0.1 * 10 / 13, false},
    {"ouverte_des_deux_cotes", {16, 20, 25, 20, 16}, std::nullopt, std::nullopt, false},
    // A second run past a dip is not F's.
    {"seul_le_passage_de_f", {20, 10, 18, 10, 20}, 14.1 + 0.1 * 5 / 8, 14.2 + 0.1 * 3 / 8, false},
    {"f_en_deca", {20, 20, 14.9, 20, 20}, std::nullopt, std::nullopt, true},
    {"f_nan", {20, 20, NAN, 20, 20}, std::nullopt, std::nullopt, true},
};
INSTANTIATE_TEST_SUITE_P(Faisceau, BandeAvantArriere, testing::ValuesIn(BANDES_AU_DESSUS),
                         [](const auto& info) { return std::string(info.param.nom); });

// A sharp lobe forward and a rear lobe off axis: front-to-back is against straight behind, the
// worst against the strongest direction of the rear 120°, which ends at 210° and 330°: a lobe on
// that edge counts, one just past it does not.
TEST(Faisceau, LArrierePireEstLePlusFortDesCentVingtDegresDeDerriere) {
  std::vector<TPointDiagramme> azimut;
  for (int phi = 0; phi < 360; ++phi) {
    double gain =
        6 + 10 * std::log10(std::max(1e-6, std::pow((1 + std::sin(phi * M_PI / 180)) / 2, 4)));
    if (phi == 209) {
      gain = -3;  // outside the rear 120°
    } else if (phi == 210) {
      gain = -9;
    }
    azimut.push_back({80, double(phi), gain});
  }
  std::vector<TPointDiagramme> avantArriere;
  for (int i = 0; i < 21; ++i) {
    avantArriere.push_back({80, 90, 6});
    avantArriere.push_back({80, 270, 6 - (i == 10 ? 20.0 : 10.0)});
  }
  const TFaisceauAnalyse f = SyntheseFaisceau(10, azimut, avantArriere, 14.175);
  EXPECT_EQ(f.elevationDeg, 10);
  EXPECT_DOUBLE_EQ(f.gainAvantDbi, 6);
  EXPECT_DOUBLE_EQ(f.avantArriereDb, 60);
  EXPECT_DOUBLE_EQ(f.arrierePireDb, 15);
  ASSERT_EQ(f.coupeAzimut.size(), 360u);
  ASSERT_EQ(f.avantArriere.size(), 21u);
  EXPECT_NEAR(f.avantArriere[10].frequenceMHz, 14.175, 1e-9);
  EXPECT_NEAR(f.avantArriere.front().frequenceMHz, 14.175 * 0.95, 1e-9);
  EXPECT_DOUBLE_EQ(f.avantArriere[10].avantArriereDb, 20);
  ASSERT_TRUE(f.bandeAvantArriere);
  EXPECT_NEAR(*f.bandeAvantArriere->basMHz, 14.175 * (1 - 0.005 / 2), 1e-9);
  EXPECT_NEAR(*f.bandeAvantArriere->hautMHz, 14.175 * (1 + 0.005 / 2), 1e-9);
}

namespace {

// The second loop as the text and the JSON name it: the closed reflector by its own triangle, its
// heights over a ground only; the switched twin by its stub, its line and its end.
struct CasSecondeBoucle {
  const char* nom;
  TSol sol;
  TReflecteur reflecteur;
  QString texte;
  const char* cle;      // the object that says it
  QJsonObject attendu;  // its figures
  const char* absente;  // what the other kind would say
};

void PrintTo(const CasSecondeBoucle& c, std::ostream* os) {
  *os << c.nom;
}

class SecondeBoucle : public testing::TestWithParam<CasSecondeBoucle> {};

}  // namespace

TEST_P(SecondeBoucle, LeTexteEtLeJsonLaDisentTelleQuElleEst) {
  const CasSecondeBoucle& c = GetParam();
  TModeleBoucle m{14.175, 22.038, 2, TPolarisation::Horizontale, c.sol, 10};
  m.reflecteur = c.reflecteur;
  EXPECT_EQ(TexteReflecteur(m, u','), c.texte);
  QJsonObject o;
  AjouterJsonFaisceau(o, m, 21.64, TFaisceauAnalyse{});
  EXPECT_EQ(o[u"elements"_s].toInt(), 2);
  EXPECT_DOUBLE_EQ(o[u"espacement_m"_s].toDouble(), c.reflecteur.espacementM);
  EXPECT_FALSE(o.contains(QLatin1String(c.absente)));
  const QJsonObject seconde = o[QLatin1String(c.cle)].toObject();
  EXPECT_EQ(seconde.keys(), c.attendu.keys());
  for (auto it = c.attendu.begin(); it != c.attendu.end(); ++it) {
    if (it->isDouble()) {
      EXPECT_NEAR(seconde[it.key()].toDouble(NAN), it->toDouble(), 1e-9) << it.key().toStdString();
    } else {
      EXPECT_EQ(seconde[it.key()], *it) << it.key().toStdString();
    }
  }
}

// Only its name is said.
const Ligne::TLigne RG58{u"RG-58"_s, 50, 0.66, 10, 2.0, 100, 6.9, u"test"_s, {}};
// Equilateral, apex up: the reflector 22.7 m round stands 10 m up at its base.
const double COTE_REFLECTEUR = 22.7 / 3;
const CasSecondeBoucle SECONDES_BOUCLES[] = {
    {"ferme_sur_sol",
     TSol::Moyen,
     {3.172, 22.7, std::nullopt, std::nullopt},
     u"réflecteur fermé de 22,700 m, 3,172 m derrière"_s,
     "reflecteur",
     {{u"perimetre_m"_s, 22.7},
      {u"hauteur_basse_m"_s, 10},
      {u"hauteur_haute_m"_s, 10 + COTE_REFLECTEUR* std::sqrt(3) / 2},
      {u"largeur_m"_s, COTE_REFLECTEUR}},
     "stub"},
    {"ferme_espace_libre",
     TSol::Libre,
     {3.172, 22.7, std::nullopt, std::nullopt},
     u"réflecteur fermé de 22,700 m, 3,172 m derrière"_s,
     "reflecteur",
     {{u"perimetre_m"_s, 22.7},
      {u"hauteur_basse_m"_s, QJsonValue::Null},
      {u"hauteur_haute_m"_s, QJsonValue::Null},
      {u"largeur_m"_s, COTE_REFLECTEUR}},
     "stub"},
    {"commutable_court",
     TSol::Moyen,
     {2.5, 0, Ligne::TStub{RG58, Ligne::TExtremite::Court, 2.7}, std::nullopt},
     u"boucle égale, 2,500 m derrière, stub RG-58 court-circuité de 2,700 m"_s,
     "stub",
     {{u"ligne"_s, u"RG-58"_s}, {u"extremite"_s, u"court"_s}, {u"longueur_m"_s, 2.7}},
     "reflecteur"},
    {"commutable_ouvert",
     TSol::Libre,
     {2.5, 0, Ligne::TStub{RG58, Ligne::TExtremite::Ouvert, 3.5}, std::nullopt},
     u"boucle égale, 2,500 m derrière, stub RG-58 ouvert de 3,500 m"_s,
     "stub",
     {{u"ligne"_s, u"RG-58"_s}, {u"extremite"_s, u"ouvert"_s}, {u"longueur_m"_s, 3.5}},
     "reflecteur"},
};
INSTANTIATE_TEST_SUITE_P(Faisceau, SecondeBoucle, testing::ValuesIn(SECONDES_BOUCLES),
                         [](const auto& info) { return std::string(info.param.nom); });
