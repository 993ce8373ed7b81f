#pragma once

#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>

#include "conception/Boucle.h"
#include "conception/Classement.h"
#include "conception/Objectif.h"
#include "forme/Site.h"
#include "forme/Triangle.h"

// The search for the loops that hang in a site: for each orientation and feed allowed, the best
// loop for the goal among those that cover the band, else the one that comes nearest, to within
// 0.1 dB, with few analyses, none twice.
namespace Conception {

inline constexpr double TOLERANCE_DB = 0.1;

std::vector<Forme::TAlimentation> ToutesLesAlimentations();

struct TDemande {
  Forme::TPlageSite plage;
  TObjectif objectif;
  std::vector<Forme::TSommet> sommets = {Forme::TSommet::Haut, Forme::TSommet::Bas};
  std::vector<Forme::TAlimentation> alimentations = ToutesLesAlimentations();
};

// An orientation and feed none of whose loops had figures, with the reason most of them gave.
struct TEchec {
  Forme::TSommet sommet;
  Forme::TAlimentation alimentation;
  QString raison;
};

struct TConception {
  std::vector<TCandidat> candidats;  // ranked, one per orientation and feed
  std::vector<TEchec> echecs;
  int evaluations = 0;
  bool annulee = false;
};

// The search as a conversation: it asks for a batch of loops, is told their figures, asks again,
// until it asks for nothing. The loops of a batch are independent of each other: the caller may
// analyse them in any order, at once. Deterministic: the same answers make the same questions.
class TRecherche {
 public:
  explicit TRecherche(TDemande demande) : demande_(std::move(demande)) {}

  // The loops to analyse next, none already analysed; none once the search is over.
  std::vector<TBoucle> Demandes() const;
  void Recevoir(const TBoucle& boucle, TResultatBoucle resultat);
  int Evaluations() const { return int(resultats_.size()); }
  // The best loop analysed for each orientation and feed, ranked: the answer once the search is
  // over, the best so far before.
  TConception Resultat() const;

 private:
  using TCle = std::tuple<int, int, long long, long long>;
  static TCle Cle(const TBoucle& boucle);
  TDemande demande_;
  std::map<TCle, std::pair<TBoucle, TResultatBoucle>> resultats_;
};

// What the window shows while it waits, and how it stops the search. Both are asked before each
// analysis.
struct TSuivi {
  std::function<void(const TBoucle&)> essai;
  std::function<bool()> annuler;
};

// The search, each loop analysed in turn by `evaluer`.
TConception Concevoir(const TDemande& demande, const TEvaluateur& evaluer,
                      const TSuivi& suivi = {});

}  // namespace Conception
