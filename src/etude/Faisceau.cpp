#include "etude/Faisceau.h"

#include <algorithm>
#include <cmath>

#include "etude/AnalyseNec.h"

namespace Etude {

namespace {

constexpr double PAS_AZIMUT = 1;
// Front-to-back changes slowly with f: every half per cent is enough to find where it crosses
// 15 dB within a few kHz on 20 m.
constexpr int POINTS_AVANT_ARRIERE = 21;

double Gain(std::span<const Nec::TPointDiagramme> points, double phi) {
  const auto p = std::find_if(points.begin(), points.end(), [phi](const Nec::TPointDiagramme& d) {
    return std::abs(d.phi - phi) < 1e-6;
  });
  return p == points.end() ? NAN : p->gainDbi;
}

// nec2c gives its gains to the hundredth of a dB: so are their differences, without the binary
// noise of a subtraction.
double Centiemes(double db) {
  return std::round(db * 100) / 100;
}

Nec::TFrequences FrequencesAvantArriere(double frequenceMHz) {
  const Nec::TFrequences balayage = FrequencesBalayage(frequenceMHz);
  return {balayage.debutMHz,
          balayage.pasMHz * (Nec::POINTS_BALAYAGE - 1) / (POINTS_AVANT_ARRIERE - 1),
          POINTS_AVANT_ARRIERE};
}

}  // namespace

std::vector<Nec::TCalculNec> CalculsFaisceau(double frequenceMHz, double elevationDeg) {
  const double theta = 90 - elevationDeg;
  const Nec::TGrilleDiagramme azimut{theta, 1, 0, 0, int(360 / PAS_AZIMUT), PAS_AZIMUT};
  const Nec::TGrilleDiagramme avantArriere{theta, 1, 0, PHI_AVANT, 2, PHI_ARRIERE - PHI_AVANT};
  return {{{frequenceMHz, 0, 1}, {azimut}}, {FrequencesAvantArriere(frequenceMHz), {avantArriere}}};
}

std::optional<Ligne::TBande> BandeAuDessus(std::span<const double> frequencesMHz,
                                           std::span<const double> valeurs, double seuil) {
  const size_t milieu = valeurs.size() / 2;
  if (valeurs.empty() || !(valeurs[milieu] >= seuil)) {
    return std::nullopt;
  }
  const auto croisement = [&](size_t dedans, size_t dehors) {
    const double t = (valeurs[dedans] - seuil) / (valeurs[dedans] - valeurs[dehors]);
    return frequencesMHz[dedans] + t * (frequencesMHz[dehors] - frequencesMHz[dedans]);
  };
  Ligne::TBande bande;
  for (size_t i = milieu; i > 0; --i) {
    if (!(valeurs[i - 1] >= seuil)) {
      bande.basMHz = croisement(i, i - 1);
      break;
    }
  }
  for (size_t i = milieu; i + 1 < valeurs.size(); ++i) {
    if (!(valeurs[i + 1] >= seuil)) {
      bande.hautMHz = croisement(i, i + 1);
      break;
    }
  }
  return bande;
}

TFaisceauAnalyse SyntheseFaisceau(double elevationDeg, std::span<const Nec::TPointDiagramme> azimut,
                                  std::span<const Nec::TPointDiagramme> avantArriere,
                                  double frequenceMHz) {
  TFaisceauAnalyse f;
  f.elevationDeg = elevationDeg;
  double arriereMax = -INFINITY;
  for (const Nec::TPointDiagramme& p : azimut) {
    f.coupeAzimut.push_back({p.phi, p.gainDbi});
    if (std::abs(p.phi - PHI_ARRIERE) <= SECTEUR_ARRIERE_DEG / 2 + 1e-6) {
      arriereMax = std::max(arriereMax, p.gainDbi);
    }
  }
  std::sort(f.coupeAzimut.begin(), f.coupeAzimut.end(),
            [](const Nec::TPointCoupe& a, const Nec::TPointCoupe& b) { return a.angle < b.angle; });
  f.gainAvantDbi = Gain(azimut, PHI_AVANT);
  f.avantArriereDb = Centiemes(f.gainAvantDbi - Gain(azimut, PHI_ARRIERE));
  f.arrierePireDb = Centiemes(f.gainAvantDbi - arriereMax);

  const Nec::TFrequences frequences = FrequencesAvantArriere(frequenceMHz);
  std::vector<double> mhz, db;
  for (size_t i = 0; i + 1 < avantArriere.size(); i += 2) {
    const std::span<const Nec::TPointDiagramme> paire = avantArriere.subspan(i, 2);
    const double frequence = frequences.debutMHz + double(i / 2) * frequences.pasMHz;
    f.avantArriere.push_back(
        {frequence, Centiemes(Gain(paire, PHI_AVANT) - Gain(paire, PHI_ARRIERE))});
    mhz.push_back(frequence);
    db.push_back(f.avantArriere.back().avantArriereDb);
  }
  f.bandeAvantArriere = BandeAuDessus(mhz, db, AVANT_ARRIERE_BANDE_DB);
  return f;
}

}  // namespace Etude
