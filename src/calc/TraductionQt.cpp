#include "calc/TraductionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Noyau {

void TraduireQt() {
  auto* traducteur = new QTranslator(QCoreApplication::instance());
  if (traducteur->load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(traducteur);
  }
}

}  // namespace Noyau
