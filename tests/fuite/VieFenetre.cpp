// The window's whole life — created, Calculate, the NEC-2 check answered, the analysis window
// opened and updated, Copy, Export, Clear, destroyed — for the leak checker, which reports at exit
// whatever was allocated and never released.

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "AccesFenetre.h"
#include "DialoguesFactices.h"
#include "LanceurFactice.h"
#include "analyse/FenetreAnalyse.h"

namespace {

QWidget* FabriqueAnalyse(ISourceAnalyse& source, IServiceDialogues* dialogues, QChar ds,
                         QWidget* parent) {
  return new TFenetreAnalyse(source, dialogues, ds, parent);
}

}  // namespace

int main(int argc, char* argv[]) {
  QTemporaryDir dossier;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.filePath(QStringLiteral("configuration"))));
  QApplication application(argc, argv);
  for (int vie = 0; vie < 3; ++vie) {
    TDialoguesFactices dialogues;
    TLanceurFactice nec;
    dialogues.reponseSauvegarde = dossier.filePath(QStringLiteral("rapport.txt"));
    auto* fenetre = new TFormDeltaLoop(&dialogues, &nec, &FabriqueAnalyse);
    AccesFenetre a(*fenetre);
    fenetre->show();
    QApplication::processEvents();
    a.BtnCalculer()->click();
    nec.RepondreTout();
    a.BtnAnalyseDetaillee()->click();
    QApplication::processEvents();
    a.EditFreq()->setText(QStringLiteral("7.1"));
    const size_t avant = nec.demandes.size();
    a.BtnCalculer()->click();
    nec.RepondreTout(avant);
    QApplication::processEvents();
    a.BtnCopier()->click();
    a.BtnExporter()->click();
    a.BtnEffacer()->click();
    QApplication::processEvents();
    if (dialogues.messages.size() != 2 || !a.FenetreAnalyse()) {
      return 1;
    }
    delete fenetre;
  }
  return 0;
}
