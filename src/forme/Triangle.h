#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringView>

// The triangle a builder hangs, as plain geometry: no solver, no window. The deck writer, the side
// view, the trim and the texts share it.
namespace Forme {

// Apex up: the horizontal side is the lowest wire. Apex down: the apex is the lowest point, the
// horizontal side at the top between two supports.
enum class TSommet { Haut, Bas };

// Where the feed point is, as a builder names it. The middle of a slanted side, the corner and the
// quarter wave are on the left side, as the schematic draws the vertical feed.
enum class TAlimentation { MilieuHorizontal, MilieuOblique, CoinHorizontal, Sommet, QuartOnde };

struct TDescriptionAlimentation {
  TAlimentation alimentation;
  QStringView option;  // on the command line and in JSON
  QStringView nom;     // in texts
  QStringView court;   // where a line is short: a panel, a legend
};

inline constexpr std::array<TDescriptionAlimentation, 5> ALIMENTATIONS = {{
    {TAlimentation::MilieuHorizontal, u"base", u"milieu du côté horizontal",
     u"au milieu de l'horizontal"},
    {TAlimentation::MilieuOblique, u"cote", u"milieu d'un côté oblique", u"au milieu d'un oblique"},
    {TAlimentation::CoinHorizontal, u"coin", u"coin du côté horizontal", u"au coin"},
    {TAlimentation::Sommet, u"sommet", u"sommet", u"au sommet"},
    {TAlimentation::QuartOnde, u"quart", u"côté oblique, à λ/4 du sommet", u"λ/4 du sommet"},
}};
const TDescriptionAlimentation& DescriptionAlimentation(TAlimentation alimentation);

inline constexpr double ANGLE_SOMMET_MIN = 20;
inline constexpr double ANGLE_SOMMET_MAX = 160;
inline constexpr double ANGLE_EQUILATERAL = 60;

// The shape as the builder gives it: by the apex angle, or by the highest point over the ground
// (the mast) with the lowest point; and the feed point, which otherwise follows the polarisation.
struct TForme {
  TSommet sommet = TSommet::Haut;
  double angleSommetDeg = ANGLE_EQUILATERAL;
  std::optional<double> hauteurHauteM;  // given: the apex angle follows from the two heights
  std::optional<TAlimentation> alimentation;
  bool operator==(const TForme&) const = default;
};

// The equilateral triangle apex up, fed where the polarisation says: the calculator's own loop.
bool ParDefaut(const TForme& forme);

// The shape in a few words, for a one-line panel: « sommet en bas, 90°, au coin ».
QString ResumeForme(const TForme& forme, QChar ds);

struct TPoint {
  double x;
  double z;
};

// The triangle as it hangs in a vertical plane: x across, z up, the lowest point at the height
// given. The horizontal side runs from `gauche` to `droite`.
struct TTriangle {
  TSommet sommet;
  TPoint gauche, droite, apex;
  double coteHorizontalM;
  double coteObliqueM;
  double angleSommetDeg;
  double hauteurBasseM, hauteurHauteM;
  double PerimetreM() const { return coteHorizontalM + 2 * coteObliqueM; }
};

// The triangle of perimeter `perimetreM` whose lowest point is at `hauteurBasseM`. By its angle it
// scales about its lowest point; by its two heights the heights stay and the horizontal side
// widens or narrows with the perimeter.
TTriangle Triangle(const TForme& forme, double perimetreM, double hauteurBasseM);

// Why no such triangle can hang: an apex angle outside 20°–160°, or a highest point too low or too
// high for the perimeter, with the range that fits; or nothing.
std::optional<QString> RefusForme(const TForme& forme, double perimetreM, double hauteurBasseM);

// A trim never moves a loop this far from the formulas' length: two heights that hang only further
// off are another loop.
inline constexpr double ECART_PERIMETRE_SUSPENDU_MAX = 0.15;

// The perimeter a loop is analysed at: `perimetreM` where the shape hangs at it; for two heights
// that do not, the nearest at which they do (the flattest or the sharpest triangle), when within
// 15 % of it. Nothing otherwise: RefusForme says why.
std::optional<double> PerimetreSuspendu(const TForme& forme, double perimetreM,
                                        double hauteurBasseM);

// The feed point, and how far along the wire it lies from the nearest corner: what a builder
// measures with a tape.
struct TPointAlimentation {
  TPoint point;
  double depuisCoinM;
};
TPointAlimentation PointAlimentation(const TTriangle& triangle, TAlimentation alimentation);

}  // namespace Forme
