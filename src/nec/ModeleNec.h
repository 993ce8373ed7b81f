#pragma once

#include <array>
#include <optional>
#include <variant>

#include <QString>
#include <QStringView>

#include "forme/Triangle.h"
#include "ligne/Transmission.h"
#include "nec/Fil.h"

namespace Nec {

// What lies under the loop. The real grounds are computed by the Sommerfeld-Norton method.
enum class TSol { Libre, Parfait, Moyen, Pauvre, Riche, Mer };

struct TDescriptionSol {
  TSol sol;
  QStringView option;   // its name on the command line
  QStringView nom;      // its name in texts
  double permittivite;  // relative, real grounds only
  double conductivite;  // S/m, real grounds only
};

inline constexpr std::array<TDescriptionSol, 6> SOLS = {{
    {TSol::Libre, u"libre", u"Espace libre", 0, 0},
    {TSol::Parfait, u"parfait", u"Sol parfait", 0, 0},
    {TSol::Moyen, u"moyen", u"Sol moyen", 13, 0.005},
    {TSol::Pauvre, u"pauvre", u"Sol pauvre", 5, 0.001},
    {TSol::Riche, u"riche", u"Sol riche", 20, 0.0303},
    {TSol::Mer, u"mer", u"Eau de mer", 81, 5},
}};

const TDescriptionSol& DescriptionSol(TSol sol);
inline bool EstSolReel(TSol sol) {
  return sol != TSol::Libre && sol != TSol::Parfait;
}

inline constexpr double HAUTEUR_PAR_DEFAUT = 10;  // m, base above the ground
inline constexpr double HAUTEUR_MIN = 0.1;
inline constexpr double HAUTEUR_MAX = 1000;
inline constexpr int DECIMALES_HAUTEUR = 1;

// Where the source sits: the middle of the base, or the middle of the left side.
enum class TPolarisation { Horizontale, Verticale };
// The window's and the report's list order: 0 horizontal, 1 vertical.
inline TPolarisation PolarisationDIndex(int index) {
  return index == 0 ? TPolarisation::Horizontale : TPolarisation::Verticale;
}
inline int IndexPolarisation(TPolarisation polarisation) {
  return polarisation == TPolarisation::Horizontale ? 0 : 1;
}

// The second loop of a beam, `espacementM` behind the driven one: the driven loop lies in the
// plane y = 0, this one in y = −d, and the beam fires toward +y (φ = 90°). Both have the driven
// loop's shape, lowest point and feed point. Closed, its own perimeter makes it a reflector;
// switched, it is the driven loop's twin with a stub across its feed point, where a relay puts the
// feeder when the beam is turned round.
struct TReflecteur {
  double espacementM = 0;
  double perimetreM = 0;             // the closed loop's
  std::optional<Ligne::TStub> stub;  // the switched kind
  // Where the beam is judged above the horizon: the goal's elevation, else its take-off angle.
  std::optional<double> elevationDeg;
  bool operator==(const TReflecteur&) const = default;
};

// The loop as the solver sees it: a triangle of wire in a vertical plane with one horizontal
// side, the equilateral apex up unless its shape says otherwise; with a reflector, a beam.
struct TModeleBoucle {
  double frequenceMHz = 0;
  double perimetreM = 0;
  double diametreMm = 0;
  TPolarisation polarisation = TPolarisation::Horizontale;
  TSol sol = TSol::Libre;
  double hauteurM = HAUTEUR_PAR_DEFAUT;  // of the lowest point, over a ground only
  TFil fil;
  Forme::TForme forme;
  std::optional<TReflecteur> reflecteur;
};

// The second loop to the millimetre every view shows and a builder cuts: the beam analysed is the
// one typed back from them.
TReflecteur AuMillimetre(TReflecteur reflecteur);

// A beam to start from: nec2c's two equilateral loops in free space on 20 m, 0.15 λ apart, leave
// least behind, near 30 dB, with the closed reflector 3 % longer than the formulas' loop, or a
// shorted stub of 0.19 λ on its line across the switched twin's feed point.
TReflecteur ReflecteurParDefaut(double frequenceMHz, double perimetreFormulesM,
                                const std::optional<Ligne::TLigne>& ligneStub = std::nullopt);

// The reflector as a loop of its own: the switched one the driven loop's perimeter, the closed
// one its own. Absent for a single loop.
std::optional<TModeleBoucle> ModeleReflecteur(const TModeleBoucle& modele);

// A beam's spacing within 0.03–0.5 λ, and a closed reflector's perimeter within 0.8–1.25 times the
// driven loop's; a stub from more than 0 to half a wavelength on its line: the sentence that
// refuses them, or nothing. Limits of a design at its F, which its other bands need not keep;
// Segmenter says whether the solver can model it.
inline constexpr double ESPACEMENT_MIN_LAMBDA = 0.03;
inline constexpr double ESPACEMENT_MAX_LAMBDA = 0.5;
inline constexpr double RAPPORT_REFLECTEUR_MIN = 0.8;
inline constexpr double RAPPORT_REFLECTEUR_MAX = 1.25;
std::optional<QString> RefusReflecteur(const TModeleBoucle& modele);

// A side of the equilateral loop of the same perimeter: what sets the segments' length.
double CoteM(const TModeleBoucle& modele);

// Where the source is: as the shape says, else the middle of the horizontal side for the
// horizontal polarisation and of a slanted side for the vertical one.
Forme::TAlimentation AlimentationModele(const TModeleBoucle& modele);

// The triangle of `perimetreM` as the model hangs it: its lowest point at the height given over a
// ground, at z = 0 in free space (where two heights still give the shape).
Forme::TTriangle TriangleModele(const TModeleBoucle& modele, double perimetreM);

// The loop the solver is given: the model's own, or where its two heights do not hang at its
// perimeter, the nearest perimeter at which they do (Forme::PerimetreSuspendu). Unchanged where
// none is near enough, for Segmenter to refuse.
TModeleBoucle ModeleAnalyse(const TModeleBoucle& modele);

// The side of a loop of `perimetreM` whose three sides are one length; NaN for the other shapes,
// whose horizontal and slanted sides are their triangle's.
double CoteUnique(const TModeleBoucle& modele, double perimetreM);

// The thin-wire kernel stays within 1 % on segments at least this many wire radii long.
inline constexpr double RAYONS_PAR_SEGMENT_MIN = 8;
// It takes each wire's current on its axis: a segment's centre must lie this many radii from any
// wire it does not touch (two wires d apart then couple as ln(d/a) instead of acosh(d/2a), 5 %
// apart at 4 radii, and more closer in).
inline constexpr double RAYONS_ENTRE_FILS_MIN = 4;

// The sweep runs over F ± 5 %; the segments are cut for its highest frequency.
inline constexpr double DEMI_LARGEUR_BALAYAGE = 0.05;
inline constexpr int POINTS_BALAYAGE = 101;
// A wide 2:1 band's edges are looked for out to F ± 15 %, on the same segments: a tenth longer in
// wavelengths at its top, still far finer than NEC-2 asks.
inline constexpr double DEMI_LARGEUR_BALAYAGE_LARGE = 0.15;

// Why the inputs are outside the thin-wire model: the sentence that says which limit and what to
// change, and the same in a few words for a one-line panel.
struct TRefusModele {
  QString message;
  QString resume;
};

// Segments per side: odd, so that the feed is a centre segment; or the refusal.
using TSegmentation = std::variant<int, TRefusModele>;
TSegmentation Segmenter(const TModeleBoucle& modele);

// The base's height, where the command line, the analysis window and the model all read it: the
// sentence that refuses it, or nothing.
std::optional<QString> RefusHauteur(double hauteurM);

}  // namespace Nec
