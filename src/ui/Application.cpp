#include "ui/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

void DeclarerApplication() {
  QGuiApplication::setApplicationName(QStringLiteral("Orvane + Stub 75 Ohms"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orvane.Orvane"));
}

void TraduireQt() {
  auto* traducteur = new QTranslator(QCoreApplication::instance());
  if (traducteur->load(QStringLiteral("qtbase_fr"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(traducteur);
  }
}
