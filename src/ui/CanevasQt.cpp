#include "ui/CanevasQt.h"

#include <QFontMetrics>

#include "ui/CouleurQt.h"
#include "ui/Polices.h"

namespace {

Qt::PenStyle StyleQt(TStylePlume style) {
  switch (style) {
    case TStylePlume::Tirets:
      return Qt::DashLine;
    case TStylePlume::Points:
      return Qt::DotLine;
    case TStylePlume::Continu:
      break;
  }
  return Qt::SolidLine;
}

// Qt strokes a rectangle one pixel wider than its size; these shapes end before x2 and y2.
QRect ZoneExclusive(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized();
}

}  // namespace

void TCanevasQt::AppliquerPlumeEtPinceau() {
  QPen plume(CouleurQt(Pen.couleur), Pen.largeur, StyleQt(Pen.style));
  FPeintre.setPen(plume);
  FPeintre.setBrush(Brush.plein ? QBrush(CouleurQt(Brush.couleur)) : QBrush(Qt::NoBrush));
}

void TCanevasQt::RemplirRectangle(const QRect& zone) {
  FPeintre.fillRect(zone, CouleurQt(Brush.couleur));
}

void TCanevasQt::Rectangle(int x1, int y1, int x2, int y2) {
  AppliquerPlumeEtPinceau();
  FPeintre.drawRect(ZoneExclusive(x1, y1, x2, y2));
}

void TCanevasQt::Ellipse(int x1, int y1, int x2, int y2) {
  AppliquerPlumeEtPinceau();
  FPeintre.drawEllipse(ZoneExclusive(x1, y1, x2, y2));
}

void TCanevasQt::Polygone(QPoint a, QPoint b, QPoint c) {
  AppliquerPlumeEtPinceau();
  const QPoint points[] = {a, b, c};
  FPeintre.drawPolygon(points, 3);
}

void TCanevasQt::Ligne(int x1, int y1, int x2, int y2) {
  AppliquerPlumeEtPinceau();
  FPeintre.drawLine(x1, y1, x2, y2);
}

void TCanevasQt::Texte(int x, int y, const QString& texte) {
  QFont police = PoliceSegoeUI(Font.taille);
  police.setFamily(Font.nom);
  police.setBold(Font.gras);
  const QFontMetrics mesures(police, FPeintre.device());
  if (Brush.plein) {
    FPeintre.fillRect(QRect(x, y, mesures.horizontalAdvance(texte), mesures.height()),
                      CouleurQt(Brush.couleur));
  }
  FPeintre.setFont(police);
  FPeintre.setPen(CouleurQt(Font.couleur));
  FPeintre.drawText(x, y + mesures.ascent(), texte);
}
