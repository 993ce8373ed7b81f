#pragma once

#include <array>
#include <optional>
#include <variant>
#include <vector>

#include <QChar>
#include <QString>
#include <QStringView>

#include "forme/Triangle.h"

// Where a loop must hang, and which triangles of a given perimeter hang there. Both orientations
// share it: the highest point is the apex or the horizontal side, and the span between the
// supports is the horizontal side either way.
namespace Forme {

inline constexpr double HAUTEUR_MIN_SITE_PAR_DEFAUT = 2.5;  // m: above the heads of passers-by
inline constexpr double COTE_SITE_MIN = 0.1;                // m, any height or width of a site
inline constexpr double COTE_SITE_MAX = 1000;

// The site as the builder describes it: the highest point the supports allow (the mast apex up, the
// two supports of the horizontal side apex down), the lowest point allowed, and the widest span
// between the supports when there is one.
struct TSite {
  double hauteurMaxM;
  double hauteurMinM = HAUTEUR_MIN_SITE_PAR_DEFAUT;
  std::optional<double> largeurMaxM;
  bool operator==(const TSite&) const = default;
};

// Why a site cannot be: a height or width outside 0.1–1000 m, or the highest point not above the
// lowest; or nothing.
std::optional<QString> RefusSite(const TSite& site, QChar ds);

// The triangles of one perimeter that hang in a site: every apex angle from the sharpest to the
// flattest, and for each the lowest point from the site's lowest up to where the highest point
// meets the mast.
struct TPlageSite {
  double perimetreM;
  TSite site;
  double angleMinDeg;  // 20°, or the tallest triangle the heights allow
  double angleMaxDeg;  // 160°, or the widest triangle the span allows
  double HauteurTriangleM(double angleDeg) const;
  double HauteurBasseMaxM(double angleDeg) const;
  // The sharpest triangle that fits under the mast with its lowest point at that height.
  double AngleMinDepuisDeg(double hauteurBasseM) const;
};

// Nothing hangs: the sites where the loop would just fit, each changing as little of the given one
// as it can. Taller supports for the same span, or a wider span under the same heights; when
// neither alone would do, both, in the proportions of the given site.
struct TManqueSite {
  TSite site;
  std::vector<TSite> remedes;
};

// For a site RefusSite accepts.
std::variant<TPlageSite, TManqueSite> PlageSite(double perimetreM, const TSite& site);

// « À 7,100 MHz, avec 12 m au plus haut et 2,5 m au plus bas, il faut au moins 18,2 m de large, ou
// 14,3 m au plus haut pour 16 m de large. » The figures needed are rounded up.
QString TexteManque(const TManqueSite& manque, double frequenceMHz, QChar ds);

// The site's limits a loop can touch, as its texts and JSON name them.
enum class TLimite { Mat, Largeur, HauteurMin, AngleMax, AngleMin };

struct TDescriptionLimite {
  TLimite limite;
  QStringView code;   // in JSON
  QStringView par;    // after « limité »
  QStringView court;  // where a line is short: a table's cell
};

// The model's angles bound the search as the site does.
inline constexpr std::array<TDescriptionLimite, 5> LIMITES = {{
    {TLimite::Mat, u"mat", u"par le mât", u"mât"},
    {TLimite::Largeur, u"largeur", u"par la largeur", u"largeur"},
    {TLimite::HauteurMin, u"hauteur_min", u"par la hauteur minimale", u"point bas"},
    {TLimite::AngleMax, u"angle_sommet", u"par l'angle au sommet (160°)", u"angle 160°"},
    {TLimite::AngleMin, u"angle_sommet", u"par l'angle au sommet (20°)", u"angle 20°"},
}};
inline constexpr QStringView CODE_SANS_LIMITE = u"aucune";

// The limits the triangle touches to within 2 mm or 0.1°, in the order of LIMITES.
std::vector<TLimite> LimitesTouchees(const TSite& site, const TTriangle& triangle);

// « limité par le mât et par la largeur », or nothing.
QString TexteLimites(const std::vector<TLimite>& limites);

}  // namespace Forme
