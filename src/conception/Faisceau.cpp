#include "conception/Faisceau.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "conception/Parabole.h"
#include "conception/Recherche.h"

namespace Conception {

namespace {

constexpr int AFFINAGES_MAX = 3;
constexpr int BISSECTIONS_BORD = 3;
constexpr double ECART_REPRISE = 0.125;  // of the tuning's range, each side of its best
// Settings closer than this are one: a millimetre of spacing, a ten-thousandth of tuning.
constexpr double ESPACEMENT_RESOLU = 1e3;
constexpr double ACCORD_RESOLU = 1e4;

using TLire = std::function<const TResultatBoucle*(const TReglageFaisceau&)>;

std::pair<long long, long long> CleReglage(const TReglageFaisceau& reglage) {
  return {std::llround(reglage.espacementM * ESPACEMENT_RESOLU),
          std::llround(reglage.accord * ACCORD_RESOLU)};
}

const TMesure* MesureDe(const TResultatBoucle* resultat) {
  return resultat ? std::get_if<TMesure>(resultat) : nullptr;
}

double ValeurDe(const TResultatBoucle* resultat) {
  const TMesure* mesure = MesureDe(resultat);
  return mesure ? Valeur(*mesure) : -std::numeric_limits<double>::infinity();
}

// A best next to a setting refused (a reflector too wide for the site, a model the solver cannot
// take) may lie short of that edge by most of a step, and no parabola passes a refusal: the middle
// of the two.
std::optional<double> MilieuVersLeRefus(std::vector<TPointLigne> points) {
  std::sort(points.begin(), points.end(),
            [](const TPointLigne& a, const TPointLigne& b) { return a.s < b.s; });
  const auto rang = std::max_element(points.begin(), points.end(), ParGain) - points.begin();
  if (!std::isfinite(points[rang].gainDbi)) {
    return std::nullopt;
  }
  for (const auto voisin : {rang + 1, rang - 1}) {
    if (voisin >= 0 && voisin < std::ssize(points) && !std::isfinite(points[voisin].gainDbi)) {
      return (points[rang].s + points[voisin].s) / 2;
    }
  }
  return std::nullopt;
}

// The search run again from the start over the settings known, stopping at the first line that
// still needs some: each question follows from the answers alone.
class TParcoursFaisceau {
 public:
  TParcoursFaisceau(const TDemandeFaisceau& demande, const TLire& lire)
      : demande_(demande), lire_(lire) {}

  std::vector<TReglageFaisceau> Manquantes() {
    Chercher();
    return manquantes_;
  }

 private:
  // One dimension along s in [0, 1], the other held.
  using TLigneReglage = std::function<TReglageFaisceau(double)>;

  void Chercher();
  std::optional<double> Ligne(const TLigneReglage& ligne, std::vector<double> s);

  double Espacement(double s) const {
    return demande_.espacementMinM + s * (demande_.espacementMaxM - demande_.espacementMinM);
  }
  double Accord(double s) const {
    return demande_.accordMin + s * (demande_.accordMax - demande_.accordMin);
  }

