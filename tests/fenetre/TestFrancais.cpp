// Run with LC_ALL=fr_FR.UTF-8: the window reads a comma as the regional decimal separator.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>

#include "calc/TraductionQt.h"

#include "FixtureFenetre.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

class Francais : public FixtureFenetre {};

TEST_F(Francais, LesResultatsPortentDesVirgules) {
  ASSERT_EQ(QLocale::system().decimalPoint(), u","_s) << "lancer sous LC_ALL=fr_FR.UTF-8";
  a.EditFreq()->setText(u"14.175"_s);
  a.BtnCalculer()->click();
  ASSERT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(TextesResultats(), (QStringList{
                                   u"21,149 m"_s,
                                   u"22,038 m"_s,
                                   u"7,346 m"_s,
                                   u"6,362 m"_s,
                                   u"7,346 m"_s,
                                   u"120,0 Ω"_s,
                                   u"λ/4 Transfo (Q-Match)"_s,
                                   u"75 Ω coaxial"_s,
                                   u"0,660  (66,0 %)"_s,
                                   u"5,287 m"_s,
                                   u"3,490 m"_s,
                                   u"1,07 : 1  (Z=46,9Ω)"_s,
                                   u"2,1 dBd  /  4,2 dBi"_s,
                                   u"≈ 70° — 80° (bidirectionnel)"_s,
                                   u"≈ 1417,5 kHz  (SWR < 2:1)"_s,
                                   u"22,038 m  (Ø2,0mm)"_s,
                                   u"23,37 m²"_s,
                               }));
  EXPECT_EQ(a.Statut(0), u" F=14,175 MHz | λ=21,15 m | Z_idéal=77,5Ω | SWR=1,07:1"_s);
}

TEST_F(Francais, LesPresetsEcriventUneVirguleEtEffacerRemetDesPoints) {
  a.ComboBoxBande()->setFocus();
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(a.ComboBoxBande(), Qt::Key_Down);
  }
  EXPECT_EQ(a.EditFreq()->text(), u"14,175"_s);
  a.ComboBoxCable()->setFocus();
  QTest::keyClick(a.ComboBoxCable(), Qt::Key_Down);
  EXPECT_EQ(a.EditVelocite()->text(), u"0,66"_s);

  // Typed comma, preset comma and a full stop are all read.
  a.EditConducteur()->setFocus();
  a.EditConducteur()->clear();
  QTest::keyClicks(a.EditConducteur(), u"1,5"_s);
  a.BtnCalculer()->click();
  ASSERT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(a.Etat().FFrequence, 14.175);
  EXPECT_EQ(a.Etat().FDiametreFil, 1.5);

  a.BtnEffacer()->click();
  EXPECT_EQ(a.EditFreq()->text(), u"14.175"_s);
  EXPECT_EQ(a.EditVelocite()->text(), u"0.66"_s);
  EXPECT_EQ(a.EditConducteur()->text(), u"2.0"_s);
}

// Qt's own dialogs speak French too, where no desktop portal brings a native one.
TEST_F(Francais, LesDialoguesDeQtParlentFrancais) {
  Noyau::TraduireQt();
  QFileDialog dialogue;
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  const auto* boutons = dialogue.findChild<QDialogButtonBox*>();
  ASSERT_NE(boutons, nullptr);
  EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text(), u"Annuler"_s);
  EXPECT_EQ(boutons->button(QDialogButtonBox::Save)->text(), u"&Enregistrer"_s);
}

}  // namespace
