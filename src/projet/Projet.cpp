#include "projet/Projet.h"

namespace Projet {

TProjet ProjetDe(const Etude::TResultatAnalyse& r, const Etude::TAdaptationAnalyse& a,
                 const std::optional<Mesure::TConseilMesure>& conseil) {
  TProjet p;
  p.modele = r.modele;
  p.perimetreM = a.perimetreM;
  p.origine = r.ajustage ? TOrigine::Ajustage : TOrigine::Formules;
  if (conseil) {
    p.perimetreM = conseil->perimetreConseilleM;
    p.origine = TOrigine::Mesure;
  }
  p.balayage = Etude::BalayageBoucleCoupee(r);
  p.balayageLarge = Etude::BalayageLargeBoucleCoupee(r);
  p.zF = a.zF;
  std::vector<Nec::TPointImpedance> impedances;
  for (const Ligne::TPointZ& z : p.balayage) {
    impedances.push_back({z.frequenceMHz, z.z});
  }
  p.resonance = Nec::Resonance(impedances, r.modele.frequenceMHz);
  p.adaptation = a.Choisie();
  p.descente = a.descente;
  p.bande = a.bande;
  return p;
}

}  // namespace Projet
