#include <vector>

#include <QImage>
#include <QPainter>

#include "FixtureFenetre.h"
#include "calc/Formules.h"
#include "ui/Schema.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

// ---- Geometry ---------------------------------------------------------------------------------

struct CasGeometrie {
  const char* nom;
  int W, H;
  int CenterX, TriW, TriH, BaseY;
  QPoint P2, P3, alimHorizontale, alimVerticale;
};

const CasGeometrie GEOMETRIES[] = {
    {"panneau_de_conception",
     314,
     418,
     157,
     200,
     173,
     223,
     {57, 223},
     {257, 223},
     {157, 223},
     {107, 136}},
    {"triangle_borne_par_la_hauteur",
     314,
     300,
     157,
     115,
     100,
     150,
     {100, 150},
     {214, 150},
     {157, 150},
     {128, 100}},
    {"hauteur_arrondie_au_plus_proche",
     270,
     418,
     135,
     190,
     165,
     215,
     {40, 215},
     {230, 215},
     {135, 215},
     {87, 132}},
    {"boite_minuscule_inversee", 60, 150, 30, -58, -50, 0, {59, 0}, {1, 0}, {30, 0}, {44, 25}},
    {"division_tronquee_vers_zero",
     21,
     300,
     10,
     -59,
     -51,
     -1,
     {39, -1},
     {-19, -1},
     {10, -1},
     {24, 24}},
};

class Geometrie : public testing::TestWithParam<CasGeometrie> {};

TEST_P(Geometrie, PlaceLeTriangleEtLAlimentation) {
  const CasGeometrie& c = GetParam();
  const TGeometrieSchema g = GeometrieSchema(c.W, c.H);
  EXPECT_EQ(g.CenterX, c.CenterX);
  EXPECT_EQ(g.TriW, c.TriW);
  EXPECT_EQ(g.TriH, c.TriH);
  EXPECT_EQ(g.TopY, 50);
  EXPECT_EQ(g.BaseY, c.BaseY);
  EXPECT_EQ(g.P1, QPoint(c.CenterX, 50));
  EXPECT_EQ(g.P2, c.P2);
  EXPECT_EQ(g.P3, c.P3);
  EXPECT_EQ(PointAlimentation(g, 0), c.alimHorizontale);
  EXPECT_EQ(PointAlimentation(g, 1), c.alimVerticale);
  EXPECT_EQ(PointAlimentation(g, -1), c.alimVerticale);
}

INSTANTIATE_TEST_SUITE_P(Schema, Geometrie, testing::ValuesIn(GEOMETRIES),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Drawing calls ----------------------------------------------------------------------------

struct TexteDessine {
  QPoint position;
  QString texte;
  int taille;
  bool gras;
  TCouleur couleur;
  bool fondPlein;
  TCouleur fond;
};

class CanevasEnregistreur : public TCanevas {
 public:
  void RemplirRectangle(const QRect&) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}
  void Polygone(QPoint, QPoint, QPoint) override {}
  void Ligne(int x1, int y1, int x2, int y2) override {
    lignes.push_back({QPoint(x1, y1), QPoint(x2, y2), Pen});
  }
  void Texte(int x, int y, const QString& texte) override {
    EXPECT_EQ(Font.nom, u"Segoe UI"_s);
    textes.push_back(
        {{x, y}, texte, Font.taille, Font.gras, Font.couleur, Brush.plein, Brush.couleur});
  }

  struct LigneDessinee {
    QPoint de, a;
    TPlume plume;
  };
  std::vector<TexteDessine> textes;
  std::vector<LigneDessinee> lignes;
};

TEtatCalcul EtatCalcule(int polarisation) {
  return Noyau::EtatCalcule(14.175, 0.66, 2, polarisation);
}

std::vector<TexteDessine> Textes(const TEtatCalcul& etat, int polarisation, QChar ds = u'.') {
  CanevasEnregistreur Cv;
  DessinerSchema(Cv, 314, 418, etat, polarisation, ds);
  return Cv.textes;
}

