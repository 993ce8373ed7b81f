#pragma once

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

inline void PrintTo(const QColor& c, std::ostream* os) {
  *os << c.name().toStdString();
}

#include "AccesFenetre.h"
#include "DialoguesFactices.h"

// A shown, active window whose dialogs are answered by a fake.
class FixtureFenetre : public testing::Test {
 protected:
  void SetUp() override {
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
  }

  void Calculer(const QString& frequence = QStringLiteral("14.175"), int polarisation = 0) {
    a.EditFreq()->setText(frequence);
    a.ComboBoxPolarisation()->setCurrentIndex(polarisation);
    a.BtnCalculer()->click();
  }

  QStringList TextesResultats() const {
    QStringList textes;
    for (const QLineEdit* champ : a.ChampsResultats()) {
      textes << champ->text();
    }
    return textes;
  }

  TDialoguesFactices dialogues;
  TFormDeltaLoop fenetre{&dialogues};
  AccesFenetre a{fenetre};
};