  const TDemandeFaisceau& demande_;
  const TLire& lire_;
  std::vector<TReglageFaisceau> manquantes_;
};

void TParcoursFaisceau::Chercher() {
  const double etendue = demande_.espacementMaxM - demande_.espacementMinM;
  const double sDepart =
      etendue > 0 ? (demande_.espacementDepartM - demande_.espacementMinM) / etendue : 0;
  double espacement = demande_.espacementDepartM;
  const auto accords = [&](double e) {
    return [this, e](double s) { return TReglageFaisceau{e, Accord(s)}; };
  };
  const auto accord = Ligne(accords(espacement), {0, 0.25, 0.5, 0.75, 1});
  if (!accord) {
    return;
  }
  if (etendue > 0) {
    const double a = Accord(*accord);
    const auto s = Ligne(
        [this, a](double s) {
          return TReglageFaisceau{Espacement(s), a};
        },
        {0, sDepart, 1});
    if (!s) {
      return;
    }
    espacement = Espacement(*s);
  }
  Ligne(accords(espacement),
        {std::max(0.0, *accord - ECART_REPRISE), *accord, std::min(1.0, *accord + ECART_REPRISE)});
}

std::optional<double> TParcoursFaisceau::Ligne(const TLigneReglage& ligne, std::vector<double> s) {
  std::vector<TPointLigne> points;
  bool complets = true;
  const auto evaluer = [&](double point) {
    const TReglageFaisceau reglage = ligne(point);
    const TResultatBoucle* resultat = lire_(reglage);
    if (!resultat) {
      complets = false;
      if (std::find(manquantes_.begin(), manquantes_.end(), reglage) == manquantes_.end()) {
        manquantes_.push_back(reglage);
      }
      return;
    }
    points.push_back({point, ValeurDe(resultat)});
  };
  for (const double point : s) {
    evaluer(point);
  }
  if (!complets) {
    return std::nullopt;
  }
  const auto deja = [&](double point) {
    return std::any_of(points.begin(), points.end(), [&](const TPointLigne& p) {
      return CleReglage(ligne(p.s)) == CleReglage(ligne(point));
    });
  };
  for (int n = 0; n < AFFINAGES_MAX; ++n) {
    const auto prochain = ProchainSurLigne(points, TOLERANCE_DB);
    if (!prochain || deja(prochain->s)) {
      break;
    }
    evaluer(prochain->s);
    if (!complets) {
      return std::nullopt;
    }
    if (std::abs(points.back().gainDbi - prochain->gainPrevuDbi) <= TOLERANCE_DB / 2) {
      break;
    }
  }
  for (int n = 0; n < BISSECTIONS_BORD; ++n) {
    auto bord = MilieuVersLeBord(points, [&](double s) { return MesureDe(lire_(ligne(s))); });
    if (!bord) {
      bord = MilieuVersLeRefus(points);
    }
    if (!bord || deja(*bord)) {
      break;
    }
    evaluer(*bord);
    if (!complets) {
      return std::nullopt;
    }
  }
  return std::max_element(points.begin(), points.end(), ParGain)->s;
}

}  // namespace

TRechercheFaisceau::TCle TRechercheFaisceau::Cle(const TReglageFaisceau& reglage) {
  return CleReglage(reglage);
}

std::vector<TReglageFaisceau> TRechercheFaisceau::Demandes() const {
  const TLire lire = [this](const TReglageFaisceau& reglage) -> const TResultatBoucle* {
    const auto trouve = resultats_.find(Cle(reglage));
    return trouve == resultats_.end() ? nullptr : &trouve->second.second;
  };
  return TParcoursFaisceau(demande_, lire).Manquantes();
}

void TRechercheFaisceau::Recevoir(const TReglageFaisceau& reglage, TResultatBoucle resultat) {
  resultats_.try_emplace(Cle(reglage), reglage, std::move(resultat));
}

std::variant<std::pair<TReglageFaisceau, TMesure>, QString> TRechercheFaisceau::Meilleur() const {
  std::optional<std::pair<TReglageFaisceau, TMesure>> meilleur;
  std::map<QString, int> raisons;
  for (const auto& [cle, entree] : resultats_) {
    const auto& [reglage, resultat] = entree;
    const auto* mesure = std::get_if<TMesure>(&resultat);
    if (mesure && std::isfinite(Valeur(*mesure)) &&
        (!meilleur || Valeur(*mesure) > Valeur(meilleur->second))) {
      meilleur = std::pair{reglage, *mesure};
    } else if (!mesure) {
      ++raisons[std::get<QString>(resultat)];
    }
  }
  if (meilleur) {
    return *meilleur;
  }
  const auto raison =
      std::max_element(raisons.begin(), raisons.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
  return raison == raisons.end() ? QString() : raison->first;
}

}  // namespace Conception
