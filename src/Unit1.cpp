#include "Unit1.h"

#include <QFont>

#include "calc/Constantes.h"

TFormDeltaLoop* FormDeltaLoop = nullptr;

TFormDeltaLoop::TFormDeltaLoop(QWidget* parent) : QWidget(parent) { FormCreate(this); }

void TFormDeltaLoop::FormCreate(QObject* /*Sender*/) {
  setWindowTitle(QStringLiteral("Orvane + Stub 75Ω — ") + QLatin1String(NOM_TOOLKIT));
  resize(980, 720);
  setMinimumSize(980, 720);
  FEtat.FCalculValide = false;
}

void TFormDeltaLoop::FormDestroy(QObject* /*Sender*/) {}
