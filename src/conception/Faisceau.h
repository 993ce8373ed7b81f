#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "conception/Boucle.h"

// A beam's own dimensions for one loop of the site: how far behind the second loop hangs, and how
// it is tuned. Searched one at a time: the tuning at a first spacing, the spacing at that tuning,
// the tuning again at that spacing; each by parabolas, and where the best gives all the goal asks
// but a stronger neighbour does not, by halving the gap to that edge.
namespace Conception {

struct TReglageFaisceau {
  double espacementM;
  // The closed reflector's perimeter over the driven loop's, or the switched one's stub, in m.
  double accord;
  bool operator==(const TReglageFaisceau&) const = default;
};

struct TDemandeFaisceau {
  double espacementMinM, espacementDepartM, espacementMaxM;
  double accordMin, accordMax;
};

class TRechercheFaisceau {
 public:
  explicit TRechercheFaisceau(TDemandeFaisceau demande) : demande_(demande) {}

  // The settings to analyse next, none already analysed; none once the search is over.
  std::vector<TReglageFaisceau> Demandes() const;
  void Recevoir(const TReglageFaisceau& reglage, TResultatBoucle resultat);
  int Evaluations() const { return int(resultats_.size()); }
  // The best setting analysed, by the search's weighing; or the reason most settings gave.
  std::variant<std::pair<TReglageFaisceau, TMesure>, QString> Meilleur() const;

 private:
  using TCle = std::pair<long long, long long>;
  static TCle Cle(const TReglageFaisceau& reglage);
  TDemandeFaisceau demande_;
  std::map<TCle, std::pair<TReglageFaisceau, TResultatBoucle>> resultats_;
};

}  // namespace Conception
