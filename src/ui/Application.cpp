#include "ui/Application.h"

#include <QGuiApplication>

void DeclarerApplication() {
  QGuiApplication::setApplicationName(QStringLiteral("Orvane + Stub 75 Ohms"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orvane.Orvane"));
}
