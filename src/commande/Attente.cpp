#include "commande/Attente.h"

namespace Commande {

std::variant<Nec::TResultatAnalyse, Nec::TErreurNec> AttendreAnalyse(
    Nec::TLanceurNec& lanceur, const Nec::TModeleBoucle& modele) {
  Nec::TAnalyseNec analyse(lanceur);
  return Attendre(analyse, &Nec::TAnalyseNec::Terminee, &Nec::TAnalyseNec::Echouee,
                  [&] { analyse.Lancer(modele); });
}

}  // namespace Commande
