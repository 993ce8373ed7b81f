// The floor Qt itself sets: one empty 980 × 720 widget, shown, painted once, then quit.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class Vide : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Vide fenetre;
  fenetre.resize(980, 720);
  fenetre.show();
  return QApplication::exec();
}
