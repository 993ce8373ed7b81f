#include "verification/ModuleAnalyse.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

using namespace Qt::StringLiterals;

QFunctionPointer ResoudreModuleAnalyse(const char* nom) {
  const QString dossier = QCoreApplication::applicationDirPath();
  for (const QString& chemin :
       {dossier + u"/orvane_analyse"_s,
        QDir::cleanPath(dossier + u"/" ORVANE_MODULES_RELATIF u"/orvane_analyse"_s)}) {
    if (const QFunctionPointer fonction = QLibrary::resolve(chemin, nom)) {
      return fonction;
    }
  }
  return nullptr;
}
