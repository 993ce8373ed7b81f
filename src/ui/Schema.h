#pragma once

#include <QChar>
#include <QPoint>

#include "calc/Etat.h"
#include "ui/Canevas.h"

class QPainter;

// Where the triangle stands in a box of W × H pixels: integer pixels, divisions truncated toward
// zero. Its size depends on the box alone, never on the calculated dimensions.
struct TGeometrieSchema {
  int CenterX, TopY, BaseY, TriW, TriH;
  QPoint P1, P2, P3;  // apex, lower left, lower right
};
TGeometrieSchema GeometrieSchema(int W, int H);

// Middle of the base for horizontal (index 0), middle of the left side for any other index.
QPoint PointAlimentation(const TGeometrieSchema& g, int indexPolarisation);

// The placeholder while `etat.FCalculValide` is false, the schematic otherwise. The polarisation
// is the one shown now, which may differ from the one calculated.
void DessinerSchema(TCanevas& Cv, int W, int H, const Noyau::TEtatCalcul& etat,
                    int indexPolarisation, QChar ds);
void DessinerSchema(QPainter& peintre, int W, int H, const Noyau::TEtatCalcul& etat,
                    int indexPolarisation, QChar ds);
