#include "mesure/ChiffresReleve.h"

#include <algorithm>
#include <cmath>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Mesure {

namespace {

// The vertex of the parabola through point i and its neighbours, within them.
double SommetParabole(const std::vector<TPointReleve>& p, size_t i) {
  const double x0 = p[i - 1].frequenceMHz, x1 = p[i].frequenceMHz, x2 = p[i + 1].frequenceMHz;
  const double y0 = p[i - 1].tos, y1 = p[i].tos, y2 = p[i + 1].tos;
  const double d = (x0 - x1) * (x0 - x2) * (x1 - x2);
  const double a = (x2 * (y1 - y0) + x1 * (y0 - y2) + x0 * (y2 - y1)) / d;
  const double b = (x2 * x2 * (y0 - y1) + x1 * x1 * (y2 - y0) + x0 * x0 * (y1 - y2)) / d;
  return a > 0 ? std::clamp(-b / (2 * a), x0, x2) : x1;
}

}  // namespace

std::variant<double, QString> TosMinimal(const TReleve& releve, double frequenceMHz) {
  const auto& p = releve.points;
  std::optional<size_t> min;
  for (size_t i = 0; i < p.size(); ++i) {
    if (PresDeF(p[i].frequenceMHz, frequenceMHz) && (!min || p[i].tos < p[*min].tos)) {
      min = i;
    }
  }
  if (!min) {
    return u"Aucun point du relevé n'est à moins de 20 % de F."_s;
  }
  // The lowest readings, equal where the analyser rounds them: a dip has higher ones on both sides.
  const double bas = p[*min].tos;
  size_t debut = *min, fin = *min;
  while (debut > 0 && p[debut - 1].tos == bas) {
    --debut;
  }
  while (fin + 1 < p.size() && p[fin + 1].tos == bas) {
    ++fin;
  }
  if (debut == 0 || fin + 1 == p.size()) {
    return u"Le SWR minimal est au bord du relevé (%1 MHz) : balayez plus large."_s.arg(
        Noyau::FormaterFixe(p[*min].frequenceMHz, 3, u'.'));
  }
  if (p[debut - 1].tos < bas || p[fin + 1].tos < bas) {
    return u"Le SWR du relevé descend encore au-delà de F ± 20 % : pas de minimum près de F."_s;
  }
  const double sommet =
      debut == fin ? SommetParabole(p, *min) : (p[debut].frequenceMHz + p[fin].frequenceMHz) / 2;
  // A neighbour far from F can pull the vertex away from it: no figure then.
  if (!PresDeF(sommet, frequenceMHz)) {
    return u"Le SWR minimal du relevé n'est pas à moins de 20 % de F : balayez plus serré."_s;
  }
  return sommet;
}

std::variant<double, QString> ResonanceReleve(const TReleve& releve, double frequenceMHz) {
  if (!releve.impedances) {
    return u"Le relevé ne donne pas R et X : seul son SWR minimal peut servir."_s;
  }
  std::optional<double> plusProche;
  const auto& p = releve.points;
  for (size_t i = 1; i < p.size(); ++i) {
    const double xa = p[i - 1].z->imag(), xb = p[i].z->imag();
    if (!(xa < 0 && xb >= 0)) {
      continue;
    }
    const double f =
        p[i - 1].frequenceMHz + (p[i].frequenceMHz - p[i - 1].frequenceMHz) * (0 - xa) / (xb - xa);
    if (!plusProche || std::abs(f - frequenceMHz) < std::abs(*plusProche - frequenceMHz)) {
      plusProche = f;
    }
  }
  if (!plusProche || !PresDeF(*plusProche, frequenceMHz)) {
    return u"Aucune résonance (X passant par zéro) à moins de 20 % de F dans le relevé."_s;
  }
  return *plusProche;
}

namespace {

// A figure of the sweep at a frequency within it, on the line between its neighbours.
template <class TValeur>
std::optional<double> Interpoler(const TReleve& releve, double frequenceMHz, TValeur valeur) {
  const auto& p = releve.points;
  for (size_t i = 1; i < p.size(); ++i) {
    const double fa = p[i - 1].frequenceMHz, fb = p[i].frequenceMHz;
    if (frequenceMHz >= fa && frequenceMHz <= fb) {
      const double va = valeur(p[i - 1]), vb = valeur(p[i]);
      return va + (vb - va) * (frequenceMHz - fa) / (fb - fa);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ResistanceReleve(const TReleve& releve, double frequenceMHz) {
  if (!releve.impedances) {
    return std::nullopt;
  }
  return Interpoler(releve, frequenceMHz, [](const TPointReleve& p) { return p.z->real(); });
}

std::optional<double> TosReleve(const TReleve& releve, double frequenceMHz) {
  const auto tos = Interpoler(releve, frequenceMHz, [](const TPointReleve& p) { return p.tos; });
  // Next to a point where nothing is absorbed the line says nothing.
  return tos && std::isfinite(*tos) ? tos : std::nullopt;
}

}  // namespace Mesure
