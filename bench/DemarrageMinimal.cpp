// The floor Qt itself sets: one empty 980 × 720 widget, shown, painted once, then quit. Built
// with ORVANE_AVEC_TEXTE, the floor of a program that shows text: the same with one label in
// the window's face and size.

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
#ifdef ORVANE_AVEC_TEXTE
  QFont police(QStringLiteral("Open Sans"));
  police.setPointSize(9);
  fenetre.setFont(police);
  QLabel texte(QStringLiteral("Fréquence :"), &fenetre);
  texte.move(20, 20);
#endif
  fenetre.show();
  return QApplication::exec();
}
