#pragma once

#include <optional>

#include <QString>

#include "calc/Etat.h"
#include "nec/AnalyseNec.h"

// What a builder sets once for their garden: the ground, the height, the wire.
struct TReglageAnalyse {
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteurM = Nec::HAUTEUR_PAR_DEFAUT;
  Nec::TFil fil;
  bool operator==(const TReglageAnalyse&) const = default;
};

// Where the check of the last calculation stands.
enum class TPhaseVerification { Attente, EnCours, Resultat, Echec };

struct TEtatVerification {
  TPhaseVerification phase = TPhaseVerification::Attente;
  // The calculation checked, as the window showed it.
  std::optional<Noyau::TEtatCalcul> calcul;
  Nec::TPolarisation polarisation = Nec::TPolarisation::Horizontale;
  QString cable;
  TReglageAnalyse reglage;
  std::optional<Nec::TResultatAnalyse> resultat;
  std::optional<Nec::TErreurNec> erreur;
};
