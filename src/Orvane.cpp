#include <QApplication>

#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Orvane + Stub 75 Ohms"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orvane.Orvane"));
  TFormDeltaLoop fenetre;
  FormDeltaLoop = &fenetre;
  fenetre.show();
  return QApplication::exec();
}
