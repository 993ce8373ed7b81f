#include "etude/SyntheseAnalyse.h"

#include <algorithm>

#include "nec/FilsBoucle.h"

namespace Etude {

TResultatAnalyse SyntheseAnalyse(const Nec::TModeleBoucle& modele, int segmentsParCote,
                                 const TMesuresNec& mesures) {
  TResultatAnalyse r;
  r.modele = modele;
  r.segmentsParCote = segmentsParCote;
  r.segments = Nec::NombreSegments(Nec::FilsStructure(modele, segmentsParCote));
  r.balayageComplet = mesures.balayageComplet;
  const double f0 = modele.frequenceMHz;
  std::vector<double> frequences, tos;
  for (const Nec::TPointImpedance& p : mesures.balayage) {
    const auto zStub = Ligne::ZATraversLigne(p.z, Ligne::Z_LIGNE_STUB, p.frequenceMHz, f0);
    r.balayage.push_back({p.frequenceMHz, p.z, zStub, Ligne::TOS(zStub), Ligne::TOS(p.z)});
    frequences.push_back(p.frequenceMHz);
    tos.push_back(r.balayage.back().tos);
  }
  r.auCentre = r.balayage[r.balayage.size() / 2];
  for (const Nec::TPointImpedance& p : mesures.balayageLarge) {
    if (p.frequenceMHz < mesures.balayage.front().frequenceMHz) {
      r.balayageLarge.push_back(p);
    }
  }
  r.balayageLarge.insert(r.balayageLarge.end(), mesures.balayage.begin(), mesures.balayage.end());
  for (const Nec::TPointImpedance& p : mesures.balayageLarge) {
    if (p.frequenceMHz > mesures.balayage.back().frequenceMHz) {
      r.balayageLarge.push_back(p);
    }
  }
  r.resonance = Nec::Resonance(mesures.balayage, f0);
  r.bandeTos2 = Ligne::BandeSousSeuil(frequences, tos, 2);

  const TSyntheseDiagramme d =
      SyntheseDiagramme(modele, mesures.grilles, mesures.horizontale, mesures.verticale);
  r.gainMaxDbi = d.maximum.gainDbi;
  r.gainVerticalDbi = d.maximum.gainVerticalDbi;
  r.gainHorizontalDbi = d.maximum.gainHorizontalDbi;
  r.thetaMax = d.maximum.theta;
  r.phiMax = d.maximum.phi;
  r.coupeHorizontale = d.coupeHorizontale;
  r.coupeVerticale = d.coupeVerticale;
  r.ouvertureH = d.ouvertureH;
  r.ouvertureV = d.ouvertureV;
  r.ajustage = mesures.ajustage;
  if (mesures.visee) {
    r.gainViseeDbi = mesures.visee->gainDbi;
    for (const Nec::TPointDiagramme& p : mesures.travers) {
      r.coupeTravers.push_back({90 - p.theta, p.gainDbi});
    }
    std::sort(
        r.coupeTravers.begin(), r.coupeTravers.end(),
        [](const Nec::TPointCoupe& a, const Nec::TPointCoupe& b) { return a.angle < b.angle; });
  }
  if (mesures.elevationFaisceau) {
    r.faisceau =
        SyntheseFaisceau(*mesures.elevationFaisceau, mesures.azimut, mesures.avantArriere, f0);
  }
  return r;
}

}  // namespace Etude
