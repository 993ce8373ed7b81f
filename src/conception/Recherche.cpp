#include "conception/Recherche.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "conception/Lignes.h"
#include "conception/Parabole.h"

namespace Conception {

namespace {

constexpr double PAS_SONDE = 0.25;  // of the line across
constexpr int AFFINAGES_MAX = 4;    // parabolas on one line
constexpr int LIGNES_MAX = 3;
constexpr int BISSECTIONS_BORD = 3;  // an eighth of the gap where the band's edge lies

using TLire = std::function<const TResultatBoucle*(const TBoucle&)>;

double Valeur(const TResultatBoucle& resultat) {
  const auto* mesure = std::get_if<TMesure>(&resultat);
  return mesure ? Valeur(*mesure) : -std::numeric_limits<double>::infinity();
}

struct TTrouve {
  TPosition position;
  double gainDbi;
};

// The search of one orientation and feed, run again from the start over the figures known each
// time the search is asked for loops: it stops at the first it still needs. Each question thus
// follows from the answers alone, and a batch holds what the pair needs before it can go on.
//
// Far stations want the loop high: it starts along the mast, from the flattest triangle to the
// sharpest. Near ones want it flat at the right height: it starts on the flattest triangle, from
// the lowest point allowed up to the mast. Then it probes across the best of that line (the whole
// loop lower, or a sharper triangle); only when the probe gains does it walk that line too.
class TParcours {
 public:
  TParcours(const TDemande& demande, Forme::TSommet sommet, Forme::TAlimentation alimentation,
            const TLire& lire)
      : demande_(demande), sommet_(sommet), alimentation_(alimentation), lire_(lire) {}

  std::vector<TBoucle> Manquantes() {
    Chercher();
    return manquantes_;
  }

 private:
  void Chercher();
  std::optional<TTrouve> Ligne(const TLigne& ligne, const std::vector<double>& connus);
  std::optional<std::vector<double>> Gains(const TLigne& ligne, const std::vector<double>& s);
  std::optional<double> Bord(const TLigne& ligne, std::vector<TPointLigne> points);
  const TMesure* Mesure(const TLigne& ligne, double s) const {
    const TResultatBoucle* resultat = lire_(Boucle(ligne, s));
    return resultat ? std::get_if<TMesure>(resultat) : nullptr;
  }
  TBoucle Boucle(const TLigne& ligne, double s) const {
    return BouclePour(demande_.plage, sommet_, alimentation_,
                      PositionSur(demande_.plage, ligne, s));
  }

