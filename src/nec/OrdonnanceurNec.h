#pragma once

#include <deque>
#include <functional>
#include <map>
#include <tuple>

#include <QObject>

#include "nec/ExecuteurNec.h"

namespace Nec {

// Runs decks through a launcher, as many at once as asked, and hands each output to the step
// that asked for it, once its impedances are a passive loop's. One failure ends the whole work,
// an answer no loop gives included, unless the step takes those itself; cancelling drops every
// run and every answer still on its way, a refusal waiting in the event loop included.
class TOrdonnanceurNec : public QObject {
  Q_OBJECT

 public:
  using TSuite = std::function<void(const TSortieNec&)>;
  using TSuiteNonFiable = std::function<void(const QString& raison)>;

  explicit TOrdonnanceurNec(TLanceurNec& lanceur, QObject* parent = nullptr);

  void Executer(const QString& deck, TSuite suite, TSuiteNonFiable nonFiable = {});
  // Fails the work from the event loop, as a run would.
  void Refuser(const TErreurNec& erreur);
  void Annuler();

  bool Occupe() const { return !FAttente.empty() || !FEnVol.empty(); }
  void DefinirParallelisme(int runs) { FParallelisme = std::max(1, runs); }

 signals:
  void Echoue(const Nec::TErreurNec& erreur);

 private:
  struct TSuites {
    TSuite suite;
    TSuiteNonFiable nonFiable;
  };
  void Demarrer();
  void Recevoir(int numero, const TResultatRun& resultat);
  void Echouer(const TErreurNec& erreur);

  TLanceurNec& FLanceur;
  int FParallelisme;
  int FGeneration = 0;  // runs numbered below it belong to cancelled work
  std::deque<std::tuple<int, QString, TSuites>> FAttente;
  std::map<int, TSuites> FEnVol;
};

}  // namespace Nec
