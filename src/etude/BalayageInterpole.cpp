#include "etude/BalayageInterpole.h"

#include <algorithm>
#include <cmath>

namespace Etude {

namespace {

using Complexe = std::complex<double>;

// The held-out points must be foretold this closely: nec2c's own noise over a Sommerfeld ground
// is about 0.3 % from one frequency to the next, its printing precision in free space 0.01 %.
constexpr double TOLERANCE_RELATIVE = 0.004;
constexpr int TOURS_MAX = 3;
constexpr int DEGRE_MAX = 3;
// A denominator that comes this close to zero inside the sweep holds a spurious pole.
constexpr double DENOMINATEUR_MIN = 0.05;

// Solves the square system in place, with partial pivoting; false where it is singular.
bool Resoudre(std::vector<std::vector<Complexe>>& a, std::vector<Complexe>& b) {
  const size_t n = b.size();
  for (size_t colonne = 0; colonne < n; ++colonne) {
    size_t pivot = colonne;
    for (size_t ligne = colonne + 1; ligne < n; ++ligne) {
      if (std::abs(a[ligne][colonne]) > std::abs(a[pivot][colonne])) {
        pivot = ligne;
      }
    }
    if (!(std::abs(a[pivot][colonne]) > 1e-300)) {
      return false;
    }
    std::swap(a[pivot], a[colonne]);
    std::swap(b[pivot], b[colonne]);
    for (size_t ligne = colonne + 1; ligne < n; ++ligne) {
      const Complexe facteur = a[ligne][colonne] / a[colonne][colonne];
      for (size_t k = colonne; k < n; ++k) {
        a[ligne][k] -= facteur * a[colonne][k];
      }
      b[ligne] -= facteur * b[colonne];
    }
  }
  for (size_t i = n; i-- > 0;) {
    for (size_t k = i + 1; k < n; ++k) {
      b[i] -= a[i][k] * b[k];
    }
    b[i] /= a[i][i];
  }
  return true;
}

Complexe Polynome(const std::vector<Complexe>& coefficients, double s) {
  Complexe valeur = 0;
  for (size_t k = coefficients.size(); k-- > 0;) {
    valeur = valeur * s + coefficients[k];
  }
  return valeur;
}

double EcartRelatif(Complexe a, Complexe b) {
  return std::abs(a - b) / std::abs(b);
}

int Degre(size_t points) {
  return std::min(DEGRE_MAX, int(points - 1) / 2);
}

}  // namespace

std::optional<TFonctionRationnelle> TFonctionRationnelle::Ajuster(
    const std::vector<Nec::TPointImpedance>& points, const Nec::TFrequences& grille, int degre) {
  const size_t inconnues = size_t(2 * degre + 1);
  if (degre < 1 || points.size() < inconnues) {
    return std::nullopt;
  }
  TFonctionRationnelle f;
  f.FDemiLargeur = grille.pasMHz * (grille.nombre - 1) / 2;
  f.FCentre = grille.debutMHz + f.FDemiLargeur;
  // P(s) − Z·(Q(s) − 1) = Z with Q's constant term 1, each row divided by |Z|: the normal
  // equations of that linear least-squares problem.
  std::vector<std::vector<Complexe>> normale(inconnues, std::vector<Complexe>(inconnues));
  std::vector<Complexe> second(inconnues);
  for (const Nec::TPointImpedance& p : points) {
    const double s = (p.frequenceMHz - f.FCentre) / f.FDemiLargeur;
    const double poids = 1 / std::abs(p.z);
    std::vector<Complexe> ligne(inconnues);
    double puissance = 1;
    for (int k = 0; k <= degre; ++k) {
      ligne[size_t(k)] = poids * puissance;
      if (k > 0) {
        ligne[size_t(degre + k)] = -poids * p.z * puissance;
      }
      puissance *= s;
    }
    for (size_t i = 0; i < inconnues; ++i) {
      for (size_t j = 0; j < inconnues; ++j) {
        normale[i][j] += std::conj(ligne[i]) * ligne[j];
      }
      second[i] += std::conj(ligne[i]) * poids * p.z;
    }
  }
  if (!Resoudre(normale, second)) {
    return std::nullopt;
  }
  f.FNumerateur.assign(second.begin(), second.begin() + degre + 1);
  f.FDenominateur = {1};
  f.FDenominateur.insert(f.FDenominateur.end(), second.begin() + degre + 1, second.end());

  double minimum = INFINITY, maximum = 0;
  for (int i = 0; i < grille.nombre; ++i) {
    const double s = 2.0 * i / (grille.nombre - 1) - 1;
    const double module = std::abs(Polynome(f.FDenominateur, s));
    const Complexe valeur = Polynome(f.FNumerateur, s);
    if (!std::isfinite(module) || !std::isfinite(valeur.real()) || !std::isfinite(valeur.imag())) {
      return std::nullopt;
    }
    minimum = std::min(minimum, module);
    maximum = std::max(maximum, module);
  }
  if (!(minimum > DENOMINATEUR_MIN * maximum)) {
    return std::nullopt;
  }
  return f;
}

Complexe TFonctionRationnelle::operator()(double frequenceMHz) const {
  const double s = (frequenceMHz - FCentre) / FDemiLargeur;
  return Polynome(FNumerateur, s) / Polynome(FDenominateur, s);
}

TBalayageInterpole::TBalayageInterpole(const Nec::TFrequences& grille) : FGrille(grille) {
  const int dernier = grille.nombre - 1;
  // Five points evenly over the sweep, F among them, and two held out between them.
  for (int k = 0; k <= 4; ++k) {
    FDemandes.push_back(int(std::lround(k * dernier / 4.0)));
  }
  FTemoins = {int(std::lround(dernier / 8.0)), int(std::lround(7 * dernier / 8.0))};
  FDemandes.insert(FDemandes.end(), FTemoins.begin(), FTemoins.end());
  std::sort(FDemandes.begin(), FDemandes.end());
  FDemandes.erase(std::unique(FDemandes.begin(), FDemandes.end()), FDemandes.end());
}

double TBalayageInterpole::Frequence(int indice) const {
  return FGrille.debutMHz + indice * FGrille.pasMHz;
}

void TBalayageInterpole::Recevoir(int indice, Complexe z) {
  FCalcules[indice] = z;
}

std::vector<Nec::TPointImpedance> TBalayageInterpole::Points(bool avecTemoins) const {
  std::vector<Nec::TPointImpedance> points;
  for (const auto& [indice, z] : FCalcules) {
    if (avecTemoins || std::find(FTemoins.begin(), FTemoins.end(), indice) == FTemoins.end()) {
      points.push_back({Frequence(indice), z});
    }
  }
  return points;
}

void TBalayageInterpole::DemanderTout() {
  FFonction.reset();
  FTemoins.clear();
  FDemandes.clear();
  for (int i = 0; i < FGrille.nombre; ++i) {
    if (!FCalcules.count(i)) {
      FDemandes.push_back(i);
    }
  }
}

void TBalayageInterpole::Avancer() {
  if (int(FCalcules.size()) == FGrille.nombre) {
    FFonction.reset();
    FDemandes.clear();
    return;
  }
  const auto sansTemoins = Points(false);
  const auto ajustee =
      TFonctionRationnelle::Ajuster(sansTemoins, FGrille, Degre(sansTemoins.size()));
  if (ajustee) {
    double ecart = 0;
    for (const int t : FTemoins) {
      ecart = std::max(ecart, EcartRelatif((*ajustee)(Frequence(t)), FCalcules.at(t)));
    }
    if (ecart <= TOLERANCE_RELATIVE) {
      FFonction = ajustee;
      FDemandes.clear();
      return;
    }
  }
  if (++FTours >= TOURS_MAX) {
    DemanderTout();
    return;
  }
  // The held-out points join the fit; two new ones go where the fits with and without them
  // disagree most, or in the widest gaps where either fit failed.
  const auto tous = Points(true);
  const auto elargie = TFonctionRationnelle::Ajuster(tous, FGrille, Degre(tous.size()));
  std::vector<std::pair<double, int>> desaccords;
  for (int i = 0; i < FGrille.nombre; ++i) {
    if (FCalcules.count(i)) {
      continue;
    }
    double distance = FGrille.nombre;
    for (const auto& [calcule, z] : FCalcules) {
      distance = std::min(distance, double(std::abs(calcule - i)));
    }
    const double f = Frequence(i);
    desaccords.push_back(
        {ajustee && elargie ? EcartRelatif((*ajustee)(f), (*elargie)(f)) * distance : distance, i});
  }
  std::sort(desaccords.rbegin(), desaccords.rend());
  FTemoins.clear();
  for (const auto& candidat : desaccords) {
    const int indice = candidat.second;
    const bool loin = std::all_of(FTemoins.begin(), FTemoins.end(), [&](int t) {
      return std::abs(t - indice) >= FGrille.nombre / 10;
    });
    if (loin) {
      FTemoins.push_back(indice);
    }
    if (FTemoins.size() == 2) {
      break;
    }
  }
  FDemandes = FTemoins;
}

std::vector<Nec::TPointImpedance> TBalayageInterpole::Balayage() const {
  std::vector<Nec::TPointImpedance> balayage;
  for (int i = 0; i < FGrille.nombre; ++i) {
    const double f = Frequence(i);
    const auto calcule = FCalcules.find(i);
    balayage.push_back({f, calcule != FCalcules.end() ? calcule->second : (*FFonction)(f)});
  }
  return balayage;
}

}  // namespace Etude