  const TDemande& demande_;
  Forme::TSommet sommet_;
  Forme::TAlimentation alimentation_;
  const TLire& lire_;
  std::vector<TBoucle> manquantes_;
};

// Inward from an end of the line, or on both sides of a point within it.
std::vector<double> Sondes(double s) {
  if (s <= 0) {
    return {PAS_SONDE};
  }
  if (s >= 1) {
    return {1 - PAS_SONDE};
  }
  return {std::max(0.0, s - PAS_SONDE), std::min(1.0, s + PAS_SONDE)};
}

void TParcours::Chercher() {
  const Forme::TPlageSite& plage = demande_.plage;
  TLigne ligne = PremiereLigne(plage, demande_.objectif.but);
  std::optional<TTrouve> meilleur = Ligne(ligne, {});
  for (int n = 1; meilleur && n < LIGNES_MAX; ++n) {
    const auto [travers, s] = Traverse(plage, ligne, meilleur->position);
    std::vector<double> connus = Sondes(s);
    const auto gains = Gains(travers, connus);
    // A probe that gains less than half the tolerance is not worth a line.
    if (!gains ||
        *std::max_element(gains->begin(), gains->end()) <= meilleur->gainDbi + TOLERANCE_DB / 2) {
      return;
    }
    connus.push_back(s);
    ligne = travers;
    meilleur = Ligne(ligne, connus);
  }
}

std::optional<TTrouve> TParcours::Ligne(const TLigne& ligne, const std::vector<double>& connus) {
  std::vector<double> s = {0, 0.5, 1};
  s.insert(s.end(), connus.begin(), connus.end());
  const auto gains = Gains(ligne, s);
  if (!gains) {
    return std::nullopt;
  }
  std::vector<TPointLigne> points;
  for (size_t i = 0; i < s.size(); ++i) {
    points.push_back({s[i], (*gains)[i]});
  }
  for (int n = 0; n < AFFINAGES_MAX; ++n) {
    const auto prochain = ProchainSurLigne(points, TOLERANCE_DB);
    if (!prochain || std::any_of(points.begin(), points.end(), [&](const TPointLigne& p) {
          return Boucle(ligne, p.s) == Boucle(ligne, prochain->s);
        })) {
      break;
    }
    const auto gain = Gains(ligne, {prochain->s});
    if (!gain) {
      return std::nullopt;
    }
    points.push_back({prochain->s, gain->front()});
    // Where the parabola said, as good as it said: its summit is the line's.
    if (std::abs(gain->front() - prochain->gainPrevuDbi) <= TOLERANCE_DB / 2) {
      break;
    }
  }
  for (int n = 0; n < BISSECTIONS_BORD; ++n) {
    const auto bord = Bord(ligne, points);
    if (!bord) {
      break;
    }
    const auto gain = Gains(ligne, {*bord});
    if (!gain) {
      return std::nullopt;
    }
    points.push_back({*bord, gain->front()});
  }
  const auto meilleur = std::max_element(points.begin(), points.end(), ParGain);
  return TTrouve{PositionSur(demande_.plage, ligne, meilleur->s), meilleur->gainDbi};
}

// Where the best point covers the band and its neighbour on the line is stronger but does not,
// the band's edge lies between them, and with it the best loop that covers the band: the middle
// of the two. A parabola cannot see that edge.
std::optional<double> TParcours::Bord(const TLigne& ligne, std::vector<TPointLigne> points) {
  const auto bord = MilieuVersLeBord(points, [&](double s) { return Mesure(ligne, s); });
  const double meilleur = std::max_element(points.begin(), points.end(), ParGain)->s;
  if (!bord || Boucle(ligne, *bord) == Boucle(ligne, meilleur)) {
    return std::nullopt;
  }
  return bord;
}

std::optional<std::vector<double>> TParcours::Gains(const TLigne& ligne,
                                                    const std::vector<double>& s) {
  std::vector<double> gains;
  for (const double point : s) {
    const TBoucle boucle = Boucle(ligne, point);
    if (const TResultatBoucle* resultat = lire_(boucle)) {
      gains.push_back(Valeur(*resultat));
    } else if (std::find(manquantes_.begin(), manquantes_.end(), boucle) == manquantes_.end()) {
      manquantes_.push_back(boucle);
    }
  }
  if (gains.size() < s.size()) {
    return std::nullopt;
  }
  return gains;
}

// The orientations and feeds asked for, each once, in the order given.
std::vector<std::pair<Forme::TSommet, Forme::TAlimentation>> Paires(const TDemande& demande) {
  std::vector<std::pair<Forme::TSommet, Forme::TAlimentation>> paires;
  for (const Forme::TSommet sommet : demande.sommets) {
    for (const Forme::TAlimentation alimentation : demande.alimentations) {
      if (std::find(paires.begin(), paires.end(), std::pair{sommet, alimentation}) ==
          paires.end()) {
        paires.emplace_back(sommet, alimentation);
      }
    }
  }
  return paires;
}

}  // namespace

std::vector<Forme::TAlimentation> ToutesLesAlimentations() {
  std::vector<Forme::TAlimentation> toutes;
  for (const Forme::TDescriptionAlimentation& description : Forme::ALIMENTATIONS) {
    toutes.push_back(description.alimentation);
  }
  return toutes;
}

TRecherche::TCle TRecherche::Cle(const TBoucle& boucle) {
  return {int(boucle.sommet), int(boucle.alimentation), std::llround(boucle.hauteurBasseM * 1000),
          std::llround(boucle.hauteurHauteM * 1000)};
}

std::vector<TBoucle> TRecherche::Demandes() const {
  const TLire lire = [this](const TBoucle& boucle) -> const TResultatBoucle* {
    const auto trouve = resultats_.find(Cle(boucle));
    return trouve == resultats_.end() ? nullptr : &trouve->second.second;
  };
  std::vector<TBoucle> lot;
  for (const auto& [sommet, alimentation] : Paires(demande_)) {
    const std::vector<TBoucle> manquantes =
        TParcours(demande_, sommet, alimentation, lire).Manquantes();
    lot.insert(lot.end(), manquantes.begin(), manquantes.end());
  }
  return lot;
}

void TRecherche::Recevoir(const TBoucle& boucle, TResultatBoucle resultat) {
  resultats_.try_emplace(Cle(boucle), boucle, std::move(resultat));
}

TConception TRecherche::Resultat() const {
  TConception conception;
  conception.evaluations = Evaluations();
  std::vector<TCandidat> candidats;
  for (const auto& [sommet, alimentation] : Paires(demande_)) {
    std::optional<TCandidat> meilleur;
    std::map<QString, int> raisons;
    for (const auto& entree : resultats_) {
      const auto& [boucle, resultat] = entree.second;
      if (boucle.sommet != sommet || boucle.alimentation != alimentation) {
        continue;
      }
      const auto* mesure = std::get_if<TMesure>(&resultat);
      if (mesure && std::isfinite(Valeur(*mesure)) &&
          (!meilleur || Valeur(*mesure) > Valeur(meilleur->mesure))) {
        meilleur = TCandidat{boucle, *mesure, {}};
      } else if (!mesure) {
        ++raisons[std::get<QString>(resultat)];
      }
    }
    // The reason most of its loops gave.
    const auto raison =
        std::max_element(raisons.begin(), raisons.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    if (meilleur) {
      meilleur->limites = Forme::LimitesTouchees(
          demande_.plage.site, TriangleBoucle(meilleur->boucle, demande_.plage.perimetreM));
      candidats.push_back(std::move(*meilleur));
    } else if (raison != raisons.end()) {
      conception.echecs.push_back({sommet, alimentation, raison->first});
    }
  }
  conception.candidats = Classer(std::move(candidats));
  return conception;
}

TConception Concevoir(const TDemande& demande, const TEvaluateur& evaluer, const TSuivi& suivi) {
  TRecherche recherche(demande);
  for (auto lot = recherche.Demandes(); !lot.empty(); lot = recherche.Demandes()) {
    for (const TBoucle& boucle : lot) {
      if (suivi.annuler && suivi.annuler()) {
        TConception conception = recherche.Resultat();
        conception.annulee = true;
        return conception;
      }
      if (suivi.essai) {
        suivi.essai(boucle);
      }
      recherche.Recevoir(boucle, evaluer(boucle));
    }
  }
  return recherche.Resultat();
}

}  // namespace Conception
