#pragma once

#include <QPainter>

#include "ui/Canevas.h"

class TCanevasQt : public TCanevas {
 public:
  explicit TCanevasQt(QPainter& peintre) : FPeintre(peintre) {}

  void RemplirRectangle(const QRect& zone) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygone(QPoint a, QPoint b, QPoint c) override;
  void Ligne(int x1, int y1, int x2, int y2) override;
  void Texte(int x, int y, const QString& texte) override;

 private:
  void AppliquerPlumeEtPinceau();
  QPainter& FPeintre;
};
