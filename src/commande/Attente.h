#pragma once

#include <functional>
#include <variant>

#include <QEventLoop>
#include <QObject>

#include "etude/AnalyseNec.h"

// The command line waits for the solver in an event loop of its own.
namespace Commande {

// The one answer of a chain of runs, its result or its error, waited for in an event loop of its
// own: `lancer` starts it.
template <class TCalcul, class TResultat>
std::variant<TResultat, Nec::TErreurNec> Attendre(TCalcul& calcul,
                                                  void (TCalcul::*termine)(const TResultat&),
                                                  void (TCalcul::*echoue)(const Nec::TErreurNec&),
                                                  const std::function<void()>& lancer) {
  std::variant<TResultat, Nec::TErreurNec> reponse =
      Nec::TErreurNec{Nec::TErreurNec::Echec, {}, {}};
  QEventLoop boucle;
  QObject::connect(&calcul, termine, [&](const TResultat& r) {
    reponse = r;
    boucle.quit();
  });
  QObject::connect(&calcul, echoue, [&](const Nec::TErreurNec& erreur) {
    reponse = erreur;
    boucle.quit();
  });
  lancer();
  boucle.exec();
  return reponse;
}

std::variant<Etude::TResultatAnalyse, Nec::TErreurNec> AttendreAnalyse(
    Nec::TLanceurNec& lanceur, const Nec::TModeleBoucle& modele);

}  // namespace Commande
