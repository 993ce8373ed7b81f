#include <QCoreApplication>

#include "commande/Commandes.h"
#include "commande/Sorties.h"
#include "etude/AnalyseNec.h"
#include "etude/TexteAnalyse.h"
#include "nec/DeckNec.h"
#include "nec/ExecuteurNec.h"

using namespace Qt::StringLiterals;

namespace Commande {

int Deck(const Nec::TModeleBoucle& modele) {
  const Nec::TSegmentation segmentation = Nec::Segmenter(modele);
  if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
    return Refuser(refus->message);
  }
  Ecrire(stdout, Nec::EcrireDeck(modele, std::get<int>(segmentation), Etude::CalculsAnalyse(modele))
                     .toLatin1());
  return 0;
}

// Waits for the analysis in the event loop and prints it.
int Analyser(const Nec::TModeleBoucle& modele, bool json, QChar ds) {
  Nec::TLanceurNec2c lanceur;
  Etude::TAnalyseNec analyse(lanceur);
  int statut = 0;
  QObject::connect(&analyse, &Etude::TAnalyseNec::Terminee, [&](const Etude::TResultatAnalyse& r) {
    Ecrire(stdout, json ? Etude::JsonAnalyse(r) : Etude::TexteAnalyse(r, ds).toUtf8());
    QCoreApplication::exit(0);
  });
  QObject::connect(&analyse, &Etude::TAnalyseNec::Echouee, [&](const Nec::TErreurNec& erreur) {
    statut = RefuserErreur(erreur);
    QCoreApplication::exit(statut);
  });
  analyse.Lancer(modele);
  QCoreApplication::exec();
  return statut;
}

}  // namespace Commande
