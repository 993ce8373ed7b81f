#include <QClipboard>
#include <QSignalSpy>

#include "FixtureFenetre.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

class Clavier : public FixtureFenetre {
 protected:
  // Typed from an empty input, as the user would after selecting all.
  QString Taper(QLineEdit* saisie, const QString& touches) {
    saisie->setFocus();
    saisie->clear();
    QTest::keyClicks(saisie, touches);
    return saisie->text();
  }

  int MessagesErreur() const {
    int n = 0;
    for (const auto& m : dialogues.messages) {
      n += m.icone == TIconeMessage::Erreur ? 1 : 0;
    }
    return n;
  }
};

TEST_F(Clavier, LesFiltresNeLaissentPasserQueLesNombres) {
  for (QLineEdit* saisie : {a.EditFreq(), a.EditVelocite(), a.EditConducteur()}) {
    EXPECT_EQ(Taper(saisie, u"7,1"_s), u"7.1"_s);
    EXPECT_EQ(Taper(saisie, u"a1 -+e2\t"_s), u"12"_s);
    EXPECT_EQ(Taper(saisie, u"1.2.3"_s), u"1.2.3"_s);
  }
  EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(Clavier, LesTouchesDEditionEtLesRaccourcisRestent) {
  QLineEdit* saisie = a.EditVelocite();
  Taper(saisie, u"0.66"_s);
  QTest::keyClick(saisie, Qt::Key_Backspace);
  EXPECT_EQ(saisie->text(), u"0.6"_s);
  QTest::keyClick(saisie, Qt::Key_Home);
  QTest::keyClick(saisie, Qt::Key_Delete);
  EXPECT_EQ(saisie->text(), u".6"_s);
  QTest::keyClick(saisie, Qt::Key_End);
  QTest::keyClick(saisie, Qt::Key_Left);
  QTest::keyClicks(saisie, u"1"_s);
  EXPECT_EQ(saisie->text(), u".16"_s);
  QTest::keyClick(saisie, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(saisie, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u".16"_s);
  QTest::keyClick(saisie, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(saisie->text(), u".6"_s);
}

TEST_F(Clavier, UnCollerPasseSansFiltre) {
  QGuiApplication::clipboard()->setText(u"abc"_s);
  a.EditVelocite()->setFocus();
  a.EditVelocite()->clear();
  QTest::keyClick(a.EditVelocite(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(a.EditVelocite()->text(), u"abc"_s);

  a.BtnCalculer()->click();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_TRUE(dialogues.messages[0].texte.startsWith(u"Coefficient de vélocité invalide !"_s));
}

// An invalid frequency makes every Calculate visible as one error message.
TEST_F(Clavier, EntreeDansLaFrequenceCalculeUneFoisParFrappe) {
  Taper(a.EditFreq(), u"0"_s);
  QTest::keyClick(a.EditFreq(), Qt::Key_Return);
  EXPECT_EQ(MessagesErreur(), 1);
  EXPECT_EQ(a.EditFreq()->text(), u"0"_s);
  QTest::keyClick(a.EditFreq(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(MessagesErreur(), 2);
}

TEST_F(Clavier, EntreeRelacheeDansLeMemeControleCalcule) {
  a.EditFreq()->setText(u"0"_s);
  const QList<QWidget*> controles = {a.EditVelocite(), a.EditConducteur(), a.ComboBoxBande(),
                                     a.ComboBoxCable(), a.ComboBoxPolarisation()};
  int attendus = 0;
  for (QWidget* controle : controles) {
    controle->setFocus();
    QTest::keyPress(controle, Qt::Key_Return);
    EXPECT_EQ(MessagesErreur(), attendus) << "au relâchement seulement";
    QTest::keyRelease(controle, Qt::Key_Return);
    EXPECT_EQ(MessagesErreur(), ++attendus) << controle->metaObject()->className();
  }
}

TEST_F(Clavier, EntreeRelacheeDansUnChampDeResultatCalcule) {
  a.EditFreq()->setText(u"0"_s);
  QLineEdit* champ = a.EditResLongueurOnde();
  QTest::mouseClick(champ, Qt::LeftButton);
  QTest::keyPress(champ, Qt::Key_Return);
  EXPECT_EQ(MessagesErreur(), 0);
  QTest::keyRelease(champ, Qt::Key_Return);
  EXPECT_EQ(MessagesErreur(), 1);
}

TEST_F(Clavier, EntreeDuPaveNumeriqueCalculeDansChaqueEntree) {
  a.EditFreq()->setText(u"0"_s);
  const QList<QWidget*> controles = {
      a.EditFreq(),      a.EditVelocite(),         a.EditConducteur(),     a.ComboBoxBande(),
      a.ComboBoxCable(), a.ComboBoxPolarisation(), a.EditResLongueurOnde()};
  int attendus = 0;
  for (QWidget* controle : controles) {
    controle->setFocus();
    QTest::keyClick(controle, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(MessagesErreur(), ++attendus)
        << controle->objectName().toStdString() << controle->metaObject()->className();
  }
}

// Held down, Enter repeats as press and release pairs marked auto-repeat, then ends with a real
// release: one calculation per press of the key.
TEST_F(Clavier, UneEntreeMaintenueCalculeUneFois) {
  a.EditFreq()->setText(u"0"_s);
  const QList<QWidget*> controles = {a.EditFreq(), a.EditVelocite(), a.ComboBoxCable(),
                                     a.EditResLongueurOnde()};
  int attendus = 0;
  for (QWidget* controle : controles) {
    controle->setFocus();
    const auto envoyer = [controle](QEvent::Type type, bool repetee) {
      QKeyEvent touche(type, Qt::Key_Return, Qt::NoModifier, u"\r"_s, repetee);
      QApplication::sendEvent(controle, &touche);
    };
    envoyer(QEvent::KeyPress, false);
    for (int repetition = 0; repetition < 3; ++repetition) {
      envoyer(QEvent::KeyRelease, true);
      envoyer(QEvent::KeyPress, true);
    }
    envoyer(QEvent::KeyRelease, false);
    EXPECT_EQ(MessagesErreur(), ++attendus) << controle->metaObject()->className();
  }
}

TEST_F(Clavier, EntreeRelacheeAilleursOuAvecModificateurNeCalculePas) {
  a.EditFreq()->setText(u"0"_s);
  QTest::keyPress(a.EditVelocite(), Qt::Key_Return);
  QTest::keyRelease(a.EditConducteur(), Qt::Key_Return);
  QTest::keyClick(a.EditVelocite(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClick(a.EditVelocite(), Qt::Key_Escape);
  QTest::keyClick(a.ComboBoxCable(), Qt::Key_Escape);
  EXPECT_EQ(MessagesErreur(), 0);
}

TEST_F(Clavier, EntreeSurUnBoutonLePresse) {
  a.BtnCalculer()->setFocus();
  QTest::keyClick(a.BtnCalculer(), Qt::Key_Return);
  EXPECT_TRUE(a.Etat().FCalculValide);
  EXPECT_FALSE(a.EditResLongueurOnde()->text().isEmpty());

  a.BtnEffacer()->setFocus();
  QTest::keyClick(a.BtnEffacer(), Qt::Key_Return);
  EXPECT_FALSE(a.Etat().FCalculValide);
  EXPECT_TRUE(a.EditResLongueurOnde()->text().isEmpty());
  EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(Clavier, TabulationDansLOrdreDesControles) {
  const QList<QWidget*> ordre = {a.ComboBoxBande(),
                                 a.EditFreq(),
                                 a.EditVelocite(),
                                 a.ComboBoxCable(),
                                 a.ComboBoxPolarisation(),
                                 a.EditConducteur(),
                                 a.BtnCalculer(),
                                 a.BtnEffacer(),
                                 a.BtnCopier(),
                                 a.BtnExporter(),
                                 a.BtnQuitter(),
                                 a.BtnAnalyseDetaillee()};
  a.ComboBoxBande()->setFocus();
  for (int tour = 0; tour < 2; ++tour) {
    for (QWidget* attendu : ordre) {
      EXPECT_EQ(QApplication::focusWidget(), attendu) << attendu->metaObject()->className();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }
  for (auto it = ordre.rbegin(); it != ordre.rend(); ++it) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), *it);
  }
}

TEST_F(Clavier, UnChampDeResultatSeSelectionneSansSeModifier) {
  a.BtnCalculer()->click();
  QLineEdit* champ = a.EditResLongueurOnde();
  EXPECT_EQ(champ->focusPolicy(), Qt::ClickFocus);
  QTest::mouseClick(champ, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), champ);
  QTest::keyClicks(champ, u"99"_s);
  EXPECT_EQ(champ->text(), u"21.149 m"_s);
  QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(champ, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"21.149 m"_s);
}

TEST_F(Clavier, LesPresetsEcriventLEntreeSansToucherAuxResultats) {
  a.BtnCalculer()->click();
  const QStringList avant = TextesResultats();

  a.ComboBoxBande()->setFocus();
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(a.ComboBoxBande(), Qt::Key_Down);
    if (i == 5) {
      EXPECT_EQ(a.EditFreq()->text(), u"14.175"_s);
    }
  }
  EXPECT_EQ(a.ComboBoxBande()->currentIndex(), 12);
  EXPECT_EQ(a.EditFreq()->text(), u"145.000"_s);

  a.ComboBoxCable()->setFocus();
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(a.ComboBoxCable(), Qt::Key_Down);
  }
  EXPECT_EQ(a.EditVelocite()->text(), u"0.82"_s);
  a.EditVelocite()->setText(u"0.7"_s);
  QTest::keyClick(a.ComboBoxCable(), Qt::Key_Down);
  EXPECT_EQ(a.ComboBoxCable()->currentText(), u"Personnalisé"_s);
  EXPECT_EQ(a.EditVelocite()->text(), u"0.7"_s);

  QTest::keyClick(a.ComboBoxBande(), Qt::Key_Home);
  EXPECT_EQ(a.ComboBoxBande()->currentIndex(), 0);
  EXPECT_EQ(a.EditFreq()->text(), u"145.000"_s);

  EXPECT_EQ(TextesResultats(), avant);
}

}  // namespace
