#include "ui/Schema.h"

#include <algorithm>
#include <cmath>

#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "ui/CanevasQt.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

void ChoisirPolice(TCanevas& Cv, int taille, bool gras, TCouleur couleur) {
  Cv.Font.taille = taille;
  Cv.Font.gras = gras;
  Cv.Font.couleur = couleur;
}

void ChoisirPlume(TCanevas& Cv, TCouleur couleur, int largeur) {
  Cv.Pen.couleur = couleur;
  Cv.Pen.largeur = largeur;
}

void DessinerAttente(TCanevas& Cv, int W, int H) {
  ChoisirPolice(Cv, 9, false, clGris);
  Cv.Texte(W / 2 - 80, H / 2 - 30, u"Cliquez sur CALCULER"_s);
  Cv.Texte(W / 2 - 80, H / 2 - 10, u"pour afficher le schéma."_s);
  ChoisirPlume(Cv, clArgent, 1);
  Cv.Pen.style = TStylePlume::Tirets;
  Cv.Brush.plein = false;
  const int CenterX = W / 2;
  Cv.Ligne(CenterX, H / 2 - 60, CenterX - 60, H / 2 + 40);
  Cv.Ligne(CenterX - 60, H / 2 + 40, CenterX + 60, H / 2 + 40);
  Cv.Ligne(CenterX + 60, H / 2 + 40, CenterX, H / 2 - 60);
  Cv.Pen.style = TStylePlume::Continu;
}

void DessinerAntenne(TCanevas& Cv, int W, int H, const TEtatCalcul& etat, int indexPolarisation,
                     QChar ds) {
  const TFormateur f{ds};
  const TGeometrieSchema g = GeometrieSchema(W, H);

  Cv.Brush = {clBleuClair, true};
  ChoisirPlume(Cv, clBleu, 3);
  Cv.Polygone(g.P1, g.P2, g.P3);

  Cv.Brush.couleur = clRouge;
  ChoisirPlume(Cv, clMarron, 1);
  for (const QPoint coin : {g.P1, g.P2, g.P3}) {
    Cv.Ellipse(coin.x() - 6, coin.y() - 6, coin.x() + 6, coin.y() + 6);
  }

  const QPoint alim = PointAlimentation(g, indexPolarisation);
  const int AlimX = alim.x();
  const int AlimY = alim.y();
  Cv.Brush.couleur = clCitron;
  ChoisirPlume(Cv, clVert, 2);
  Cv.Ellipse(AlimX - 8, AlimY - 8, AlimX + 8, AlimY + 8);

  // On a lime cell: the brush is still the feed marker's.
  ChoisirPolice(Cv, 7, true, clVert);
  if (indexPolarisation == 0) {
    Cv.Texte(AlimX + 14, AlimY - 8, u"ALIM"_s);
  } else {
    Cv.Texte(AlimX - 45, AlimY - 5, u"ALIM"_s);
  }

  const int StubEndY = AlimY + 65;
  ChoisirPlume(Cv, clRouge, 2);
  Cv.Ligne(AlimX - 6, AlimY + 8, AlimX - 6, StubEndY);
  Cv.Ligne(AlimX + 6, AlimY + 8, AlimX + 6, StubEndY);
  Cv.Pen = {clGris, 1, TStylePlume::Points};
  Cv.Ligne(AlimX, AlimY + 12, AlimX, StubEndY - 4);
  Cv.Pen.style = TStylePlume::Continu;

  ChoisirPolice(Cv, 7, true, clRouge);
  Cv.Texte(AlimX + 14, AlimY + 15, u"Câble 75Ω"_s);
  Cv.Texte(AlimX + 14, AlimY + 28, u"λ/4 × Vf"_s);
  ChoisirPolice(Cv, 8, true, clMarron);
  Cv.Texte(AlimX + 14, AlimY + 42, u"= "_s + f(etat.FStubLongueurPhys, 3) + u" m"_s);

  // From here on every text stands on the yellow of the transmitter box.
  Cv.Brush.couleur = clJaune;
  ChoisirPlume(Cv, clNoir, 2);
  Cv.Rectangle(AlimX - 22, StubEndY, AlimX + 22, StubEndY + 22);
  ChoisirPolice(Cv, 7, true, clNoir);
  Cv.Texte(AlimX - 18, StubEndY + 3, u"50Ω TX"_s);

  const int coteX = g.CenterX + g.TriW / 4 + 8;
  const int milieuY = (g.TopY + g.BaseY) / 2;
  ChoisirPolice(Cv, 7, false, clBleu);
  Cv.Texte(coteX, milieuY - 18, u"Côté:"_s);
  Cv.Font.gras = true;
  Cv.Texte(coteX, milieuY - 4, f(etat.FCote, 3) + u" m"_s);
  Cv.Font.gras = false;
  Cv.Texte(g.CenterX - 28, g.BaseY - 20, f(etat.FBase, 3) + u" m"_s);

  Cv.Pen = {clGris, 1, TStylePlume::Tirets};
  Cv.Ligne(g.CenterX, g.TopY + 8, g.CenterX, g.BaseY - 2);
  Cv.Pen.style = TStylePlume::Continu;
  Cv.Font.couleur = clGris;
  Cv.Texte(g.CenterX + 4, milieuY + 8, u"h="_s + f(etat.FHauteur, 2) + u"m"_s);

  ChoisirPolice(Cv, 8, true, clMarron);
  Cv.Texte(10, H - 85, u"F = "_s + f(etat.FFrequence, 3) + u" MHz"_s);
  Cv.Texte(10, H - 68, u"Z loop = "_s + f(etat.FImpedanceLoop, 0) + u"Ω → 50Ω"_s);
  Cv.Texte(10, H - 51, u"Z idéal = "_s + f(ZIdeal(etat), 1) + u"Ω (75Ω)"_s);
  Cv.Texte(10, H - 34, u"SWR = "_s + f(etat.FSWRResiduel, 2) + u" : 1"_s);
  ChoisirPolice(Cv, 7, true, clPourpre);
  Cv.Texte(10, H - 17, indexPolarisation == 0 ? u"Pol: Horizontale"_s : u"Pol: Verticale"_s);

  ChoisirPolice(Cv, 6, false, clGris);
  const int legendeX = W - 110;
  Cv.Texte(legendeX, H - 55, f(etat.FImpedanceLoop, 0) + u"Ω"_s);
  Cv.Texte(legendeX, H - 42, u"  ↓ stub 75Ω λ/4"_s);
  Cv.Texte(legendeX, H - 29, u"  ↓ = "_s + f(etat.FZSortie, 1) + u"Ω"_s);
  Cv.Texte(legendeX, H - 16, u"  → 50Ω TX ✓"_s);
}

}  // namespace

