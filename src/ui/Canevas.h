#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "ui/Couleurs.h"

enum class TStylePlume { Continu, Tirets, Points };

struct TPlume {
  TCouleur couleur = clNoir;
  int largeur = 1;
  TStylePlume style = TStylePlume::Continu;
};

struct TPinceau {
  TCouleur couleur = clBlanc;
  bool plein = true;  // otherwise clear: shapes are not filled, texts are transparent
};

struct TPolice {
  QString nom;
  int taille = 9;  // points
  bool gras = false;
  TCouleur couleur = clNoir;
};

// A drawing surface with one pen, one brush and one font that stay in force until changed.
// Rectangles and ellipses span [x1, x2) × [y1, y2); a text is placed by the top-left corner of
// its cell, and stands on a cell filled with the brush colour while the brush is solid.
class TCanevas {
 public:
  virtual ~TCanevas() = default;

  TPlume Pen;
  TPinceau Brush;
  TPolice Font;

  virtual void RemplirRectangle(const QRect& zone) = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Polygone(QPoint a, QPoint b, QPoint c) = 0;
  virtual void Ligne(int x1, int y1, int x2, int y2) = 0;
  virtual void Texte(int x, int y, const QString& texte) = 0;
};
