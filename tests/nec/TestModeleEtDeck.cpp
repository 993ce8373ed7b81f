#include <cmath>
#include <map>

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "ligne/Catalogue.h"
#include "nec/DeckNec.h"
#include "nec/FilsBoucle.h"
#include "nec/ModeleNec.h"

using namespace Qt::StringLiterals;
using namespace Nec;

namespace {

QString Fixture(const char* nom) {
  QFile fichier(QStringLiteral(ORVANE_FIXTURES "/nec/") + QLatin1String(nom));
  return fichier.open(QIODevice::ReadOnly) ? QString::fromLatin1(fichier.readAll()) : QString();
}

// The 14.175 MHz loop of the formulas.
TModeleBoucle Boucle(TPolarisation polarisation = TPolarisation::Horizontale,
                     TSol sol = TSol::Libre) {
  return {14.175, 312.3954 / 14.175, 2, polarisation, sol, 10};
}

// In free space the mast's height counts from the lowest point: the loop is as tall as over ground.
TEST(ModeleNec, EnEspaceLibreLeMatCompteDepuisLePointLePlusBas) {
  TModeleBoucle libre = Boucle();
  libre.hauteurM = 4;
  libre.forme.hauteurHauteM = 10;
  TModeleBoucle sol = libre;
  sol.sol = TSol::Moyen;
  const Forme::TTriangle t = TriangleModele(libre, libre.perimetreM);
  const Forme::TTriangle attendu = TriangleModele(sol, sol.perimetreM);
  EXPECT_NEAR(t.hauteurHauteM - t.hauteurBasseM, 6, 1e-9);
  EXPECT_NEAR(t.coteHorizontalM, attendu.coteHorizontalM, 1e-9);
  EXPECT_NEAR(t.coteObliqueM, attendu.coteObliqueM, 1e-9);
}

TEST(DeckNec, BalayageEnEspaceLibreCarteParCarte) {
  const TCalculNec calcul{{14.0325, 0.07125, 5}, {}};
  EXPECT_EQ(EcrireDeck(Boucle(), 9, {&calcul, 1}), Fixture("balayage_libre.nec"));
}

TEST(DeckNec, DiagrammeAuDessusDUnSolMoyenAlimenteSurLeCote) {
  const TCalculNec calcul{{14.175, 0, 1}, {TGrilleDiagramme{0, 4, 30, 0, 3, 30}}};
  EXPECT_EQ(EcrireDeck(Boucle(TPolarisation::Verticale, TSol::Moyen), 9, {&calcul, 1}),
            Fixture("diagramme_sol_moyen.nec"));
}

// 2 mm copper in PVC to 3 mm at 14.175 MHz, worked by hand: a = 1 mm, b = 1.5 mm, εr = 3.5.
//   a_e = 1.5 mm × (1/1.5)^(1/3.5) = 1.335917 mm
//   L′ = 2·10⁻⁷ × (1 − 1/3.5) × ln 1.5 = 5.79236·10⁻⁸ H/m
//   Rs = √(π × 14.175 MHz × 4π·10⁻⁷ / 5.8·10⁷) = 9.82262·10⁻⁴ Ω
//   R′ = Rs / (2π × 1 mm) = 0.156332 Ω/m, its reactance as L = R′ / (2π × 14.175 MHz)
//   = 1.75527·10⁻⁹ H/m
TEST(DeckNec, UnFilIsoleAUnRayonEquivalentEtUneChargeRepartie) {
  TModeleBoucle modele = Boucle();
  modele.fil = {TConducteur::Cuivre, TIsolant::Pvc, 3.0, std::nullopt};
  const TCalculNec calcul{{14.175, 0, 1}, {}};
  const QStringList cartes = EcrireDeck(modele, 9, {&calcul, 1}).split(u'\n');
  const auto nombres = [&](const QString& debut) {
    const QStringList ligne = cartes.filter(QRegularExpression(u"^"_s + debut));
    EXPECT_EQ(ligne.size(), debut == u"GW"_s ? 3 : 1) << debut.toStdString();
    QList<double> n;
    for (const QString& champ : ligne.value(0).split(u' ').mid(1)) {
      n << champ.toDouble();
    }
    return n;
  };
  EXPECT_NEAR(nombres(u"GW"_s).value(8), 1.335917e-3, 1e-9);  // the radius, last
  const QList<double> charge = nombres(u"LD 2"_s);
  ASSERT_EQ(charge.size(), 7);
  EXPECT_EQ(charge.mid(0, 4), QList<double>({2, 0, 0, 0}));
  EXPECT_NEAR(charge[4], 0.156332, 1e-6);
  EXPECT_NEAR(charge[5], 5.79236e-8 + 1.75527e-9, 1e-13);
  EXPECT_EQ(charge[6], 0);
  EXPECT_TRUE(cartes.filter(QRegularExpression(u"^LD 5"_s)).isEmpty());
  EXPECT_TRUE(cartes[0].endsWith(u"fil 2 mm, cuivre, isolant pvc 3 mm er 3.5"_s));

  // A bare aluminium wire keeps the conductivity load, with its own metal's.
  modele.fil = {TConducteur::Aluminium, TIsolant::Nu, std::nullopt, std::nullopt};
  const QStringList nu = EcrireDeck(modele, 9, {&calcul, 1}).split(u'\n');
  EXPECT_TRUE(nu.contains(u"LD 5 0 0 0 35000000"_s));
  EXPECT_TRUE(nu.contains(u"GW 1 9 -3.673079365 0 0 3.673079365 0 0 0.001"_s));
}

struct CasSol {
  const char* nom;
  TSol sol;
  const char16_t* carteGE;
  const char16_t* carteGN;  // null: none
};

const CasSol SOLS_DECK[] = {
    {"libre", TSol::Libre, u"GE 0", nullptr},
    {"parfait", TSol::Parfait, u"GE 1", u"GN 1"},
    {"pauvre", TSol::Pauvre, u"GE 1", u"GN 2 0 0 0 5 0.001"},
    {"riche", TSol::Riche, u"GE 1", u"GN 2 0 0 0 20 0.0303"},
    {"mer", TSol::Mer, u"GE 1", u"GN 2 0 0 0 81 5"},
};

class CartesDeSol : public testing::TestWithParam<CasSol> {};

TEST_P(CartesDeSol, SuiventLeSolEtLaHauteur) {
  const CasSol& c = GetParam();
  const TCalculNec calcul{{14.175, 0, 1}, {}};
  const QStringList cartes =
      EcrireDeck(Boucle(TPolarisation::Horizontale, c.sol), 9, {&calcul, 1}).split(u'\n');
  EXPECT_TRUE(cartes.contains(QString::fromUtf16(c.carteGE)));
  if (c.carteGN) {
    EXPECT_TRUE(cartes.contains(QString::fromUtf16(c.carteGN)));
    EXPECT_TRUE(cartes.contains(u"GW 1 9 -3.673079365 0 10 3.673079365 0 10 0.001"_s));
  } else {
    EXPECT_FALSE(cartes.filter(QRegularExpression(u"^GN"_s)).size());
    EXPECT_TRUE(cartes.contains(u"GW 1 9 -3.673079365 0 0 3.673079365 0 0 0.001"_s));
  }
}

INSTANTIATE_TEST_SUITE_P(DeckNec, CartesDeSol, testing::ValuesIn(SOLS_DECK),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(DeckNec, LaSourceEstAuSegmentCentralDuCoteAlimente) {
  EXPECT_EQ(FilsBoucle(Boucle(TPolarisation::Horizontale), 9).tagAlimente, 1);
  EXPECT_EQ(FilsBoucle(Boucle(TPolarisation::Horizontale), 9).segmentAlimente, 5);
  EXPECT_EQ(FilsBoucle(Boucle(TPolarisation::Verticale), 7).tagAlimente, 3);
  EXPECT_EQ(FilsBoucle(Boucle(TPolarisation::Verticale), 7).segmentAlimente, 4);
}

struct CasFils {
  const char* nom;
  Forme::TForme forme;
};

const CasFils FILS[] = {
    {"equilateral_base", {}},
    {"equilateral_coin",
     {Forme::TSommet::Haut, 60, std::nullopt, Forme::TAlimentation::CoinHorizontal}},
    {"sommet_bas_au_sommet", {Forme::TSommet::Bas, 60, std::nullopt, Forme::TAlimentation::Sommet}},
    {"angle_droit_quart",
     {Forme::TSommet::Haut, 90, std::nullopt, Forme::TAlimentation::QuartOnde}},
    {"angle_20_sommet", {Forme::TSommet::Haut, 20, std::nullopt, Forme::TAlimentation::Sommet}},
    {"angle_160_coin",
     {Forme::TSommet::Haut, 160, std::nullopt, Forme::TAlimentation::CoinHorizontal}},
    // Two sharp corners graded, the source on three segments in the middle.
    {"angle_160_base",
     {Forme::TSommet::Haut, 160, std::nullopt, Forme::TAlimentation::MilieuHorizontal}},
    // The quarter-wave point within a segment of the corner: segments of one length run on to it.
    {"angle_140_quart", {Forme::TSommet::Bas, 140, std::nullopt, Forme::TAlimentation::QuartOnde}},
    // Nearer still (the model refuses it), the wires are the same kind.
    {"angle_150_quart", {Forme::TSommet::Bas, 150, std::nullopt, Forme::TAlimentation::QuartOnde}},
    // Within a segment of the corner but more than half of one from it.
    {"angle_110_quart", {Forme::TSommet::Haut, 110, std::nullopt, Forme::TAlimentation::QuartOnde}},
    {"mat_12m_coin", {Forme::TSommet::Haut, 60, 12.0, Forme::TAlimentation::CoinHorizontal}},
};

class Fils : public testing::TestWithParam<CasFils> {};

// Whatever the feed, the wires close the loop, hold its whole length, grow by at most twice from
// one segment to the next, and the source's segment is centred on the feed point (across a corner:
// on the bisector, a fraction of a segment inside).
TEST_P(Fils, FermentLaBoucleEtCentrentLaSourceSurLeTrait) {
  TModeleBoucle modele = Boucle(TPolarisation::Horizontale, TSol::Moyen);
  modele.forme = GetParam().forme;
  const TFilsBoucle fils = FilsBoucle(modele, 9);
  std::map<std::pair<long, long>, int> extremites;
  double longueur = 0;
  std::vector<double> segments;  // in the order the wires go round
  for (const TFilNec& f : fils.fils) {
    for (const Forme::TPoint p : {f.debut, f.fin}) {
      ++extremites[{std::lround(p.x * 1e9), std::lround(p.z * 1e9)}];
    }
    const double l = std::hypot(f.fin.x - f.debut.x, f.fin.z - f.debut.z);
    longueur += l;
    EXPECT_GE(f.segments, 1);
    segments.insert(segments.end(), size_t(f.segments), l / f.segments);
  }
  for (size_t i = 0; i < segments.size(); ++i) {
    const double a = segments[i], b = segments[(i + 1) % segments.size()];
    EXPECT_LE(std::max(a, b) / std::min(a, b), 2 + 1e-6) << "segment " << i;
  }
  for (const auto& [point, nombre] : extremites) {
    EXPECT_EQ(nombre, 2) << point.first << ", " << point.second;
  }
  EXPECT_NEAR(longueur, modele.perimetreM, 1e-9 * modele.perimetreM);

  const TFilNec& alimente = fils.fils.at(size_t(fils.tagAlimente - 1));
  const double t = (fils.segmentAlimente - 0.5) / alimente.segments;
  const Forme::TPoint source{alimente.debut.x + (alimente.fin.x - alimente.debut.x) * t,
                             alimente.debut.z + (alimente.fin.z - alimente.debut.z) * t};
  const Forme::TAlimentation a = AlimentationModele(modele);
  const Forme::TPoint voulu =
      Forme::PointAlimentation(TriangleModele(modele, modele.perimetreM), a).point;
  const bool coin = a == Forme::TAlimentation::CoinHorizontal || a == Forme::TAlimentation::Sommet;
  const double ecart = std::hypot(source.x - voulu.x, source.z - voulu.z);
  if (!coin) {
    EXPECT_NEAR(ecart, 0, 1e-9);
  } else {
    // The corner cut: half a segment across, deeper where the corner is sharp (10° at the base of
    // a 160° delta: under three segments).
    EXPECT_GT(ecart, 0);
    EXPECT_LT(ecart, 3 * CoteM(modele) / 9);
    if (a == Forme::TAlimentation::Sommet) {
      EXPECT_NEAR(source.x, voulu.x, 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DeckNec, Fils, testing::ValuesIn(FILS),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasSegments {
  const char* nom;
  double frequence;
  double diametre;
  int segments;  // 0: refused
  std::optional<Forme::TAlimentation> alimentation;
};

const CasSegments SEGMENTS[] = {
    {"f14175_fil_2mm", 14.175, 2, 9},
    {"limite_basse_fil_epais", 0.1, 25, 9},
    {"limite_basse_fil_fin", 0.1, 0.1, 9},
    {"fil_epais_segments_plus_longs", 145, 25, 7},
    {"limite_haute_fil_1mm", 5000, 1, 5},
    {"limite_haute_fil_2mm", 5000, 2, 0},
    {"limite_haute_fil_25mm", 5000, 25, 0},
    {"f435_fil_25mm", 435, 25, 0},
    // A sixteenth of a segment across the corner would be under 8 radii: the feed wire keeps 8.
    {"coin_f28500_fil_10mm", 28.5, 10, 9, Forme::TAlimentation::CoinHorizontal},
};

class Segmentation : public testing::TestWithParam<CasSegments> {};

TEST_P(Segmentation, ImpaireEtDansLesLimitesDuFilMince) {
  const CasSegments& c = GetParam();
  TModeleBoucle modele{c.frequence, 312.3954 / c.frequence, c.diametre};
  modele.forme.alimentation = c.alimentation;
  const TSegmentation s = Segmenter(modele);
  if (c.segments == 0) {
    ASSERT_TRUE(std::holds_alternative<TRefusModele>(s));
    const QString message = std::get<TRefusModele>(s).message;
    EXPECT_TRUE(std::get<TRefusModele>(s).resume.startsWith(u"Fil trop épais pour NEC-2 : Ø "_s));
    EXPECT_TRUE(message.startsWith(u"Fil trop épais pour le modèle NEC-2"_s))
        << message.toStdString();
    // The diameter it advises is accepted.
    const auto conseil = QRegularExpression(u"diamètre de ([0-9.]+) mm"_s).match(message);
    ASSERT_TRUE(conseil.hasMatch()) << message.toStdString();
    modele.diametreMm = conseil.captured(1).toDouble();
    EXPECT_TRUE(std::holds_alternative<int>(Segmenter(modele))) << message.toStdString();
    return;
  }
  ASSERT_TRUE(std::holds_alternative<int>(s)) << std::get<TRefusModele>(s).message.toStdString();
  const int n = std::get<int>(s);
  EXPECT_EQ(n, c.segments);
  const double segment = CoteM(modele) / n;
  const double lambdaMin = 299.792458 / (c.frequence * 1.05);
  EXPECT_LE(segment, lambdaMin / 10);
  EXPECT_GE(segment, 8 * c.diametre / 2000);
}

INSTANTIATE_TEST_SUITE_P(ModeleNec, Segmentation, testing::ValuesIn(SEGMENTS),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasGeometrie {
  const char* nom;
  double frequence;
  double diametre;
  Forme::TForme forme;
  const char16_t* message;  // null: the model takes it
  const char16_t* resume;
};

const CasGeometrie GEOMETRIES[] = {
    // The quarter-wave point of a 160° loop, 0.2 % of the perimeter from a corner of 10°.
    {"quart_a_160_sur_40m",
     7.1,
     2,
     {Forme::TSommet::Haut, 160, std::nullopt, Forme::TAlimentation::QuartOnde},
     u"Le point à λ/4 du sommet n'est qu'à 8.4 cm du coin du côté horizontal, où les deux fils ne "
     u"sont qu'à 14.6 mm l'un de l'autre : trop près d'un coin si aigu pour le modèle NEC-2. "
     u"Alimentez au coin du côté horizontal, ou choisissez un angle au sommet plus petit.",
     u"Alimentation trop près du coin pour NEC-2"},
    {"quart_a_160_sur_6m",
     50.15,
     2,
     {Forme::TSommet::Bas, 160, std::nullopt, Forme::TAlimentation::QuartOnde},
     u"Le point à λ/4 du sommet n'est qu'à 1.2 cm du coin du côté horizontal, où les deux fils ne "
     u"sont qu'à 2.1 mm l'un de l'autre : trop près d'un coin si aigu pour le modèle NEC-2. "
     u"Alimentez au coin du côté horizontal, ou choisissez un angle au sommet plus petit.",
     u"Alimentation trop près du coin pour NEC-2"},
    // Either side of the limit: within the cut a corner feed there would make, or just outside.
    {"quart_a_143",
     7.1,
     2,
     {Forme::TSommet::Haut, 143, std::nullopt, Forme::TAlimentation::QuartOnde},
     u"Le point à λ/4 du sommet n'est qu'à 29.2 cm du coin du côté horizontal, où les deux fils "
     u"ne sont qu'à 92.6 mm l'un de l'autre : trop près d'un coin si aigu pour le modèle NEC-2. "
     u"Alimentez au coin du côté horizontal, ou choisissez un angle au sommet plus petit.",
     u"Alimentation trop près du coin pour NEC-2"},
    {"quart_a_142",
     7.1,
     2,
     {Forme::TSommet::Haut, 142, std::nullopt, Forme::TAlimentation::QuartOnde},
     nullptr,
     nullptr},
    // Thick wire on 2 m: the 10° corners of a 160° loop bring its sides within 4 radii.
    {"fils_trop_proches",
     145,
     20,
     {Forme::TSommet::Haut, 160, std::nullopt, std::nullopt},
     u"Fils trop proches pour le modèle NEC-2 : près d'un coin, un segment passe à 25.3 mm d'un "
     u"autre fil, où il en faut au moins 4 rayons du fil (40.0 mm). Choisissez un fil plus fin, "
     u"ou un angle au sommet plus proche de 60°.",
     u"Fils trop proches pour NEC-2"},
    {"fil_plus_fin_accepte",
     145,
     10,
     {Forme::TSommet::Haut, 160, std::nullopt, std::nullopt},
     nullptr,
     nullptr},
    // The feed wire across the corner, three segments of 8 radii exactly on 6 m.
    {"pont_de_8_rayons",
     50.15,
     2,
     {Forme::TSommet::Haut, 60, std::nullopt, Forme::TAlimentation::CoinHorizontal},
     nullptr,
     nullptr},
};

class Geometrie : public testing::TestWithParam<CasGeometrie> {};

TEST_P(Geometrie, RefuseCeQueLeModeleAFilMinceNeTientPasEtDitPourquoi) {
  const CasGeometrie& c = GetParam();
  TModeleBoucle modele{c.frequence, 312.3954 / c.frequence, c.diametre};
  modele.forme = c.forme;
  const TSegmentation s = Segmenter(modele);
  if (!c.message) {
    EXPECT_TRUE(std::holds_alternative<int>(s)) << std::get<TRefusModele>(s).message.toStdString();
    return;
  }
  ASSERT_TRUE(std::holds_alternative<TRefusModele>(s));
  EXPECT_EQ(std::get<TRefusModele>(s).message, QString::fromUtf16(c.message));
  EXPECT_EQ(std::get<TRefusModele>(s).resume, QString::fromUtf16(c.resume));
}

INSTANTIATE_TEST_SUITE_P(ModeleNec, Geometrie, testing::ValuesIn(GEOMETRIES),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace

namespace {

// The numbers of a card, after its two letters.
std::vector<double> Nombres(const QString& carte) {
  std::vector<double> nombres;
  for (const QString& champ : carte.split(u' ', Qt::SkipEmptyParts).mid(1)) {
    nombres.push_back(champ.toDouble());
  }
  return nombres;
}

QStringList Cartes(const QString& deck, const QString& debut) {
  return deck.split(u'\n').filter(QRegularExpression(u"^"_s + debut));
}

TModeleBoucle Faisceau(std::optional<Ligne::TStub> stub = std::nullopt) {
  TModeleBoucle m = Boucle();
  m.reflecteur = TReflecteur{3.0, 23.0, stub, std::nullopt};
  return m;
}

}  // namespace

// The reflector is its own triangle, hung from the same lowest point, 3 m behind the driven loop.
TEST(DeckNec, UnReflecteurFermeEstSonTriangleDerriereLaBoucle) {
  const TCalculNec calcul{{14.175, 0, 1}, {}};
  const QString deck = EcrireDeck(Faisceau(), 9, {&calcul, 1});
  const QStringList fils = Cartes(deck, u"GW"_s);
  ASSERT_EQ(fils.size(), 6);
  double perimetre = 0, zMin = INFINITY;
  for (int i = 0; i < 6; ++i) {
    const std::vector<double> n = Nombres(fils[i]);
    EXPECT_EQ(n[0], i + 1);
    EXPECT_EQ(n[3], i < 3 ? 0 : -3.0) << fils[i].toStdString();
    EXPECT_EQ(n[6], n[3]);
    if (i >= 3) {
      perimetre += std::hypot(n[5] - n[2], n[7] - n[4]);
      zMin = std::min({zMin, n[4], n[7]});
    }
  }
  EXPECT_NEAR(perimetre, 23.0, 1e-6);
  EXPECT_EQ(zMin, 0);
  EXPECT_EQ(Cartes(deck, u"EX"_s), QStringList{u"EX 0 1 5 0 1 0"_s});
  EXPECT_EQ(Cartes(deck, u"LD"_s).size(), 1);
}

// NEC-2 has no stub card: at each frequency the stub is the fixed load it is there, across the
// reflector's feed segment, and the loads are cleared before the next.
TEST(DeckNec, UnStubEstUneChargeDeSaValeurAChaqueFrequence) {
  const Ligne::TLigne& rg58 = *Ligne::TrouverLigne(u"RG-58"_s);
  const Ligne::TStub stub{rg58, Ligne::TExtremite::Court, 1.2};
  const TCalculNec calculs[] = {{{14.0, 0.1, 3}, {}},
                                {{14.175, 0, 1}, {TGrilleDiagramme{90, 1, 0, 90, 2, 180}}}};
  const QString deck = EcrireDeck(Faisceau(stub), 9, calculs);
  // nec2c stops on a longer card.
  for (const QString& carte : deck.split(u'\n')) {
    EXPECT_LE(carte.size(), 80) << carte.toStdString();
  }
  const QStringList fils = Cartes(deck, u"GW"_s);
  ASSERT_EQ(fils.size(), 6);
  // The twin of the driven loop.
  for (int i = 0; i < 3; ++i) {
    const std::vector<double> a = Nombres(fils[i]), b = Nombres(fils[i + 3]);
    EXPECT_EQ(a[2], b[2]);
    EXPECT_EQ(a[4], b[4]);
    EXPECT_EQ(a[5], b[5]);
    EXPECT_EQ(a[7], b[7]);
  }
  const QStringList frequences = Cartes(deck, u"FR"_s);
  const QStringList stubs = Cartes(deck, u"LD 4"_s);
  ASSERT_EQ(frequences.size(), 4);
  ASSERT_EQ(stubs.size(), 4);
  EXPECT_EQ(Cartes(deck, u"LD -1"_s).size(), 3);
  EXPECT_EQ(Cartes(deck, u"LD 5"_s).size(), 4);
  EXPECT_EQ(Cartes(deck, u"RP"_s).size(), 1);
  for (int i = 0; i < 4; ++i) {
    const double f = Nombres(frequences[i])[4];
    EXPECT_NEAR(f, i < 3 ? 14.0 + 0.1 * i : 14.175, 1e-9);
    EXPECT_EQ(Nombres(frequences[i])[1], 1);
    const std::vector<double> ld = Nombres(stubs[i]);
    const std::complex<double> z = Ligne::ZStub(stub, f);
    EXPECT_EQ(ld[1], 4);  // the reflector's base
    EXPECT_EQ(ld[2], 5);
    EXPECT_EQ(ld[3], 5);
    EXPECT_NEAR(ld[4], z.real(), 1e-8 * std::abs(z));
    EXPECT_NEAR(ld[5], z.imag(), 1e-8 * std::abs(z));
  }
}

struct CasReflecteurRefuse {
  const char* nom;
  TReflecteur reflecteur;
  const char16_t* motif;
};

class ReflecteurRefuse : public testing::TestWithParam<CasReflecteurRefuse> {};

TEST_P(ReflecteurRefuse, DitPourquoi) {
  TModeleBoucle m = Boucle();
  m.reflecteur = GetParam().reflecteur;
  const auto refus = RefusReflecteur(m);
  ASSERT_TRUE(refus);
  EXPECT_TRUE(refus->contains(QString::fromUtf16(GetParam().motif))) << refus->toStdString();
}

// 0.03 λ at 14.175 MHz is 0.63 m, 0.5 λ 10.57 m; the loop of the formulas is 22.04 m round.
const Ligne::TLigne RG58{u"RG-58"_s, 50, 0.66, 10, 4.6, 100, 16.1, u"test"_s, {}};
const CasReflecteurRefuse REFLECTEURS_REFUSES[] = {
    {"trop_pres", {0.6, 23, std::nullopt, std::nullopt}, u"entre 0.63 et 10.57 m"},
    {"trop_loin", {10.6, 23, std::nullopt, std::nullopt}, u"entre 0.63 et 10.57 m"},
    {"espacement_nan", {NAN, 23, std::nullopt, std::nullopt}, u"espacement"},
    {"reflecteur_trop_court", {3, 17.6, std::nullopt, std::nullopt}, u"entre 17.631 et 27.548"},
    {"reflecteur_trop_long", {3, 27.6, std::nullopt, std::nullopt}, u"entre 17.631 et 27.548"},
    {"stub_nul",
     {3, 0, Ligne::TStub{RG58, Ligne::TExtremite::Court, 0}, std::nullopt},
     u"plus de 0 et au plus 6.979 m"},
    {"stub_trop_long",
     {3, 0, Ligne::TStub{RG58, Ligne::TExtremite::Ouvert, 7}, std::nullopt},
     u"au plus 6.979 m"},
};
INSTANTIATE_TEST_SUITE_P(DeckNec, ReflecteurRefuse, testing::ValuesIn(REFLECTEURS_REFUSES),
                         [](const auto& info) { return std::string(info.param.nom); });
