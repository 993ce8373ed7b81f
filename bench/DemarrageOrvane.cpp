// The program's own start-up, ended as soon as the schematic has been painted once.

#include <QApplication>
#include <QTimer>

#include "AccesFenetre.h"
#include "ui/Application.h"

namespace {

class QuitterApresPeinture : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* evenement) override {
    if (evenement->type() == QEvent::Paint) {
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  DeclarerApplication();
  TFormDeltaLoop fenetre;
  QuitterApresPeinture quitter;
  AccesFenetre(fenetre).PaintBoxAntenne()->installEventFilter(&quitter);
  fenetre.show();
  return QApplication::exec();
}
