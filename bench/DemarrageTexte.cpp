// The floor of a Qt program that shows text: the empty 980 × 720 widget with one label in the
// window's face and size, painted once, then quit.

#include <QApplication>
#include <QLabel>
#include <QTimer>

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
  QFont police(QStringLiteral("Open Sans"));
  police.setPointSize(9);
  fenetre.setFont(police);
  QLabel texte(QStringLiteral("Fréquence :"), &fenetre);
  texte.move(20, 20);
  fenetre.show();
  return QApplication::exec();
}
