#pragma once

#include <optional>
#include <vector>

#include "etude/Adaptations.h"
#include "forme/Triangle.h"
#include "mesure/ConseilMesure.h"

// The design: the loop the builder cuts and hangs, the match chosen, the feeder to the shack and
// the band it must serve. Every view past the calculator's own fields reads it, so that they all
// speak of the same wire.
namespace Projet {

// Where the length to cut comes from: the loop of the formulas when the solver found no trim, the
// trim, or the analyser's measurement of the loop as built.
enum class TOrigine { Formules, Ajustage, Mesure };

struct TProjet {
  // The loop analysed: F, ground, wire, shape and feed. Its perimeter is the analysis's.
  Nec::TModeleBoucle modele;
  double perimetreM = 0;  // to cut
  TOrigine origine = TOrigine::Formules;
  // The loop to cut around F, as the solver gives it (the trim's last run at F), and where it
  // resonates.
  std::vector<Ligne::TPointZ> balayage;
  std::vector<Ligne::TPointZ> balayageLarge;  // out to F ± 15 %
  Ligne::Complexe zF;
  std::optional<Nec::TResonance> resonance;
  Ligne::TOptionAdaptation adaptation;  // chosen
  std::optional<Ligne::TDescente> descente;
  Etude::TBandeEtudiee bande;

  double FrequenceMHz() const { return modele.frequenceMHz; }
  Forme::TTriangle Triangle() const { return Nec::TriangleModele(modele, perimetreM); }
  // From the loop to the transmitter: the match, then the feeder.
  Ligne::TChaine Chaine() const { return Ligne::ChaineJusquAuPoste(adaptation, descente); }
};

// The design of an analysis with its match worked out, and the cut a measurement advised, if any.
TProjet ProjetDe(const Etude::TResultatAnalyse& resultat, const Etude::TAdaptationAnalyse& a,
                 const std::optional<Mesure::TConseilMesure>& conseil);

}  // namespace Projet
