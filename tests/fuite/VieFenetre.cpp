// The window's whole life — created, Calculate, Copy, Export, Clear, destroyed — for the leak
// checker, which reports at exit whatever was allocated and never released.

#include <QApplication>
#include <QTemporaryDir>

#include "AccesFenetre.h"
#include "DialoguesFactices.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QTemporaryDir dossier;
  for (int vie = 0; vie < 3; ++vie) {
    TDialoguesFactices dialogues;
    dialogues.reponseSauvegarde = dossier.filePath(QStringLiteral("rapport.txt"));
    auto* fenetre = new TFormDeltaLoop(&dialogues);
    AccesFenetre a(*fenetre);
    fenetre->show();
    QApplication::processEvents();
    a.BtnCalculer()->click();
    QApplication::processEvents();
    a.BtnCopier()->click();
    a.BtnExporter()->click();
    a.BtnEffacer()->click();
    QApplication::processEvents();
    if (dialogues.messages.size() != 2) {
      return 1;
    }
    delete fenetre;
  }
  return 0;
}
