#include "analyse/DiagrammeTosBande.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "analyse/Graphiques.h"
#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"
#include "ui/Polices.h"

using namespace Qt::StringLiterals;

namespace {

const QColor COULEUR_COURBE(0, 0, 160);
const QColor COULEUR_BANDE(128, 0, 128);
const QColor COULEUR_F(0, 128, 0);
const QColor COULEUR_PIRE(200, 0, 0);
constexpr double TOS_MAX = 10;

double HautEchelle(const Projet::TTosBande& t) {
  double haut = 1;
  for (const Projet::TPointTos& p : t.points) {
    haut = std::max(haut, p.tos);
  }
  for (const double palier : {2.0, 3.0, 5.0}) {
    if (haut <= palier) {
      return palier;
    }
  }
  return TOS_MAX;
}

}  // namespace

QString TitreTosBande(const Projet::TTosBande& t, QChar ds) {
  const Noyau::TFormateur f{ds};
  const QString ou = t.bande.horsBandes      ? u"autour de F"_s
                     : t.bande.nom.isEmpty() ? u"sur la bande"_s
                                             : u"sur "_s + t.bande.nom;
  return u"SWR au poste %1 (%2 – %3 MHz) : %4 au pire, à %5 MHz"_s.arg(
      ou, f(t.basMHz, 3), f(t.hautMHz, 3), Etude::TexteTOS(t.pire.tos, ds),
      f(t.pire.frequenceMHz, 3));
}

void DessinerTosBande(QPainter& p, const QRectF& cadre, const Projet::TTosBande& t,
                      double frequenceMHz, QChar ds) {
  const Noyau::TFormateur f{ds};
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(cadre, Qt::white);
  p.setFont(PoliceSegoeUI(8));
  const QFontMetricsF m(p.font());
  const double ligne = m.height();
  const double haut = HautEchelle(t);
  const QRectF zone = cadre.adjusted(m.horizontalAdvance(u"10,0"_s) + ligne * 1.5, ligne * 1.6,
                                     -ligne, -ligne * 2.6);
  const auto X = [&](double mhz) {
    return zone.left() + (mhz - t.debutMHz) / (t.finMHz - t.debutMHz) * zone.width();
  };
  const auto Y = [&](double tos) {
    return zone.bottom() - (std::min(tos, haut) - 1) / (haut - 1) * zone.height();
  };

  // The axes, with a round step on each.
  p.setPen(QPen(Qt::lightGray, 0));
  const double pasTos = haut <= 3 ? 0.5 : haut <= 5 ? 1 : 2;
  for (double tos = 1; tos <= haut + 1e-9; tos += pasTos) {
    p.setPen(QPen(Qt::lightGray, 0));
    p.drawLine(QPointF(zone.left(), Y(tos)), QPointF(zone.right(), Y(tos)));
    p.setPen(Qt::black);
    p.drawText(QRectF(cadre.left(), Y(tos) - ligne / 2, zone.left() - cadre.left() - 3, ligne),
               Qt::AlignRight | Qt::AlignVCenter, f(tos, 1));
  }
  const double pas = PasRond(t.finMHz - t.debutMHz);
  const int decimales = std::max(0, int(-std::floor(std::log10(pas))));
  for (double mhz = std::ceil(t.debutMHz / pas) * pas; mhz <= t.finMHz + 1e-9; mhz += pas) {
    p.setPen(QPen(Qt::lightGray, 0));
    p.drawLine(QPointF(X(mhz), zone.top()), QPointF(X(mhz), zone.bottom()));
    p.setPen(Qt::black);
    p.drawText(QRectF(X(mhz) - 40, zone.bottom() + 2, 80, ligne), Qt::AlignHCenter | Qt::AlignTop,
               f(mhz, decimales));
  }
  p.drawText(QRectF(zone.left(), zone.bottom() + ligne + 2, zone.width(), ligne),
             Qt::AlignHCenter | Qt::AlignTop, u"Fréquence (MHz)"_s);
  p.save();
  p.translate(cadre.left() + ligne * 0.6, zone.center().y());
  p.rotate(-90);
  p.drawText(QRectF(-zone.height() / 2, -ligne / 2, zone.height(), ligne), Qt::AlignCenter,
             u"SWR"_s);
  p.restore();
  p.setPen(QPen(Qt::black, 0));
  p.drawRect(zone);

  // The 2:1 line, F and the band's edges.
  if (haut > 2) {
    p.setPen(QPen(Qt::darkGray, 1.2, Qt::DotLine));
    p.drawLine(QPointF(zone.left(), Y(2)), QPointF(zone.right(), Y(2)));
  }
  p.setPen(QPen(COULEUR_F, 1.2));
  p.drawLine(QPointF(X(frequenceMHz), zone.top()), QPointF(X(frequenceMHz), zone.bottom()));
  p.drawText(QRectF(X(frequenceMHz) - 40, zone.top() - ligne - 1, 80, ligne), Qt::AlignCenter,
             u"F"_s);
  if (!t.bande.horsBandes) {
    p.setPen(QPen(COULEUR_BANDE, 1.5, Qt::DashLine));
    for (const double bord : {t.basMHz, t.hautMHz}) {
      p.drawLine(QPointF(X(bord), zone.top()), QPointF(X(bord), zone.bottom()));
    }
    // Named just inside its low edge: F is written over its own line, often the middle.
    p.drawText(QRectF(X(t.basMHz) + 3, zone.top() - ligne - 1, zone.width(), ligne),
               Qt::AlignLeft | Qt::AlignVCenter, t.bande.nom.isEmpty() ? u"bande"_s : t.bande.nom);
  }

  QPainterPath courbe;
  for (const Projet::TPointTos& point : t.points) {
    const QPointF q(X(point.frequenceMHz), Y(point.tos));
    courbe.elementCount() == 0 ? courbe.moveTo(q) : courbe.lineTo(q);
  }
  p.setClipRect(zone);
  p.setPen(QPen(COULEUR_COURBE, 2.2));
  p.drawPath(courbe);
  p.setClipping(false);

  // The worst point, its value beside it on the side with room.
  const QPointF pire(X(t.pire.frequenceMHz), Y(t.pire.tos));
  p.setPen(QPen(COULEUR_PIRE, 1.5));
  p.setBrush(COULEUR_PIRE);
  p.drawEllipse(pire, ligne / 4, ligne / 4);
  const QString valeur = u"pire "_s + Etude::TexteTOS(t.pire.tos, ds);
  const double largeur = m.horizontalAdvance(valeur) + 6;
  const bool aGauche = pire.x() + largeur > zone.right();
  const double y = std::clamp(pire.y() - ligne * 1.2, zone.top(), zone.bottom() - ligne);
  const QRectF etiquette(aGauche ? pire.x() - largeur - 4 : pire.x() + 4, y, largeur, ligne);
  p.fillRect(etiquette, Qt::white);
  p.drawText(etiquette, Qt::AlignCenter, valeur);
  p.restore();
}
