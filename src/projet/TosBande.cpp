#include "projet/TosBande.h"

#include <algorithm>

namespace Projet {

namespace {

constexpr double DEMI_PLAGE_HORS_BANDE = 0.01;  // of F

}  // namespace

TTosBande TosSurBande(const TProjet& p) {
  TTosBande t;
  if (p.balayage.size() < 2) {
    return t;
  }
  const double f0 = p.FrequenceMHz();
  const double premiere = p.balayage.front().frequenceMHz;
  const double derniere = p.balayage.back().frequenceMHz;
  t.bande = p.bande;
  const double bas = p.bande ? p.bande->basMHz : f0 * (1 - DEMI_PLAGE_HORS_BANDE);
  const double haut = p.bande ? p.bande->hautMHz : f0 * (1 + DEMI_PLAGE_HORS_BANDE);
  t.basMHz = std::max(bas, premiere);
  t.hautMHz = std::min(haut, derniere);
  const double marge = p.bande ? (haut - bas) / 2 : 0;
  t.debutMHz = std::max(bas - marge, premiere);
  t.finMHz = std::min(haut + marge, derniere);

  const Ligne::TChaine chaine = p.Chaine();
  const auto tos = [&](double f) {
    return TPointTos{f, Ligne::TOS(Ligne::ZEntree(Ligne::ZInterpolee(p.balayage, f), chaine, f))};
  };
  t.points.push_back(tos(t.debutMHz));
  for (const Ligne::TPointZ& z : p.balayage) {
    if (z.frequenceMHz > t.debutMHz && z.frequenceMHz < t.finMHz) {
      t.points.push_back(tos(z.frequenceMHz));
    }
  }
  t.points.push_back(tos(t.finMHz));
  // The edges themselves, where the worst usually is.
  t.pire = std::max(tos(t.basMHz), tos(t.hautMHz),
                    [](const TPointTos& a, const TPointTos& b) { return a.tos < b.tos; });
  for (const TPointTos& point : t.points) {
    if (point.frequenceMHz >= t.basMHz && point.frequenceMHz <= t.hautMHz &&
        point.tos > t.pire.tos) {
      t.pire = point;
    }
  }
  return t;
}

}  // namespace Projet