void ExpectTexte(const std::vector<TexteDessine>& textes, size_t i, QPoint position,
                 const QString& texte, int taille, bool gras, TCouleur couleur,
                 std::optional<TCouleur> fond) {
  ASSERT_LT(i, textes.size());
  const TexteDessine& t = textes[i];
  EXPECT_EQ(t.texte, texte) << i;
  EXPECT_EQ(t.position, position) << t.texte.toStdString();
  EXPECT_EQ(t.taille, taille) << t.texte.toStdString();
  EXPECT_EQ(t.gras, gras) << t.texte.toStdString();
  EXPECT_EQ(t.couleur, couleur) << t.texte.toStdString();
  EXPECT_EQ(t.fondPlein, fond.has_value()) << t.texte.toStdString();
  if (fond && t.fondPlein) {
    EXPECT_EQ(t.fond, *fond) << t.texte.toStdString();
  }
}

TEST(TextesDuSchema, ExempleHorizontalALaPlaceDite) {
  const auto t = Textes(EtatCalcule(0), 0);
  ASSERT_EQ(t.size(), 19u);
  ExpectTexte(t, 0, {10, 8}, u"Schéma Delta Loop"_s, 10, true, CL_BLEU_FONCE, clBlanc);
  ExpectTexte(t, 1, {171, 215}, u"ALIM"_s, 7, true, clVert, clCitron);
  ExpectTexte(t, 2, {171, 238}, u"Câble 75Ω"_s, 7, true, clRouge, clCitron);
  ExpectTexte(t, 3, {171, 251}, u"λ/4 × Vf"_s, 7, true, clRouge, clCitron);
  ExpectTexte(t, 4, {171, 265}, u"= 3.490 m"_s, 8, true, clMarron, clCitron);
  ExpectTexte(t, 5, {139, 291}, u"50Ω TX"_s, 7, true, clNoir, clJaune);
  ExpectTexte(t, 6, {215, 118}, u"Côté:"_s, 7, false, clBleu, clJaune);
  ExpectTexte(t, 7, {215, 132}, u"7.346 m"_s, 7, true, clBleu, clJaune);
  ExpectTexte(t, 8, {129, 203}, u"7.346 m"_s, 7, false, clBleu, clJaune);
  ExpectTexte(t, 9, {161, 144}, u"h=6.36m"_s, 7, false, clGris, clJaune);
  ExpectTexte(t, 10, {10, 333}, u"F = 14.175 MHz"_s, 8, true, clMarron, clJaune);
  ExpectTexte(t, 11, {10, 350}, u"Z loop = 120Ω → 50Ω"_s, 8, true, clMarron, clJaune);
  ExpectTexte(t, 12, {10, 367}, u"Z idéal = 77.5Ω (75Ω)"_s, 8, true, clMarron, clJaune);
  ExpectTexte(t, 13, {10, 384}, u"SWR = 1.07 : 1"_s, 8, true, clMarron, clJaune);
  ExpectTexte(t, 14, {10, 401}, u"Pol: Horizontale"_s, 7, true, clPourpre, clJaune);
  ExpectTexte(t, 15, {204, 363}, u"120Ω"_s, 6, false, clGris, clJaune);
  ExpectTexte(t, 16, {204, 376}, u"  ↓ stub 75Ω λ/4"_s, 6, false, clGris, clJaune);
  ExpectTexte(t, 17, {204, 389}, u"  ↓ = 46.9Ω"_s, 6, false, clGris, clJaune);
  ExpectTexte(t, 18, {204, 402}, u"  → 50Ω TX ✓"_s, 6, false, clGris, clJaune);
}

TEST(TextesDuSchema, ExempleVertical) {
  const auto t = Textes(EtatCalcule(1), 1);
  ASSERT_EQ(t.size(), 19u);
  ExpectTexte(t, 1, {62, 131}, u"ALIM"_s, 7, true, clVert, clCitron);
  ExpectTexte(t, 2, {121, 151}, u"Câble 75Ω"_s, 7, true, clRouge, clCitron);
  ExpectTexte(t, 5, {89, 204}, u"50Ω TX"_s, 7, true, clNoir, clJaune);
  ExpectTexte(t, 6, {215, 118}, u"Côté:"_s, 7, false, clBleu, clJaune);
  EXPECT_EQ(t[11].texte, u"Z loop = 105Ω → 50Ω"_s);
  EXPECT_EQ(t[12].texte, u"Z idéal = 72.5Ω (75Ω)"_s);
  EXPECT_EQ(t[14].texte, u"Pol: Verticale"_s);
  EXPECT_EQ(t[15].texte, u"105Ω"_s);
  EXPECT_EQ(t[17].texte, u"  ↓ = 53.6Ω"_s);
}

