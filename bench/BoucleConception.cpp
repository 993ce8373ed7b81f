// While a site search runs, the program must stay responsive: the longest gap between ticks of a
// 1 ms timer from the start of the search to its answer, with the real nec2c, for the 40 m site of
// docs/NEC.md.

#include <algorithm>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "calc/Formules.h"
#include "implantation/ImplantationNec.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  Implantation::TDemandeImplantation demande;
  demande.modele = {7.1,
                    Noyau::EtatCalcule(7.1, 0.66, 2, 0).FPerimetre,
                    2,
                    Nec::TPolarisation::Horizontale,
                    Nec::TSol::Moyen,
                    2.5};
  demande.site = {14, 2.5, 22};
  const auto plage = std::get<Forme::TPlageSite>(Implantation::PlageDemande(demande, u'.'));
  Nec::TLanceurNec2c lanceur;
  Implantation::TImplantationNec recherche(lanceur);
  std::printf("| run | search (s) | longest gap between 1 ms ticks (ms) |\n|---:|---:|---:|\n");
  for (int run = 1; run <= runs; ++run) {
    QElapsedTimer horloge;
    qint64 precedent = 0;
    qint64 ecartMax = 0;
    QTimer tic;
    tic.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tic, &QTimer::timeout, [&] {
      const qint64 maintenant = horloge.nsecsElapsed();
      ecartMax = std::max(ecartMax, maintenant - precedent);
      precedent = maintenant;
    });
    const auto fin = QObject::connect(&recherche, &Implantation::TImplantationNec::Terminee,
                                      [&] { QCoreApplication::exit(0); });
    tic.start(1);
    horloge.start();
    recherche.Lancer(demande, plage);
    QCoreApplication::exec();
    QObject::disconnect(fin);
    std::printf("| %d | %.2f | %.1f |\n", run, horloge.nsecsElapsed() / 1e9, ecartMax / 1e6);
  }
  return 0;
}
