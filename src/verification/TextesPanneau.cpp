#include "verification/TextesPanneau.h"

#include <cmath>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

TTextesPanneau TextesPanneau(const TEtatVerification& etat, QChar ds) {
  const Noyau::TFormateur f{ds};
  TTextesPanneau t;
  t.sol = Nec::DescriptionSol(etat.sol).nom.toString();
  if (etat.sol != Nec::TSol::Libre) {
    t.sol += u", "_s + f(etat.hauteurM, 1) + u" m"_s;
  }
  switch (etat.phase) {
    case TPhaseVerification::Attente:
      t.etat = u"En attente d'un calcul"_s;
      break;
    case TPhaseVerification::EnCours:
      t.etat = u"Analyse NEC-2 en cours…"_s;
      break;
    case TPhaseVerification::Echec:
      t.etat = etat.erreur->resume;
      t.detail = etat.erreur->message;
      break;
    case TPhaseVerification::Resultat: {
      const Nec::TResultatAnalyse& r = *etat.resultat;
      const double f0 = r.modele.frequenceMHz;
      if (r.resonance) {
        const double ecart = (r.resonance->frequenceMHz / f0 - 1) * 100;
        t.resonance = f(r.resonance->frequenceMHz, 3) + u" MHz ("_s +
                      (ecart >= 0 ? u"+"_s : u"−"_s) + f(std::abs(ecart), 2) + u" %)"_s;
      } else {
        t.resonance = u"hors de F ± 5 %"_s;
      }
      t.tos = std::isfinite(r.auCentre.tos) ? f(r.auCentre.tos, 2) + u" : 1"_s : u"∞"_s;
      t.perimetre = r.ajustage ? f(r.ajustage->perimetreM, 3) + u" m"_s : u"non trouvé"_s;
      t.etat = u"✓ Analyse NEC-2 terminée (F6 : détails)"_s;
      break;
    }
  }
  return t;
}