// The list is read at paint time: the feed point follows it, the figures stay those calculated.
TEST(TextesDuSchema, UnePolarisationChoisieApresLeCalculNeChangeQueLePointDAlimentation) {
  const auto t = Textes(EtatCalcule(0), 1);
  EXPECT_EQ(t[1].position, QPoint(62, 131));
  EXPECT_EQ(t[11].texte, u"Z loop = 120Ω → 50Ω"_s);
  EXPECT_EQ(t[14].texte, u"Pol: Verticale"_s);
}

TEST(TextesDuSchema, VirguleRegionale) {
  const auto t = Textes(EtatCalcule(0), 0, u',');
  EXPECT_EQ(t[4].texte, u"= 3,490 m"_s);
  EXPECT_EQ(t[9].texte, u"h=6,36m"_s);
  EXPECT_EQ(t[10].texte, u"F = 14,175 MHz"_s);
  EXPECT_EQ(t[12].texte, u"Z idéal = 77,5Ω (75Ω)"_s);
  EXPECT_EQ(t[16].texte, u"  ↓ stub 75Ω λ/4"_s);
}

TEST(TextesDuSchema, AttenteAvantToutCalcul) {
  TEtatCalcul etat = EtatCalcule(0);
  etat.FCalculValide = false;
  CanevasEnregistreur Cv;
  DessinerSchema(Cv, 314, 418, etat, 0, u'.');
  ASSERT_EQ(Cv.textes.size(), 3u);
  ExpectTexte(Cv.textes, 1, {77, 179}, u"Cliquez sur CALCULER"_s, 9, false, clGris, clBlanc);
  ExpectTexte(Cv.textes, 2, {77, 199}, u"pour afficher le schéma."_s, 9, false, clGris, clBlanc);
  ASSERT_EQ(Cv.lignes.size(), 3u);
  const QPoint sommet(157, 149), gauche(97, 249), droite(217, 249);
  EXPECT_EQ(Cv.lignes[0].de, sommet);
  EXPECT_EQ(Cv.lignes[0].a, gauche);
  EXPECT_EQ(Cv.lignes[1].a, droite);
  EXPECT_EQ(Cv.lignes[2].a, sommet);
  for (const auto& ligne : Cv.lignes) {
    EXPECT_EQ(ligne.plume.style, TStylePlume::Tirets);
    EXPECT_EQ(ligne.plume.couleur, clArgent);
  }
  EXPECT_EQ(Cv.Pen.style, TStylePlume::Continu);
}

// ---- Pixels -----------------------------------------------------------------------------------

