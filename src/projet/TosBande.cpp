#include "projet/TosBande.h"

#include <algorithm>

namespace Projet {

TTosBande TosSurBande(const TProjet& p) {
  TTosBande t;
  const std::vector<Ligne::TPointZ>& balayage = p.balayageLarge;
  if (balayage.size() < 2) {
    return t;
  }
  const double premiere = balayage.front().frequenceMHz;
  const double derniere = balayage.back().frequenceMHz;
  t.bande = p.bande;
  const double bas = p.bande.travail.basMHz;
  const double haut = p.bande.travail.hautMHz;
  t.basMHz = std::max(bas, premiere);
  t.hautMHz = std::min(haut, derniere);
  const double marge = p.bande.horsBandes ? 0 : (haut - bas) / 2;
  t.debutMHz = std::max(bas - marge, premiere);
  t.finMHz = std::min(haut + marge, derniere);

  const Ligne::TChaine chaine = p.Chaine();
  const auto tos = [&](double f) {
    return TPointTos{f, Ligne::TOS(Ligne::ZEntree(Ligne::ZInterpolee(balayage, f), chaine, f))};
  };
  t.points.push_back(tos(t.debutMHz));
  for (const Ligne::TPointZ& z : balayage) {
    if (z.frequenceMHz > t.debutMHz && z.frequenceMHz < t.finMHz) {
      t.points.push_back(tos(z.frequenceMHz));
    }
  }
  t.points.push_back(tos(t.finMHz));
  const Ligne::TPireBande pire = Ligne::PireSurBande(balayage, chaine, t.basMHz, t.hautMHz);
  t.pire = {pire.frequenceMHz, pire.tos};
  return t;
}

}  // namespace Projet
