#pragma once

#include <QWidget>

#include "calc/Etat.h"

class TFormDeltaLoop : public QWidget {
  Q_OBJECT

 public:
  explicit TFormDeltaLoop(QWidget* parent = nullptr);

  void FormCreate(QObject* Sender);
  void FormDestroy(QObject* Sender);

 private:
  TEtatCalcul FEtat;
};

extern TFormDeltaLoop* FormDeltaLoop;
