#include "commande/Attente.h"

namespace Commande {

std::variant<Etude::TResultatAnalyse, Nec::TErreurNec> AttendreAnalyse(
    Nec::TLanceurNec& lanceur, const Nec::TModeleBoucle& modele) {
  Etude::TAnalyseNec analyse(lanceur);
  return Attendre(analyse, &Etude::TAnalyseNec::Terminee, &Etude::TAnalyseNec::Echouee,
                  [&] { analyse.Lancer(modele); });
}

}  // namespace Commande
