#include "nec/OrdonnanceurNec.h"

#include <QThread>
#include <QTimer>

namespace Nec {

TOrdonnanceurNec::TOrdonnanceurNec(TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FLanceur(lanceur), FParallelisme(std::max(1, QThread::idealThreadCount())) {
  connect(&FLanceur, &TLanceurNec::Termine, this, &TOrdonnanceurNec::Recevoir);
}

void TOrdonnanceurNec::Executer(const QString& deck, TSuite suite) {
  FAttente.push_back({FLanceur.NouveauNumero(), {deck, std::move(suite)}});
  Demarrer();
}

void TOrdonnanceurNec::Refuser(const TErreurNec& erreur) {
  const int generation = FGeneration;
  QTimer::singleShot(0, this, [this, generation, erreur] {
    if (generation == FGeneration) {
      Echouer(erreur);
    }
  });
}

void TOrdonnanceurNec::Annuler() {
  for (const auto& [numero, suite] : FEnVol) {
    FLanceur.Annuler(numero);
  }
  FAttente.clear();
  FEnVol.clear();
  // A new generation even where no run was numbered: a refusal waiting in the event loop is
  // dropped too.
  FGeneration = FLanceur.NouveauNumero();
}

void TOrdonnanceurNec::Demarrer() {
  while (!FAttente.empty() && int(FEnVol.size()) < FParallelisme) {
    auto [numero, travail] = std::move(FAttente.front());
    FAttente.pop_front();
    FEnVol[numero] = std::move(travail.suite);
    FLanceur.Lancer(numero, travail.deck);
  }
}

void TOrdonnanceurNec::Recevoir(int numero, const TResultatRun& resultat) {
  const auto it = FEnVol.find(numero);
  if (numero < FGeneration || it == FEnVol.end()) {
    return;
  }
  const TSuite suite = std::move(it->second);
  FEnVol.erase(it);
  if (const auto* erreur = std::get_if<TErreurNec>(&resultat)) {
    Echouer(*erreur);
    return;
  }
  const int generation = FGeneration;
  suite(std::get<TSortieNec>(resultat));
  if (generation == FGeneration) {
    Demarrer();
  }
}

void TOrdonnanceurNec::Echouer(const TErreurNec& erreur) {
  Annuler();
  emit Echoue(erreur);
}

}  // namespace Nec
