#include "conception/Boucle.h"

#include <limits>

#include <algorithm>
#include <cmath>

namespace Conception {

namespace {

constexpr double MM = 1000;
constexpr double MARGE = 1e-6;  // mm: a site typed as 0.1 m is 100.00000000000001 mm

}  // namespace

TBoucle BouclePour(const Forme::TPlageSite& plage, Forme::TSommet sommet,
                   Forme::TAlimentation alimentation, TPosition position) {
  const long long basMin = std::llround(std::ceil(plage.site.hauteurMinM * MM - MARGE));
  const long long hautMax = std::llround(std::floor(plage.site.hauteurMaxM * MM + MARGE));
  // The triangle's height within the shapes the site allows, then its lowest point within the
  // heights: the loop never leaves the site for a rounding.
  const long long triangleMin =
      std::llround(std::ceil(plage.HauteurTriangleM(plage.angleMaxDeg) * MM));
  const long long triangleMax = std::min(
      std::llround(std::floor(plage.HauteurTriangleM(plage.angleMinDeg) * MM)), hautMax - basMin);
  const long long hauteur =
      std::max(triangleMin,
               std::min(triangleMax, std::llround(plage.HauteurTriangleM(position.angleDeg) * MM)));
  const long long bas =
      std::max(basMin, std::min(hautMax - hauteur, std::llround(position.hauteurBasseM * MM)));
  const double basseM = bas / MM;
  const double hauteM = (bas + hauteur) / MM;
  const double angle = Forme::Triangle({sommet, Forme::ANGLE_EQUILATERAL, hauteM, alimentation},
                                       plage.perimetreM, basseM)
                           .angleSommetDeg;
  return {sommet, alimentation, angle, basseM, hauteM};
}

Forme::TTriangle TriangleBoucle(const TBoucle& boucle, double perimetreM) {
  return Forme::Triangle(
      {boucle.sommet, Forme::ANGLE_EQUILATERAL, boucle.hauteurHauteM, boucle.alimentation},
      perimetreM, boucle.hauteurBasseM);
}

namespace {

constexpr double DB_PAR_DOUBLEMENT_DU_TOS = 30;
constexpr double DB_PAR_DB_AVANT_ARRIERE = 3;

}  // namespace

double Valeur(const TMesure& mesure) {
  if (!std::isfinite(mesure.gainDbi) || std::isnan(mesure.tosBande) ||
      std::isnan(mesure.avantArriereDb)) {
    return -std::numeric_limits<double>::infinity();
  }
  double valeur = mesure.gainDbi;
  if (!mesure.CouvreBande()) {
    valeur -= DB_PAR_DOUBLEMENT_DU_TOS * std::log2(mesure.tosBande / mesure.tosBandeMax);
  }
  if (mesure.avantArriereDb < mesure.avantArriereMinDb) {
    valeur -= DB_PAR_DB_AVANT_ARRIERE * (mesure.avantArriereMinDb - mesure.avantArriereDb);
  }
  return valeur;
}

}  // namespace Conception
