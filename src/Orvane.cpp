#include <QApplication>

#include "Unit1.h"
#include "ui/Application.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  DeclarerApplication();
  TFormDeltaLoop fenetre;
  fenetre.show();
  return QApplication::exec();
}
