#include "analyse/VueBoucle.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QPainter>
#include <QPainterPath>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAdaptation.h"
#include "ui/Polices.h"

using namespace Qt::StringLiterals;

namespace {

// Between a figure and what it names, as a part of a line of text: the window draws at 96 dpi, the
// sheet at 300.
constexpr double MARGE_TEXTE = 0.375;
const QColor COULEUR_FIL(0, 0, 160);
const QColor COULEUR_ALIMENTATION(200, 0, 0);
const QColor COULEUR_SECTION(0, 120, 0);
const QColor COULEUR_SOL(110, 80, 40);

// Where a text centred on a point, or beside it, would stand.
QRectF CadreEtiquette(const QPainter& p, QPointF centre, const QString& texte,
                      Qt::Alignment alignement) {
  const QFontMetricsF m(p.font());
  const QSizeF taille = m.size(0, texte);
  QRectF r(QPointF(), QSizeF(taille.width() + 4, taille.height()));
  r.moveCenter(centre);
  if (alignement & Qt::AlignLeft) {
    r.moveLeft(centre.x());
  } else if (alignement & Qt::AlignRight) {
    r.moveRight(centre.x());
  }
  if (alignement & Qt::AlignTop) {
    r.moveTop(centre.y());
  } else if (alignement & Qt::AlignBottom) {
    r.moveBottom(centre.y());
  }
  return r;
}

// The text there, on a white ground so that no line crosses it; where it stands.
QRectF Etiquette(QPainter& p, QPointF centre, const QString& texte, Qt::Alignment alignement) {
  const QRectF r = CadreEtiquette(p, centre, texte, alignement);
  p.fillRect(r, Qt::white);
  p.drawText(r, Qt::AlignCenter, texte);
  return r;
}

// Whether a text there would lie on the wire.
bool SurLeFil(const QRectF& r, const QPolygonF& fil) {
  const QLineF bords[] = {{r.topLeft(), r.topRight()},
                          {r.topRight(), r.bottomRight()},
                          {r.bottomRight(), r.bottomLeft()},
                          {r.bottomLeft(), r.topLeft()}};
  for (qsizetype i = 0; i < fil.size(); ++i) {
    const QLineF cote(fil[i], fil[(i + 1) % fil.size()]);
    if (r.contains(cote.p1()) || r.contains(cote.p2())) {
      return true;
    }
    for (const QLineF& bord : bords) {
      if (cote.intersects(bord, nullptr) == QLineF::BoundedIntersection) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

TVueBoucle VueBoucle(const Projet::TProjet& projet, QChar ds) {
  QString titre = u"Boucle des formules"_s;
  if (projet.origine == Projet::TOrigine::Mesure) {
    titre = u"Boucle à couper, d'après la mesure"_s;
  } else if (projet.origine == Projet::TOrigine::Ajustage) {
    titre = u"Boucle à couper, ajustée par NEC-2"_s;
  }
  double section = 0;
  for (const double longueur : projet.adaptation.longueursM) {
    section += longueur;
  }
  TVueBoucle vue{projet.Triangle(),
                 Nec::AlimentationModele(projet.modele),
                 projet.modele.sol != Nec::TSol::Libre,
                 section,
                 Etude::TexteSectionChoisie(projet.adaptation, ds),
                 titre,
                 std::nullopt};
  if (const auto& r = projet.modele.reflecteur) {
    Nec::TModeleBoucle coupe = projet.modele;
    coupe.perimetreM = projet.perimetreM;
    const Nec::TModeleBoucle arriere = *Nec::ModeleReflecteur(coupe);
    vue.dessus = TVueDessus{vue.triangle.coteHorizontalM,
                            Nec::TriangleModele(arriere, arriere.perimetreM).coteHorizontalM,
                            r->espacementM, r->stub ? u"stub"_s : u"réflecteur"_s};
  }
  return vue;
}

namespace {

// Above, the loops are their horizontal sides: the driven one in front, the beam going up the
// page.
void DessinerDessus(QPainter& p, const QRectF& cadre, const TVueDessus& d, QChar ds) {
  const Noyau::TFormateur f{ds};
  const double ligne = QFontMetricsF(p.font()).height();
  p.setPen(Qt::black);
  p.drawText(QRectF(cadre.left(), cadre.top() + 2, cadre.width(), ligne), Qt::AlignHCenter,
             u"Vue de dessus"_s);
  const QRectF zone = cadre.adjusted(ligne, 4 * ligne, -ligne, -4 * ligne);
  const double largeur = std::max(d.largeurAlimenteeM, d.largeurArriereM);
  const double echelle = std::min(zone.width() / largeur, zone.height() / (3 * d.espacementM));
  const double yAvant = zone.center().y() - d.espacementM * echelle / 2;
  const double yArriere = yAvant + d.espacementM * echelle;
  const auto fil = [&](double y, double l) {
    p.drawLine(QPointF(zone.center().x() - l * echelle / 2, y),
               QPointF(zone.center().x() + l * echelle / 2, y));
  };
  p.setPen(QPen(COULEUR_FIL, 3));
  fil(yAvant, d.largeurAlimenteeM);
  p.setPen(QPen(Qt::darkGray, 3));
  fil(yArriere, d.largeurArriereM);
  p.setPen(Qt::black);
  p.drawText(QRectF(zone.left(), yAvant - 1.2 * ligne, zone.width(), ligne), Qt::AlignHCenter,
             u"alimentée"_s);
  p.drawText(QRectF(zone.left(), yArriere + 0.2 * ligne, zone.width(), ligne), Qt::AlignHCenter,
             d.arriere);
  // The spacing, on a dimension line at the left end.
  const double x = zone.center().x() - largeur * echelle / 2 - 4;
  p.drawLine(QPointF(x, yAvant), QPointF(x, yArriere));
  p.drawText(QRectF(cadre.left(), (yAvant + yArriere) / 2 - ligne / 2, x - cadre.left() - 4, ligne),
             Qt::AlignRight | Qt::AlignVCenter, u"d"_s);
  p.drawText(QRectF(cadre.left(), yArriere + 1.4 * ligne, cadre.width(), ligne), Qt::AlignHCenter,
             u"d = %1 m"_s.arg(f(d.espacementM, 3)));
  // The beam leaves the driven loop's side.
  const QPointF pied(zone.center().x(), yAvant - 1.6 * ligne);
  const QPointF pointe(zone.center().x(), cadre.top() + 2.2 * ligne);
  p.setPen(QPen(COULEUR_ALIMENTATION, 2));
  p.drawLine(pied, pointe);
  p.drawLine(pointe, pointe + QPointF(-5, 8));
  p.drawLine(pointe, pointe + QPointF(5, 8));
  // Across the arrow, which leaves little room either side of it in a narrow view.
  const double mot = QFontMetricsF(p.font()).horizontalAdvance(u"faisceau"_s) + 4;
  const QRectF centre(QPointF(pointe.x() - mot / 2, (pied.y() + pointe.y()) / 2 - ligne / 2),
                      QSizeF(mot, ligne));
  p.fillRect(centre, Qt::white);
  p.drawText(centre, Qt::AlignCenter, u"faisceau"_s);
}

// `textes`: where the lines under the drawing go, as wide as the whole view.
void DessinerDeCote(QPainter& p, const QRectF& cadre, const QRectF& textes, const TVueBoucle& v,
                    QChar ds);

}  // namespace

void DessinerVueBoucle(QPainter& p, const QRectF& cadre, const TVueBoucle& v, QChar ds) {
  if (!v.dessus) {
    DessinerDeCote(p, cadre, cadre, v, ds);
    return;
  }
  constexpr double PART_DESSUS = 0.3;
  const double largeur = cadre.width() * PART_DESSUS;
  DessinerDeCote(p, cadre.adjusted(0, 0, -largeur, 0), cadre, v, ds);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(PoliceSegoeUI(9));
  // Above the side view's lines of text, which run the whole width.
  const QRectF dessus =
      cadre.adjusted(cadre.width() - largeur, 0, 0, -3.4 * QFontMetricsF(p.font()).height());
  p.setPen(Qt::lightGray);
  p.drawLine(QPointF(dessus.left(), dessus.top() + 4), QPointF(dessus.left(), dessus.bottom()));
  DessinerDessus(p, dessus, *v.dessus, ds);
  p.restore();
}

namespace {

void DessinerDeCote(QPainter& p, const QRectF& cadre, const QRectF& textes, const TVueBoucle& v,
                    QChar ds) {
  const Noyau::TFormateur f{ds};
  const Forme::TTriangle& t = v.triangle;
  const bool sommetHaut = t.sommet == Forme::TSommet::Haut;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(cadre, Qt::white);
  p.setFont(PoliceSegoeUI(9));
  const double ligne = QFontMetricsF(p.font()).height();
  const double marge = MARGE_TEXTE * ligne;

  // To scale: the loop and the ground under it; in free space, room below for the section and a
  // line of words under its end.
  const double hauteur = t.hauteurHauteM - t.hauteurBasseM;
  const double zMin = v.sol ? 0 : t.hauteurBasseM - 0.3 * hauteur;
  // Room either side for the slanted sides' lengths, written outside the loop, and no more: a
  // beam's view from above leaves the side view little width. On the left, over a ground, room
  // for the heights too, written left of their dimension line.
  const QFontMetricsF mesures(p.font());
  const double cote =
      mesures.horizontalAdvance(f(t.coteObliqueM, 3) + u" m"_s) + 4 + 2 * marge + ligne / 2;
  const double etiquetteHauteur = mesures.horizontalAdvance(f(t.hauteurHauteM, 2) + u" m"_s);
  const double gauche = v.sol ? std::max(cote, 2 * ligne + marge + etiquetteHauteur + 4) : cote;
  const QRectF zone = cadre.adjusted(gauche, 2.5 * ligne, -cote, -(v.sol ? 4 : 5.2) * ligne);
  const double echelle =
      std::min(zone.width() / t.coteHorizontalM, zone.height() / (t.hauteurHauteM - zMin));
  const auto P = [&](Forme::TPoint q) {
    return QPointF(zone.center().x() + q.x * echelle, zone.bottom() - (q.z - zMin) * echelle);
  };

  p.setPen(Qt::black);
  p.drawText(QRectF(cadre.left(), cadre.top() + 2, cadre.width(), ligne), Qt::AlignHCenter,
             v.titre + u" (à l'échelle)"_s);

  // What the section's words must not cover, besides the wire.
  std::vector<QRectF> occupes;
  // The ground, and the lowest and highest points over it.
  if (v.sol) {
    const double y = zone.bottom();
    p.setPen(QPen(COULEUR_SOL, 2));
    p.drawLine(QPointF(cadre.left() + 4, y), QPointF(cadre.right() - 4, y));
    for (double x = cadre.left() + 10; x < cadre.right() - 4; x += 10) {
      p.drawLine(QPointF(x, y), QPointF(x - 6, y + 6));
    }
    const double xCote = P(t.gauche).x() - 2 * ligne;
    const Forme::TPoint basGauche = sommetHaut ? t.gauche : t.apex;
    const Forme::TPoint hautGauche = sommetHaut ? t.apex : t.gauche;
    const auto pointille = [&](QPointF de, QPointF a) {
      p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
      p.drawLine(de, a);
      occupes.push_back(QRectF(de, a).normalized().adjusted(-1, -1, 1, 1));
    };
    pointille(QPointF(xCote, y), QPointF(xCote, P(hautGauche).y()));
    // A flat loop's two heights are written apart, each on its own line.
    const double ecart = P(basGauche).y() - P(hautGauche).y();
    const double ecarte = std::max(0.0, (1.1 * ligne - ecart) / 2);
    for (const auto& [point, decalage] : {std::pair{basGauche, ecarte}, {hautGauche, -ecarte}}) {
      const QPointF repere = P(point);
      pointille(QPointF(xCote - 4, repere.y()), repere);
      p.setPen(Qt::black);
      occupes.push_back(Etiquette(p, QPointF(xCote - marge, repere.y() + decalage),
                                  f(point.z, 2) + u" m"_s, Qt::AlignRight));
    }
  }

  // The wire, its corners and its sides' lengths.
  p.setPen(QPen(COULEUR_FIL, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolygon(QPolygonF({P(t.gauche), P(t.droite), P(t.apex)}));
  p.setBrush(COULEUR_FIL);
  for (const Forme::TPoint c : {t.gauche, t.droite, t.apex}) {
    p.drawEllipse(P(c), 3, 3);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(Qt::black);
  const QPointF milieuH = (P(t.gauche) + P(t.droite)) / 2;
  // Inside the loop, unless it is too flat to hold a line: then outside.
  const bool dedans = std::abs(P(t.apex).y() - milieuH.y()) > 2.5 * ligne;
  const bool dessus = sommetHaut == dedans;
  const QRectF cadreHorizontal =
      Etiquette(p, milieuH + QPointF(0, dessus ? -marge : marge), f(t.coteHorizontalM, 3) + u" m"_s,
                dessus ? Qt::AlignBottom : Qt::AlignTop);
  // The slanted sides' lengths outside the loop, clear of a feed point on them.
  const QPointF centre = (P(t.gauche) + P(t.droite) + P(t.apex)) / 3;
  occupes.push_back(cadreHorizontal);
  for (const Forme::TPoint coin : {t.gauche, t.droite}) {
    const QPointF milieu = (P(coin) + P(t.apex)) / 2;
    const QPointF dehors = milieu - centre;
    const double longueur = std::hypot(dehors.x(), dehors.y());
    const bool gauche = coin.x < 0;
    occupes.push_back(Etiquette(p, milieu + dehors / longueur * (2 * marge),
                                f(t.coteObliqueM, 3) + u" m"_s,
                                gauche ? Qt::AlignRight : Qt::AlignLeft));
  }

  // The feed point, with the section hanging from it toward the shack.
  const Forme::TPointAlimentation a = Forme::PointAlimentation(t, v.alimentation);
  const QPointF pa = P(a.point);
  if (!v.section.isEmpty()) {
    // A transformer has no length: its words hang a line below the feed point.
    const QPointF fin(
        pa.x(), std::min(zone.bottom(), pa.y() + std::max(v.sectionM * echelle, 1.6 * ligne)));
    if (v.sectionM > 0) {
      p.setPen(QPen(COULEUR_SECTION, 2, Qt::DashLine));
      p.drawLine(pa, fin);
    }
    p.setPen(COULEUR_SECTION);
    // The first place, on one line then on two, that stays in the view, off the wire, the
    // section and the feed point, clear of the other figures: inside the loop where the section
    // hangs through it, else beside the section or under its end; failing these, the free place
    // nearest its end.
    const QRectF vue(
        QPointF(cadre.left(), cadre.top() + 2 + ligne),
        QPointF(cadre.right(), v.sol ? zone.bottom() - 2 : cadre.bottom() - 3.2 * ligne));
    const QPolygonF fil({P(t.gauche), P(t.droite), P(t.apex)});
    // Its end's round cap and fringe too.
    occupes.push_back(QRectF(pa, fin).normalized().adjusted(-3, -3, 3, 3));
    occupes.push_back(QRectF(pa - QPointF(8, 8), QSizeF(16, 16)));
    const double yCoteBas = P(t.gauche).y();
    const double milieuSection = (pa.y() + fin.y()) / 2;
    std::vector<std::pair<QPointF, Qt::Alignment>> places;
    if (sommetHaut && pa.y() < yCoteBas - ligne) {
      places.push_back({{pa.x() + marge, (pa.y() + yCoteBas) / 2}, Qt::AlignLeft});
    }
    for (const double y : {fin.y() - 0.6 * ligne, milieuSection}) {
      places.push_back({{pa.x() + marge, y}, Qt::AlignLeft});
      places.push_back({{pa.x() - marge, y}, Qt::AlignRight});
    }
    const QPointF sousLaFin(fin.x(), fin.y() + 4);
    places.push_back({sousLaFin, Qt::AlignTop});
    places.push_back({sousLaFin + QPointF(marge, 0), Qt::AlignTop | Qt::AlignLeft});
    places.push_back({sousLaFin - QPointF(marge, 0), Qt::AlignTop | Qt::AlignRight});
    const auto libre = [&](const QRectF& r) {
      // Clear of the wire's width and its corners' dots, which its white ground would bite into.
      return vue.contains(r) && !SurLeFil(r.adjusted(-5, -5, 5, 5), fil) &&
             std::none_of(occupes.begin(), occupes.end(),
                          [&](const QRectF& o) { return o.intersects(r); });
    };
    const QString surDeux = QString(v.section).replace(u" + "_s, u"\n+ "_s);
    std::optional<std::pair<QRectF, QString>> pose;
    // In a smaller type where the view is too narrow for them, as beside a beam's view from above.
    for (const int points : {9, 8, 7}) {
      p.setFont(PoliceSegoeUI(points));
      for (const QString& essai : {v.section, surDeux}) {
        for (const auto& [point, alignement] : places) {
          if (const QRectF r = CadreEtiquette(p, point, essai, alignement); !pose && libre(r)) {
            pose = {r, essai};
          }
        }
      }
      if (pose) {
        break;
      }
      // Else the free place nearest the section's end, on one line or two.
      const auto ecart = [&](const QRectF& r) { return QLineF(r.center(), fin).length(); };
      for (const QString& essai : {v.section, surDeux}) {
        const QSizeF taille = CadreEtiquette(p, {}, essai, Qt::AlignCenter).size();
        for (double y = vue.top(); y + taille.height() <= vue.bottom(); y += ligne / 4) {
          for (double x = vue.left(); x + taille.width() <= vue.right(); x += ligne / 4) {
            const QRectF r(QPointF(x, y), taille);
            if ((!pose || ecart(r) < ecart(pose->first)) && libre(r)) {
              pose = {r, essai};
            }
          }
        }
      }
      if (pose) {
        break;
      }
    }
    if (!pose) {  // no room anywhere: under the section's end, kept within the view
      QRectF r = CadreEtiquette(p, sousLaFin, surDeux, Qt::AlignTop);
      r.moveLeft(std::clamp(r.left(), vue.left(), std::max(vue.left(), vue.right() - r.width())));
      pose = {r, surDeux};
    }
    Etiquette(p, pose->first.center(), pose->second, Qt::AlignCenter);
    p.setFont(PoliceSegoeUI(9));
  }
  p.setPen(QPen(COULEUR_ALIMENTATION, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(pa, 6, 6);
  p.setBrush(Qt::NoBrush);

  p.setPen(Qt::black);
  p.drawText(
      QRectF(textes.left(), cadre.bottom() - 3.2 * ligne, textes.width(), ligne), Qt::AlignHCenter,
      u"Périmètre %1 m, angle au sommet %2°"_s.arg(f(t.PerimetreM(), 3), f(t.angleSommetDeg, 1)));
  p.setPen(COULEUR_ALIMENTATION);
  const QString ou = a.depuisCoinM > 0
                         ? u", à "_s + f(a.depuisCoinM, 3) + u" m du coin le plus proche"_s
                         : QString();
  p.drawText(
      QRectF(textes.left(), cadre.bottom() - 2.2 * ligne, textes.width(), 2 * ligne),
      Qt::AlignHCenter | Qt::TextWordWrap,
      u"Alimentation : "_s + Forme::DescriptionAlimentation(v.alimentation).nom.toString() + ou);
  p.restore();
}

}  // namespace

TBoiteVueBoucle::TBoiteVueBoucle(QChar ds, QWidget* parent)
    : QWidget(parent), FSeparateurDecimal(ds) {
  setMinimumSize(420, 300);
}

void TBoiteVueBoucle::Montrer(std::optional<TVueBoucle> vue) {
  FVue = std::move(vue);
  update();
}

void TBoiteVueBoucle::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  peintre.fillRect(rect(), Qt::white);
  if (FVue) {
    DessinerVueBoucle(peintre, rect(), *FVue, FSeparateurDecimal);
  }
}
