// The design as the builder takes it outside, worked out by hand: the lengths of the three sides,
// where the feed point is, the supports, where a measurement's cut goes, and the worst SWR over
// the band.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "ligne/Tos.h"
#include "projet/ListeCoupe.h"
#include "projet/TexteProjet.h"
#include "projet/TosBande.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double BAS = 2.5, HAUT = 12, PERIMETRE = 43;

QString M(double metres, int decimales = 3) {
  return QString::number(metres, 'f', decimales);
}

// A loop hung by its two heights, over average ground, with a direct feed and no feeder.
Projet::TProjet Projet(Forme::TSommet sommet, Forme::TAlimentation alimentation,
                       std::optional<double> hauteurHaute = HAUT) {
  Projet::TProjet p;
  p.modele.frequenceMHz = 7.1;
  p.modele.perimetreM = PERIMETRE;
  p.modele.sol = Nec::TSol::Moyen;
  p.modele.hauteurM = BAS;
  p.modele.forme = {sommet, Forme::ANGLE_EQUILATERAL, hauteurHaute, alimentation};
  p.perimetreM = PERIMETRE;
  p.adaptation.type = Ligne::TTypeAdaptation::Directe;
  p.adaptation.nom = u"directe"_s;
  return p;
}

// The slanted side of an isosceles triangle of perimeter P and height h: s² − (P/2 − s)² = h².
double Oblique(double perimetre, double hauteur) {
  return (hauteur * hauteur + perimetre * perimetre / 4) / perimetre;
}
double Horizontal(double perimetre, double hauteur) {
  return perimetre - 2 * Oblique(perimetre, hauteur);
}

TEST(ListeCoupe, LesTroisCotesSontCeuxDuTriangleQuePendentLesDeuxHauteurs) {
  const Projet::TListeCoupe l =
      Projet::ListeCoupe(Projet(Forme::TSommet::Haut, Forme::TAlimentation::CoinHorizontal), u'.');
  const double s = Oblique(PERIMETRE, HAUT - BAS);
  // Not equilateral: a side taken for another shows.
  ASSERT_GT(std::abs(Horizontal(PERIMETRE, HAUT - BAS) - s), 1);
  EXPECT_EQ(l.cotes[0].nom, u"base"_s);
  EXPECT_NEAR(l.cotes[0].longueurM, Horizontal(PERIMETRE, HAUT - BAS), 1e-9);
  EXPECT_NEAR(l.cotes[1].longueurM, s, 1e-9);
  EXPECT_NEAR(l.cotes[2].longueurM, s, 1e-9);
  const double demiAngle = std::asin(Horizontal(PERIMETRE, HAUT - BAS) / 2 / s);
  EXPECT_NEAR(l.angleSommetDeg, 2 * demiAngle * 180 / std::numbers::pi, 1e-6);
}

struct CasAlimentation {
  const char* nom;
  Forme::TSommet sommet;
  Forme::TAlimentation alimentation;
  QString attendu;
};

void PrintTo(const CasAlimentation& c, std::ostream* os) {
  *os << c.nom;
}

class AlimentationCoupe : public testing::TestWithParam<CasAlimentation> {};

TEST_P(AlimentationCoupe, DitOuEstLePointDAlimentationEtDepuisQuelCoin) {
  const CasAlimentation& c = GetParam();
  EXPECT_EQ(Projet::ListeCoupe(Projet(c.sommet, c.alimentation), u'.').alimentation, c.attendu);
}

