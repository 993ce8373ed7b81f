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
#include "LanceurFactice.h"
#include "analyse/FenetreAnalyse.h"
#include "verification/Reglages.h"

// Every wait of the window tests waits for a condition; this bound only turns a hang into a
// failure, and is far above what a loaded machine needs.
inline constexpr int ATTENTE_MAX_MS = 60000;

// The analysis window linked in, as its module gives it to the program.
inline QWidget* FabriqueAnalyseLiee(ISourceAnalyse& source, IServiceDialogues* dialogues, QChar ds,
                                    QWidget* parent) {
  return new TFenetreAnalyse(source, dialogues, ds, parent);
}

// A shown, active window whose dialogs are answered by a fake, and whose NEC-2 check waits for
// the test to answer for nec2c.
class FixtureFenetre : public testing::Test {
 protected:
  void SetUp() override {
    fenetre.show();
    fenetre.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre, ATTENTE_MAX_MS));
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

  // Each test starts from the default setup, whatever the one before chose.
  struct TReglagesEffaces {
    TReglagesEffaces() { OuvrirReglages()->clear(); }
  } reglagesEffaces;
  TDialoguesFactices dialogues;
  TLanceurFactice nec;
  TFormDeltaLoop fenetre{&dialogues, &nec, &FabriqueAnalyseLiee};
  AccesFenetre a{fenetre};
};
