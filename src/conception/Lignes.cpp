#include "conception/Lignes.h"

#include <algorithm>

namespace Conception {

namespace {

// Where `valeur` lies from `debut` to `fin`; a line of no length is all at its start.
double Fraction(double valeur, double debut, double fin) {
  return fin == debut ? 0 : std::clamp((valeur - debut) / (fin - debut), 0.0, 1.0);
}

double EtendueBasse(const Forme::TPlageSite& plage, double angleDeg) {
  return std::max(plage.site.hauteurMinM, plage.HauteurBasseMaxM(angleDeg));
}

}  // namespace

TLigne PremiereLigne(const Forme::TPlageSite& plage, TBut but) {
  return but == TBut::Dx ? TLigne{TSens::Mat} : TLigne{TSens::Hauteur, plage.angleMaxDeg};
}

double PlusLarge(TBut but) {
  // The mast's line starts flattest; every loop of the flattest triangle's line is as wide.
  return but == TBut::Dx ? 0 : 0.5;
}

TPosition PositionSur(const Forme::TPlageSite& plage, const TLigne& ligne, double s) {
  switch (ligne.sens) {
    case TSens::Mat: {
      const double angle = plage.angleMaxDeg + s * (plage.angleMinDeg - plage.angleMaxDeg);
      return {angle, plage.HauteurBasseMaxM(angle)};
    }
    case TSens::Hauteur: {
      const double bas = plage.site.hauteurMinM;
      return {ligne.fixe, bas + s * (EtendueBasse(plage, ligne.fixe) - bas)};
    }
    case TSens::Angle:
      return {plage.angleMaxDeg + s * (plage.AngleMinDepuisDeg(ligne.fixe) - plage.angleMaxDeg),
              ligne.fixe};
  }
  return {};
}

std::pair<TLigne, double> Traverse(const Forme::TPlageSite& plage, const TLigne& ligne,
                                   TPosition position) {
  if (ligne.sens == TSens::Hauteur) {
    return {{TSens::Angle, position.hauteurBasseM},
            Fraction(position.angleDeg, plage.angleMaxDeg,
                     plage.AngleMinDepuisDeg(position.hauteurBasseM))};
  }
  // From the mast or along the angles, across is the lowest point at that angle.
  return {{TSens::Hauteur, position.angleDeg},
          Fraction(position.hauteurBasseM, plage.site.hauteurMinM,
                   EtendueBasse(plage, position.angleDeg))};
}

}  // namespace Conception
