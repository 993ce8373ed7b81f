#include "etude/Diagramme.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "calc/Constantes.h"

namespace Etude {

namespace {

constexpr double PAS_THETA_MAX = 5;     // degrees, for a loop near the ground or in free space
constexpr double PAS_THETA_MIN = 0.05;  // for one a thousand metres up on 20 m
// The lobes of a loop are broad in azimuth: where the elevation needs many steps, fewer azimuths.
constexpr double PAS_PHI = 10;
constexpr double PAS_PHI_SERRE = 30;
constexpr double PAS_THETA_SERRE = 1;
constexpr double PAS_THETA_FIN_MAX = 0.25;
constexpr double PAS_PHI_FIN = 1;
constexpr int LOBES_AFFINES = 5;
constexpr double ECART_LOBES_DB = 3;  // lobes lower than the best by more are not refined
constexpr double PAS_COUPE = 1;
constexpr double PHI_TRAVERS = 90;

double ThetaFin(const Nec::TModeleBoucle& modele) {
  return modele.sol == Nec::TSol::Libre ? 180 : 90;
}

// A loop radiates alike on both sides of its plane y = 0; a beam does not.
double PhiFin(const Nec::TModeleBoucle& modele, double pas) {
  return modele.reflecteur ? 360 - pas : 180;
}

// Over a ground, lobes stand about λ / (2 h) radians apart in elevation, h the highest point: four
// steps a lobe.
double PasTheta(const Nec::TModeleBoucle& modele) {
  if (modele.sol == Nec::TSol::Libre) {
    return PAS_THETA_MAX;
  }
  const double lambda = Noyau::C_LUMIERE / modele.frequenceMHz;
  const double sommet = Nec::TriangleModele(modele, modele.perimetreM).hauteurHauteM;
  const double pas = lambda / (8 * sommet) * 180 / std::numbers::pi;
  return std::clamp(pas, PAS_THETA_MIN, PAS_THETA_MAX);
}

// From `debut` to `fin` inclusive, in steps of about `pas` that divide the span evenly.
void Etendue(double debut, double fin, double pas, double& depart, int& nombre, double& pasReel) {
  nombre = std::max(1, int(std::ceil((fin - debut) / pas - 1e-9)) + 1);
  depart = debut;
  pasReel = nombre > 1 ? (fin - debut) / (nombre - 1) : 0;
}

Nec::TGrilleDiagramme Grille(double theta0, double theta1, double pasTheta, double phi0,
                             double phi1, double pasPhi) {
  Nec::TGrilleDiagramme g;
  Etendue(theta0, theta1, pasTheta, g.thetaDebut, g.nombreTheta, g.pasTheta);
  Etendue(phi0, phi1, pasPhi, g.phiDebut, g.nombrePhi, g.pasPhi);
  return g;
}

bool Egal(double a, double b) {
  return std::abs(a - b) < 1e-6;
}

}  // namespace

Nec::TGrilleDiagramme GrilleGrossiere(const Nec::TModeleBoucle& modele) {
  const double pasTheta = PasTheta(modele);
  const double pasPhi = pasTheta < PAS_THETA_SERRE ? PAS_PHI_SERRE : PAS_PHI;
  return Grille(0, ThetaFin(modele), pasTheta, 0, PhiFin(modele, pasPhi), pasPhi);
}

std::vector<Nec::TGrilleDiagramme> GrillesFines(const Nec::TModeleBoucle& modele,
                                                std::span<const Nec::TPointDiagramme> grossier) {
  const Nec::TGrilleDiagramme g = GrilleGrossiere(modele);
  // The coarse points that no neighbour on the grid outdoes: the tops of the lobes. The grid is
  // looked up by its indices, so that a fine coarse grid costs no more than its size.
  const auto indice = [&](double angle, double debut, double pas) {
    return pas > 0 ? int(std::lround((angle - debut) / pas)) : 0;
  };
  std::map<std::pair<int, int>, double> gains;
  for (const Nec::TPointDiagramme& p : grossier) {
    gains[{indice(p.theta, g.thetaDebut, g.pasTheta), indice(p.phi, g.phiDebut, g.pasPhi)}] =
        p.gainDbi;
  }
  std::vector<Nec::TPointDiagramme> sommets;
  for (const Nec::TPointDiagramme& p : grossier) {
    const int i = indice(p.theta, g.thetaDebut, g.pasTheta);
    const int j = indice(p.phi, g.phiDebut, g.pasPhi);
    bool sommet = true;
    for (int di = -1; di <= 1 && sommet; ++di) {
      for (int dj = -1; dj <= 1 && sommet; ++dj) {
        const auto voisin = gains.find({i + di, j + dj});
        sommet = voisin == gains.end() || !(voisin->second > p.gainDbi);
      }
    }
    if (sommet) {
      sommets.push_back(p);
    }
  }
  std::sort(sommets.begin(), sommets.end(),
            [](const auto& a, const auto& b) { return a.gainDbi > b.gainDbi; });
  std::vector<Nec::TGrilleDiagramme> fines;
  for (const Nec::TPointDiagramme& s : sommets) {
    const bool deja = std::any_of(fines.begin(), fines.end(), [&](const Nec::TGrilleDiagramme& f) {
      return s.theta >= f.thetaDebut - 1e-6 &&
             s.theta <= f.thetaDebut + (f.nombreTheta - 1) * f.pasTheta + 1e-6 &&
             s.phi >= f.phiDebut - 1e-6 &&
             s.phi <= f.phiDebut + (f.nombrePhi - 1) * f.pasPhi + 1e-6;
    });
    if (deja || s.gainDbi < sommets.front().gainDbi - ECART_LOBES_DB ||
        int(fines.size()) == LOBES_AFFINES) {
      continue;
    }
    fines.push_back(Grille(
        std::max(0.0, s.theta - g.pasTheta), std::min(ThetaFin(modele), s.theta + g.pasTheta),
        std::min(g.pasTheta / 10, PAS_THETA_FIN_MAX), std::max(0.0, s.phi - g.pasPhi),
        std::min(PhiFin(modele, PAS_PHI_FIN), s.phi + g.pasPhi), PAS_PHI_FIN));
  }
  return fines;
}

Nec::TPointDiagramme Maximum(std::span<const Nec::TPointDiagramme> points) {
  const double gainMax =
      std::max_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a.gainDbi < b.gainDbi;
      })->gainDbi;
  double thetaMoyen = 0, phiMoyen = 0;
  int egaux = 0;
  for (const Nec::TPointDiagramme& p : points) {
    if (p.gainDbi == gainMax) {
      thetaMoyen += p.theta;
      phiMoyen += p.phi;
      ++egaux;
    }
  }
  thetaMoyen /= egaux;
  phiMoyen /= egaux;
  const auto distance = [&](const Nec::TPointDiagramme& p) {
    return p.gainDbi != gainMax ? INFINITY : std::hypot(p.theta - thetaMoyen, p.phi - phiMoyen);
  };
  return *std::min_element(points.begin(), points.end(),
                           [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
}

TGrillesCoupes GrillesCoupes(const Nec::TModeleBoucle& modele,
                             const Nec::TPointDiagramme& maximum) {
  const double pas = std::min(PAS_COUPE, PasTheta(modele) / 4);
  TGrillesCoupes coupes{Grille(maximum.theta, maximum.theta, 1, 0, 360 - PAS_COUPE, PAS_COUPE),
                        Grille(0, ThetaFin(modele), pas, maximum.phi, maximum.phi, 1)};
  coupes.verticale.nombrePhi = 2;  // the maximum's side and the opposite one
  coupes.verticale.pasPhi = 180;
  return coupes;
}

Nec::TGrilleDiagramme GrilleVisee(const TVisee& visee) {
  return {90 - visee.elevationDeg, 1, 0, PHI_TRAVERS, 1, 0};
}

Nec::TGrilleDiagramme GrilleTravers() {
  return {0, int(90 / PAS_COUPE) + 1, PAS_COUPE, PHI_TRAVERS, 1, 0};
}

TSyntheseDiagramme SyntheseDiagramme(const Nec::TModeleBoucle& modele,
                                     std::span<const Nec::TPointDiagramme> grilles,
                                     std::span<const Nec::TPointDiagramme> horizontale,
                                     std::span<const Nec::TPointDiagramme> verticale) {
  TSyntheseDiagramme s;
  s.maximum = Maximum(grilles);
  for (const Nec::TPointDiagramme& p : horizontale) {
    s.coupeHorizontale.push_back({p.phi, p.gainDbi});
  }
  for (const Nec::TPointDiagramme& p : verticale) {
    if (Egal(p.phi, s.maximum.phi)) {
      s.coupeVerticale.push_back({p.theta, p.gainDbi});
    } else if (p.theta > 0 && !Egal(p.theta, 180)) {
      s.coupeVerticale.push_back({-p.theta, p.gainDbi});
    }
  }
  const auto parAngle = [](const Nec::TPointCoupe& a, const Nec::TPointCoupe& b) {
    return a.angle < b.angle;
  };
  std::sort(s.coupeHorizontale.begin(), s.coupeHorizontale.end(), parAngle);
  std::sort(s.coupeVerticale.begin(), s.coupeVerticale.end(), parAngle);
  s.ouvertureH = Nec::Ouverture(s.coupeHorizontale, s.maximum.phi, true);
  s.ouvertureV = Nec::Ouverture(s.coupeVerticale, s.maximum.theta, modele.sol == Nec::TSol::Libre);
  return s;
}

}  // namespace Etude
