#include "forme/Triangle.h"

#include <cmath>
#include <numbers>

#include <QStringList>

#include "calc/Constantes.h"
#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Forme {

namespace {

constexpr double DEGRE = std::numbers::pi / 180;

// The height of the triangle, apex to horizontal side, for an apex angle.
double HauteurPourAngle(double perimetreM, double angleDeg) {
  const double demi = angleDeg / 2 * DEGRE;
  return perimetreM * std::cos(demi) / (2 * (1 + std::sin(demi)));
}

TPoint Entre(TPoint a, TPoint b, double t) {
  return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

const TDescriptionAlimentation& DescriptionAlimentation(TAlimentation alimentation) {
  return ALIMENTATIONS[size_t(alimentation)];
}

bool ParDefaut(const TForme& forme) {
  return forme.sommet == TSommet::Haut && !forme.hauteurHauteM &&
         forme.angleSommetDeg == ANGLE_EQUILATERAL && !forme.alimentation;
}

QString ResumeForme(const TForme& forme, QChar ds) {
  const Noyau::TFormateur f{ds};
  QStringList mots;
  if (forme.sommet == TSommet::Bas) {
    mots << u"sommet en bas"_s;
  }
  if (forme.hauteurHauteM) {
    mots << u"mât "_s + f(*forme.hauteurHauteM, 1) + u" m"_s;
  } else if (forme.angleSommetDeg != ANGLE_EQUILATERAL) {
    mots << f(forme.angleSommetDeg, 0) + u"°"_s;
  }
  if (forme.alimentation) {
    mots << DescriptionAlimentation(*forme.alimentation).court.toString();
  }
  return mots.join(u", "_s);
}

TTriangle Triangle(const TForme& forme, double perimetreM, double hauteurBasseM) {
  double oblique, demiHorizontal, hauteur;
  if (forme.hauteurHauteM) {
    // With t the height and u half the horizontal side: (P/2 − u)² = u² + t².
    hauteur = *forme.hauteurHauteM - hauteurBasseM;
    demiHorizontal = (perimetreM * perimetreM / 4 - hauteur * hauteur) / perimetreM;
    oblique = perimetreM / 2 - demiHorizontal;
  } else if (forme.angleSommetDeg == ANGLE_EQUILATERAL) {
    // The calculator's own figures, to the last bit.
    oblique = perimetreM / 3;
    demiHorizontal = oblique / 2;
    hauteur = oblique * Noyau::RACINE_3 * 0.5;
  } else {
    const double demi = forme.angleSommetDeg / 2 * DEGRE;
    oblique = perimetreM / (2 * (1 + std::sin(demi)));
    demiHorizontal = oblique * std::sin(demi);
    hauteur = oblique * std::cos(demi);
  }
  const bool haut = forme.sommet == TSommet::Haut;
  const double zCote = haut ? hauteurBasseM : hauteurBasseM + hauteur;
  const double zApex = haut ? hauteurBasseM + hauteur : hauteurBasseM;
  const double angle =
      forme.hauteurHauteM ? 2 * std::atan2(demiHorizontal, hauteur) / DEGRE : forme.angleSommetDeg;
  return {forme.sommet,
          {-demiHorizontal, zCote},
          {demiHorizontal, zCote},
          {0, zApex},
          2 * demiHorizontal,
          oblique,
          angle,
          hauteurBasseM,
          hauteurBasseM + hauteur};
}

std::optional<QString> RefusForme(const TForme& forme, double perimetreM, double hauteurBasseM) {
  const Noyau::TFormateur f{u'.'};
  if (!forme.hauteurHauteM) {
    if (forme.angleSommetDeg >= ANGLE_SOMMET_MIN && forme.angleSommetDeg <= ANGLE_SOMMET_MAX) {
      return std::nullopt;
    }
    return u"L'angle au sommet doit être entre %1 et %2°."_s.arg(ANGLE_SOMMET_MIN)
        .arg(ANGLE_SOMMET_MAX);
  }
  // The flattest triangle is the lowest, the sharpest the highest.
  const double bas = hauteurBasseM + HauteurPourAngle(perimetreM, ANGLE_SOMMET_MAX);
  const double haut = hauteurBasseM + HauteurPourAngle(perimetreM, ANGLE_SOMMET_MIN);
  if (*forme.hauteurHauteM >= bas && *forme.hauteurHauteM <= haut) {
    return std::nullopt;
  }
  return u"Avec le point le plus bas à %1 m, une boucle de %2 m a son point le plus haut entre %3 "
         u"et %4 m (angle au sommet de %5 à %6°) : changez la hauteur haute (%7 m)."_s.arg(
             f(hauteurBasseM, 1), f(perimetreM, 3), f(std::ceil(bas * 10) / 10, 1),
             f(std::floor(haut * 10) / 10, 1), QString::number(ANGLE_SOMMET_MAX),
             QString::number(ANGLE_SOMMET_MIN),
             Noyau::FormaterRappel(*forme.hauteurHauteM, 1, u'.'));
}

std::optional<double> PerimetreSuspendu(const TForme& forme, double perimetreM,
                                        double hauteurBasseM) {
  if (!RefusForme(forme, perimetreM, hauteurBasseM)) {
    return perimetreM;
  }
  if (!forme.hauteurHauteM) {
    return std::nullopt;
  }
  // Too low for the perimeter, the triangle would be flatter than the flattest: a shorter loop;
  // too high, sharper than the sharpest: a longer one. A hair inside the limit, which rounding
  // would otherwise leave the heights just outside of.
  const double hauteur = *forme.hauteurHauteM - hauteurBasseM;
  const bool plat = hauteur < HauteurPourAngle(perimetreM, ANGLE_SOMMET_MAX);
  const double angle = plat ? ANGLE_SOMMET_MAX : ANGLE_SOMMET_MIN;
  constexpr double EN_DECA = 1e-9;
  const double perimetre =
      hauteur / HauteurPourAngle(1, angle) * (plat ? 1 - EN_DECA : 1 + EN_DECA);
  if (!(hauteur > 0) || std::abs(perimetre / perimetreM - 1) > ECART_PERIMETRE_SUSPENDU_MAX ||
      RefusForme(forme, perimetre, hauteurBasseM)) {
    return std::nullopt;
  }
  return perimetre;
}

TPointAlimentation PointAlimentation(const TTriangle& t, TAlimentation alimentation) {
  switch (alimentation) {
    case TAlimentation::MilieuHorizontal:
      return {Entre(t.gauche, t.droite, 0.5), t.coteHorizontalM / 2};
    case TAlimentation::MilieuOblique:
      return {Entre(t.apex, t.gauche, 0.5), t.coteObliqueM / 2};
    case TAlimentation::CoinHorizontal:
      return {t.gauche, 0};
    case TAlimentation::Sommet:
      return {t.apex, 0};
    case TAlimentation::QuartOnde: {
      const double depuisApex = t.PerimetreM() / 4;
      return {Entre(t.apex, t.gauche, depuisApex / t.coteObliqueM),
              std::min(depuisApex, t.coteObliqueM - depuisApex)};
    }
  }
  return {};
}

}  // namespace Forme
