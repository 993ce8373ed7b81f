#pragma once

#include <optional>

#include <QString>

#include "calc/Etat.h"
#include "nec/AnalyseNec.h"

// Where the check of the last calculation stands.
enum class TPhaseVerification { Attente, EnCours, Resultat, Echec };

struct TEtatVerification {
  TPhaseVerification phase = TPhaseVerification::Attente;
  // The calculation checked, as the window showed it.
  std::optional<Noyau::TEtatCalcul> calcul;
  Nec::TPolarisation polarisation = Nec::TPolarisation::Horizontale;
  QString cable;
  Nec::TSol sol = Nec::TSol::Libre;
  double hauteurM = Nec::HAUTEUR_PAR_DEFAUT;
  std::optional<Nec::TResultatAnalyse> resultat;
  std::optional<Nec::TErreurNec> erreur;
};
