#include <algorithm>
#include <string_view>

#include <QApplication>

#include "Unit1.h"
#include "calc/TraductionQt.h"
#include "commande/LigneCommande.h"
#include "ui/Application.h"

int main(int argc, char* argv[]) {
  // With arguments Orvane answers on its standard output and needs no display; the field sheet
  // is drawn with fonts, off any screen.
  if (argc > 1) {
    const bool fiche = std::any_of(argv + 1, argv + argc, [](const char* argument) {
      return std::string_view(argument).starts_with("--fiche");
    });
    if (!fiche) {
      QCoreApplication application(argc, argv);
      Noyau::TraduireQt();
      return ExecuterLigneCommande(QCoreApplication::arguments());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Noyau::TraduireQt();
    return ExecuterLigneCommande(QApplication::arguments());
  }
  QApplication application(argc, argv);
  DeclarerApplication();
  FermerAuxSignauxDeFin();
  Noyau::TraduireQt();
  TFormDeltaLoop fenetre;
  fenetre.show();
  return QApplication::exec();
}