TGeometrieSchema GeometrieSchema(int W, int H) {
  TGeometrieSchema g{};
  g.CenterX = W / 2;
  g.TriW = std::min(W - 80, 200);
  g.TriH = int(std::lround(g.TriW * RACINE_3 * 0.5));
  if (H - 200 < g.TriH) {
    g.TriH = H - 200;
    g.TriW = int(std::lround((2 * g.TriH) / RACINE_3));
  }
  g.TopY = 50;
  g.BaseY = g.TopY + g.TriH;
  g.P1 = {g.CenterX, g.TopY};
  g.P2 = {g.CenterX - g.TriW / 2, g.BaseY};
  g.P3 = {g.CenterX + g.TriW / 2, g.BaseY};
  return g;
}

QPoint PointAlimentation(const TGeometrieSchema& g, int indexPolarisation) {
  if (indexPolarisation == 0) {
    return {g.CenterX, g.BaseY};
  }
  return {(g.P1.x() + g.P2.x()) / 2, (g.P1.y() + g.P2.y()) / 2};
}

void DessinerSchema(TCanevas& Cv, int W, int H, const TEtatCalcul& etat, int indexPolarisation,
                    QChar ds) {
  Cv.Brush = {clBlanc, true};
  Cv.RemplirRectangle(QRect(0, 0, W, H));
  ChoisirPlume(Cv, clArgent, 1);
  Cv.Rectangle(0, 0, W, H);

  Cv.Font.nom = u"Segoe UI"_s;
  ChoisirPolice(Cv, 10, true, CL_BLEU_FONCE);
  Cv.Texte(10, 8, u"Schéma Delta Loop"_s);

  if (!etat.FCalculValide) {
    DessinerAttente(Cv, W, H);
  } else {
    DessinerAntenne(Cv, W, H, etat, indexPolarisation, ds);
  }
}

void DessinerSchema(QPainter& peintre, int W, int H, const TEtatCalcul& etat, int indexPolarisation,
                    QChar ds) {
  TCanevasQt Cv(peintre);
  DessinerSchema(Cv, W, H, etat, indexPolarisation, ds);
}