QImage Peindre(const TEtatCalcul& etat, int polarisation, QSize taille = {314, 418}) {
  QImage image(taille, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter peintre(&image);
  DessinerSchema(peintre, taille.width(), taille.height(), etat, polarisation, u'.');
  return image;
}

QColor Pixel(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

const QColor ROUGE(255, 0, 0), CITRON(0, 255, 0), JAUNE(255, 255, 0), BLEU_CLAIR(224, 240, 255),
    BLANC(255, 255, 255), ARGENT(192, 192, 192), BLEU(0, 0, 255);

TEST(PixelsDuSchema, Horizontal) {
  const QImage image = Peindre(EtatCalcule(0), 0);
  EXPECT_EQ(Pixel(image, 157, 50), ROUGE);
  EXPECT_EQ(Pixel(image, 57, 223), ROUGE);
  EXPECT_EQ(Pixel(image, 257, 223), ROUGE);
  EXPECT_EQ(Pixel(image, 157, 223), CITRON);
  EXPECT_EQ(Pixel(image, 140, 306), JAUNE);
  EXPECT_EQ(Pixel(image, 200, 190), BLEU_CLAIR);
  EXPECT_EQ(Pixel(image, 107, 136), BLEU);  // the left side, where nothing is fed
  EXPECT_EQ(Pixel(image, 0, 0), ARGENT);
  EXPECT_EQ(Pixel(image, 300, 60), BLANC);
}

TEST(PixelsDuSchema, Vertical) {
  const QImage image = Peindre(EtatCalcule(1), 1);
  EXPECT_EQ(Pixel(image, 157, 50), ROUGE);
  EXPECT_EQ(Pixel(image, 107, 136), CITRON);
  EXPECT_EQ(Pixel(image, 88, 220), JAUNE);
  EXPECT_EQ(Pixel(image, 200, 190), BLEU_CLAIR);
  EXPECT_EQ(Pixel(image, 157, 223), BLEU);  // the base, where nothing is fed
}

TEST(PixelsDuSchema, AttenteEnTiretsArgentSurBlanc) {
  TEtatCalcul etat = EtatCalcule(0);
  etat.FCalculValide = false;
  const QImage image = Peindre(etat, 0);
  int argent = 0;
  int blanc = 0;
  for (int x = 100; x < 215; ++x) {
    argent += Pixel(image, x, 249) == ARGENT ? 1 : 0;
    blanc += Pixel(image, x, 249) == BLANC ? 1 : 0;
  }
  EXPECT_GT(argent, 40);
  EXPECT_GT(blanc, 10);  // the gaps of the dashes
  EXPECT_EQ(Pixel(image, 157, 50), BLANC);
  EXPECT_EQ(Pixel(image, 157, 223), BLANC);
}

TEST(PixelsDuSchema, BoitesTropPetitesSePeignentSansErreur) {
  for (const QSize taille : {QSize(60, 418), QSize(314, 150), QSize(20, 20), QSize(1, 1)}) {
    const QImage image = Peindre(EtatCalcule(1), 1, taille);
    EXPECT_NE(Pixel(image, 0, 0), QColor(Qt::black)) << taille.width() << 'x' << taille.height();
  }
}

// ---- In the window ----------------------------------------------------------------------------

// Counts the paint events the box receives from the event loop.
class CompteurPeintures : public QObject {
 public:
  explicit CompteurPeintures(QWidget* boite) { boite->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* evenement) override {
    peintures += evenement->type() == QEvent::Paint ? 1 : 0;
    return false;
  }
  int peintures = 0;
};

class SchemaFenetre : public FixtureFenetre {};

TEST_F(SchemaFenetre, CalculerEtEffacerDemandentUneRepeinte) {
  CompteurPeintures compteur(a.PaintBoxAntenne());
  QApplication::processEvents();
  compteur.peintures = 0;

  Calculer();
  EXPECT_EQ(compteur.peintures, 0) << "repeinte demandée, pas forcée";
  EXPECT_TRUE(QTest::qWaitFor([&] { return compteur.peintures > 0; }, ATTENTE_MAX_MS));

  compteur.peintures = 0;
  a.BtnEffacer()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return compteur.peintures > 0; }, ATTENTE_MAX_MS));
}

TEST_F(SchemaFenetre, LaBoiteRemplitLePanneauEtSuitLeCalculPuisEffacer) {
  EXPECT_EQ(a.PaintBoxAntenne()->size(), QSize(314, 418));
  const QImage attente = a.PaintBoxAntenne()->grab().toImage();
  EXPECT_EQ(Pixel(attente, 157, 50), BLANC);

  Calculer(u"14.175"_s, 0);
  const QImage horizontal = a.PaintBoxAntenne()->grab().toImage();
  EXPECT_EQ(Pixel(horizontal, 157, 50), ROUGE);
  EXPECT_EQ(Pixel(horizontal, 157, 223), CITRON);
  a.PanelDessin()->grab().save(QStringLiteral(ORVANE_CAPTURES "/schema_horizontal.png"));

  Calculer(u"14.175"_s, 1);
  const QImage vertical = a.PaintBoxAntenne()->grab().toImage();
  EXPECT_EQ(Pixel(vertical, 107, 136), CITRON);
  a.PanelDessin()->grab().save(QStringLiteral(ORVANE_CAPTURES "/schema_vertical.png"));

  a.BtnEffacer()->click();
  EXPECT_EQ(a.PaintBoxAntenne()->grab().toImage(), attente);
}

}  // namespace