const double S = Oblique(PERIMETRE, HAUT - BAS), B = Horizontal(PERIMETRE, HAUT - BAS);
using enum Forme::TAlimentation;
INSTANTIATE_TEST_SUITE_P(
    Projet, AlimentationCoupe,
    testing::Values(
        CasAlimentation{
            "base", Forme::TSommet::Haut, MilieuHorizontal,
            u"au milieu du côté horizontal (base), à %1 m du coin bas gauche"_s.arg(M(B / 2))},
        CasAlimentation{"haut_sommet_en_bas", Forme::TSommet::Bas, MilieuHorizontal,
                        u"au milieu du côté du haut, à %1 m du coin haut gauche"_s.arg(M(B / 2))},
        CasAlimentation{"cote", Forme::TSommet::Haut, MilieuOblique,
                        u"au milieu du côté gauche, à %1 m du sommet"_s.arg(M(S / 2))},
        CasAlimentation{"coin", Forme::TSommet::Haut, CoinHorizontal, u"au coin bas gauche"_s},
        CasAlimentation{"coin_sommet_en_bas", Forme::TSommet::Bas, CoinHorizontal,
                        u"au coin haut gauche"_s},
        CasAlimentation{"sommet", Forme::TSommet::Haut, Sommet, u"au sommet"_s},
        CasAlimentation{"quart", Forme::TSommet::Haut, QuartOnde,
                        u"sur le côté gauche, à %1 m du sommet"_s.arg(M(PERIMETRE / 4))}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(ListeCoupe, LesSupportsSontAuxHauteursDonneesEtEcartesDuCoteHorizontal) {
  const QString ecart = M(B, 2);
  EXPECT_EQ(
      Projet::ListeCoupe(Projet(Forme::TSommet::Haut, CoinHorizontal), u'.').supports,
      (QStringList{u"sommet sur le mât à 12.00 m"_s,
                   u"coins bas gauche et droit à 2.50 m, piquets espacés de "_s + ecart + u" m"_s,
                   u"point le plus bas : la base, à 2.50 m"_s}));
  EXPECT_EQ(Projet::ListeCoupe(Projet(Forme::TSommet::Bas, CoinHorizontal), u'.').supports,
            (QStringList{
                u"coins haut gauche et droit à 12.00 m, supports espacés de "_s + ecart + u" m"_s,
                u"sommet en bas, ancré à 2.50 m"_s, u"point le plus bas : le sommet, à 2.50 m"_s}));
}

struct CasSelf {
  const char* nom;
  Ligne::TChaine adaptation;
  bool descente;  // 30 m of RG-213
  QString attendu;
};

void PrintTo(const CasSelf& c, std::ostream* os) {
  *os << c.nom;
}

class SelfDeChoc : public testing::TestWithParam<CasSelf> {};

// The choke goes where the first coax meets something balanced: the loop, or a twin line.
TEST_P(SelfDeChoc, VaOuLeCoaxialRejointCeQuiEstSymetrique) {
  const CasSelf& c = GetParam();
  Projet::TProjet p = Projet(Forme::TSommet::Haut, CoinHorizontal);
  p.adaptation.chaine = c.adaptation;
  if (c.descente) {
    p.descente = Ligne::TDescente{{u"RG-213"_s, 50, 0.66}, 30};
  }
  EXPECT_EQ(Projet::ListeCoupe(p, u'.').self, c.attendu);
}

const Ligne::TLigne COAXIAL{u"RG-11"_s, 75, 0.66}, BIFILAIRE{u"Échelle 450"_s, 450, 0.91};
const QString AU_POINT =
    u"Self de choc 1:1 (balun de courant) au point d'alimentation, où le coaxial rejoint la "
    u"boucle symétrique."_s;
const QString A_LA_JONCTION =
    u"Self de choc 1:1 (balun de courant) là où la ligne bifilaire rejoint le coaxial."_s;
INSTANTIATE_TEST_SUITE_P(
    Projet, SelfDeChoc,
    testing::Values(
        CasSelf{"directe_et_descente", {}, true, AU_POINT},
        CasSelf{"quart_d_onde_coaxial", {Ligne::TTroncon{COAXIAL, 7}}, false, AU_POINT},
        CasSelf{"bifilaire_puis_descente", {Ligne::TTroncon{BIFILAIRE, 3}}, true, A_LA_JONCTION},
        CasSelf{"coaxial_puis_bifilaire",
                {Ligne::TTroncon{COAXIAL, 3}, Ligne::TTroncon{BIFILAIRE, 0.5}},
                false,
                AU_POINT},
        CasSelf{"transformateur_4_1",
                {Ligne::TTransformateur{4}},
                true,
                u"Le transformateur au point d'alimentation doit être un balun de courant."_s},
        CasSelf{"bifilaire_jusqu_au_poste",
                {Ligne::TTroncon{BIFILAIRE, 3}},
                false,
                u"Ligne symétrique jusqu'au poste : un coupleur symétrique, pas de self de "
                u"choc."_s}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasRetouche {
  const char* nom;
  Forme::TSommet sommet;
  std::optional<double> hauteurHaute;  // none: by the apex angle, 60°
  double construitM, conseilleM;
  QStringList attendus;
};

void PrintTo(const CasRetouche& c, std::ostream* os) {
  *os << c.nom;
}

class Retouche : public testing::TestWithParam<CasRetouche> {};

TEST_P(Retouche, DitCeQuOnCoupeOuAjouteEtCommentBougentLesSupports) {
  const CasRetouche& c = GetParam();
  Mesure::TConseilMesure conseil{c.construitM, {}, 0, 0, c.conseilleM};
  const QString phrase =
      Projet::PhraseRetouche(Projet(c.sommet, CoinHorizontal, c.hauteurHaute), conseil, u'.');
  for (const QString& attendu : c.attendus) {
    EXPECT_TRUE(phrase.contains(attendu)) << attendu.toStdString() << "\n" << phrase.toStdString();
  }
  // Two heights given stay where they are.
  if (c.hauteurHaute) {
    EXPECT_FALSE(phrase.contains(u"mont"_s) || phrase.contains(u"descend"_s))
        << phrase.toStdString();
  }
}

// By its angle the triangle scales: the horizontal side is a third of the wire, its height
// P·cos 30° / 3.
const double HAUTEUR_PAR_METRE = std::cos(std::numbers::pi / 6) / 3;
const QString ECART_PAR_HAUTEURS =
    M(std::abs(Horizontal(43, HAUT - BAS) - Horizontal(44, HAUT - BAS)) * 100, 1);
const QString DEMI_ECART_PAR_HAUTEURS =
    M(std::abs(Horizontal(43, HAUT - BAS) - Horizontal(44, HAUT - BAS)) * 50, 1);
INSTANTIATE_TEST_SUITE_P(
    Projet, Retouche,
    testing::Values(
        CasRetouche{"plus_court_par_hauteurs",
                    Forme::TSommet::Haut,
                    HAUT,
                    44,
                    43,
                    {u"Couper 50.0 cm à chaque bout du fil"_s,
                     u"les piquets des coins bas se rapprochent de %1 cm (%2 cm chacun)"_s.arg(
                         ECART_PAR_HAUTEURS, DEMI_ECART_PAR_HAUTEURS)}},
        CasRetouche{
            "plus_long_par_hauteurs_sommet_en_bas",
            Forme::TSommet::Bas,
            HAUT,
            43,
            44,
            {u"Ajouter 50.0 cm à chaque bout du fil"_s,
             u"les supports des coins hauts s'écartent de %1 cm"_s.arg(ECART_PAR_HAUTEURS)}},
        CasRetouche{"plus_long_par_angle",
                    Forme::TSommet::Haut,
                    std::nullopt,
                    43,
                    44,
                    {u"Ajouter 50.0 cm"_s, u"les piquets des coins bas s'écartent de 33.3 cm"_s,
                     u"le sommet monte de %1 cm sur le mât"_s.arg(M(HAUTEUR_PAR_METRE * 100, 1))}},
        CasRetouche{
            "plus_court_par_angle_sommet_en_bas",
            Forme::TSommet::Bas,
            std::nullopt,
            44,
            43,
            {u"Couper 50.0 cm"_s, u"les supports des coins hauts se rapprochent de 33.3 cm"_s,
             u"les coins hauts descendent de %1 cm"_s.arg(M(HAUTEUR_PAR_METRE * 100, 1))}}),
    [](const auto& info) { return std::string(info.param.nom); });

// A loop whose X grows through the band and past it, R 50 Ω: its SWR is 1 at 7.05 MHz and worst
// at the band's top edge, which falls between two points of the sweep.
TEST(TosBande, LePireEstAuBordDeLaBandeEtLaCourbeDepasseDUneDemiLargeur) {
  Projet::TProjet p = Projet(Forme::TSommet::Haut, CoinHorizontal);
  const auto z = [](double f) { return Ligne::Complexe(50, 400 * (f - 7.05)); };
  for (double f = 6.75; f < 7.45; f += 0.07) {
    p.balayageLarge.push_back({f, z(f)});
  }
  p.bande = Etude::BandeEtudiee(7.1, {});
  const Projet::TTosBande t = Projet::TosSurBande(p);
  EXPECT_DOUBLE_EQ(t.basMHz, 7.0);
  EXPECT_DOUBLE_EQ(t.hautMHz, 7.2);
  EXPECT_NEAR(t.debutMHz, 6.9, 1e-9);
  EXPECT_NEAR(t.finMHz, 7.3, 1e-9);
  EXPECT_NEAR(t.pire.frequenceMHz, 7.2, 1e-9);
  EXPECT_NEAR(t.pire.tos, Ligne::TOS(z(7.2)), 1e-6);
  ASSERT_GE(t.points.size(), 2u);
  EXPECT_NEAR(t.points.front().frequenceMHz, 6.9, 1e-9);
  EXPECT_NEAR(t.points.back().frequenceMHz, 7.3, 1e-9);

  // Mirrored, the worst is at the low edge.
  for (Ligne::TPointZ& point : p.balayageLarge) {
    point.z = z(14.2 - point.frequenceMHz);
  }
  const Projet::TTosBande miroir = Projet::TosSurBande(p);
  EXPECT_NEAR(miroir.pire.frequenceMHz, 7.0, 1e-9);
  EXPECT_NEAR(miroir.pire.tos, Ligne::TOS(z(7.2)), 1e-6);
}

// The closed reflector hangs by the same two heights: its sides are its own triangle's. The
// switched twin is the loop again, its stub and its relays said.
TEST(ListeCoupe, LaDeuxiemeBoucleDUnFaisceau) {
  Projet::TProjet ferme = Projet(Forme::TSommet::Haut, Forme::TAlimentation::MilieuHorizontal);
  ferme.modele.reflecteur = Nec::TReflecteur{6.3, 44.5, std::nullopt, std::nullopt};
  const QStringList lignes = Projet::ListeCoupe(ferme, u'.').deuxiemeBoucle;
  ASSERT_EQ(lignes.size(), 2);
  EXPECT_EQ(lignes[0],
            u"Réflecteur fermé : 44.500 m (base %1 m, côtés %2 m), 6.300 m derrière la "
            u"boucle alimentée, dans un plan parallèle, au même point bas (point haut à "
            u"12.00 m), sans coupure ni alimentation."_s.arg(M(Horizontal(44.5, HAUT - BAS)),
                                                             M(Oblique(44.5, HAUT - BAS))));

  Projet::TProjet commutable = ferme;
  const Ligne::TLigne rg213{u"RG-213"_s, 50, 0.66, 10, 2.0, 100, 6.9, u"test"_s, {}};
  commutable.modele.reflecteur->stub = Ligne::TStub{rg213, Ligne::TExtremite::Court, 5.4};
  const QStringList twin = Projet::ListeCoupe(commutable, u'.').deuxiemeBoucle;
  ASSERT_EQ(twin.size(), 3);
  EXPECT_TRUE(twin[0].startsWith(u"Deuxième boucle : la même coupe, 6.300 m derrière"_s));
  EXPECT_TRUE(twin[1].startsWith(u"Stub : 5.400 m de RG-213, court-circuité au bout"_s));
  EXPECT_TRUE(twin[2].startsWith(u"Relais : "_s));
  EXPECT_TRUE(Projet::ListeCoupe(Projet(Forme::TSommet::Haut, Forme::TAlimentation::Sommet), u'.')
                  .deuxiemeBoucle.isEmpty());
}

// A loop hung by its apex angle keeps that angle in its reflector: the longer wire is a larger
// triangle, whose top stands higher than the driven loop's.
TEST(ListeCoupe, ParSonAngleLeReflecteurEstPlusGrandEtPlusHaut) {
  Projet::TProjet ferme =
      Projet(Forme::TSommet::Haut, Forme::TAlimentation::MilieuHorizontal, std::nullopt);
  ferme.modele.reflecteur = Nec::TReflecteur{6.3, 44.5, std::nullopt, std::nullopt};
  const QStringList lignes = Projet::ListeCoupe(ferme, u'.').deuxiemeBoucle;
  ASSERT_EQ(lignes.size(), 2);
  EXPECT_EQ(
      lignes[0],
      u"Réflecteur fermé : 44.500 m (base %1 m, côtés %1 m), 6.300 m derrière la boucle "
      u"alimentée, dans un plan parallèle, au même point bas (point haut à %2 m), sans "
      u"coupure ni alimentation."_s.arg(M(44.5 / 3), M(BAS + 44.5 / 3 * std::sqrt(3) / 2, 2)));
}

// Which way each beam fires is what the builder points at the distant station: toward the driven
// loop, seen from the loop behind. The sheet's list ends with the second loop; in free space no
// height is given for it.
TEST(ListeCoupe, LeSensDuFaisceauEtLaDeuxiemeBoucleSurLaFiche) {
  Projet::TProjet ferme = Projet(Forme::TSommet::Haut, Forme::TAlimentation::MilieuHorizontal);
  ferme.modele.reflecteur = Nec::TReflecteur{6.3, 44.5, std::nullopt, std::nullopt};
  const Projet::TListeCoupe liste = Projet::ListeCoupe(ferme, u'.');
  ASSERT_EQ(liste.deuxiemeBoucle.size(), 2);
  EXPECT_EQ(liste.deuxiemeBoucle[1],
            u"Le faisceau part du réflecteur vers la boucle alimentée, et au-delà."_s);
  const QStringList lignes = Projet::LignesCoupe(liste, u'.');
  ASSERT_GE(lignes.size(), 2);
  EXPECT_EQ(lignes.mid(lignes.size() - 2), liste.deuxiemeBoucle);

  Projet::TProjet commutable = ferme;
  const Ligne::TLigne rg213{u"RG-213"_s, 50, 0.66, 10, 2.0, 100, 6.9, u"test"_s, {}};
  commutable.modele.reflecteur->stub = Ligne::TStub{rg213, Ligne::TExtremite::Ouvert, 5.4};
  const QStringList twin = Projet::ListeCoupe(commutable, u'.').deuxiemeBoucle;
  ASSERT_EQ(twin.size(), 3);
  EXPECT_TRUE(twin[1].startsWith(u"Stub : 5.400 m de RG-213, ouvert au bout"_s));
  EXPECT_EQ(twin[2],
            u"Relais : la descente sur une boucle et le stub sur l'autre, le faisceau part du "
            u"côté de la boucle alimentée ; relais inversés, il part de l'autre côté."_s);

  Projet::TProjet libre = ferme;
  libre.modele.sol = Nec::TSol::Libre;
  const QString reflecteur = Projet::ListeCoupe(libre, u'.').deuxiemeBoucle[0];
  EXPECT_FALSE(reflecteur.contains(u"point haut"_s)) << reflecteur.toStdString();
  EXPECT_TRUE(reflecteur.startsWith(u"Réflecteur fermé : 44.500 m "_s)) << reflecteur.toStdString();
}

}  // namespace
