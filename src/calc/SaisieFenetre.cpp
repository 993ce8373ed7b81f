// The window's side of the calculation core: what it reads from its controls and hands over.

#include <QComboBox>
#include <QLineEdit>

#include "Unit1.h"
#include "calc/FiltresTouches.h"
#include "calc/Formules.h"
#include "calc/Presets.h"

bool TFormDeltaLoop::ValiderEntrees() {
  return ::ValiderEntrees(FEtat, *this, FSeparateurDecimal);
}

void TFormDeltaLoop::CalculerDeltaLoop() {
  ::CalculerDeltaLoop(FEtat, ComboBoxPolarisation->currentIndex());
}

void TFormDeltaLoop::CalculerStub75Ohms() {
  ::CalculerStub75Ohms(FEtat);
}

void TFormDeltaLoop::OnComboBoxBandeChange(QObject* /*Sender*/) {
  if (const auto texte = TexteBandeChoisie(ComboBoxBande->currentIndex(), FSeparateurDecimal)) {
    EditFreq->setText(*texte);
  }
}

void TFormDeltaLoop::OnComboBoxCableChange(QObject* /*Sender*/) {
  if (const auto texte = TexteCableChoisi(ComboBoxCable->currentIndex(), FSeparateurDecimal)) {
    EditVelocite->setText(*texte);
  }
}

void TFormDeltaLoop::OnEditFreqKeyPress(QObject* /*Sender*/, QChar& Key) {
  const TResultatTouche resultat = FiltrerToucheFrequence(Key);
  Key = resultat.caractere;
  if (resultat.calculer) {
    OnBtnCalculerClick(EditFreq);
  }
}

void TFormDeltaLoop::OnEditNumericKeyPress(QObject* /*Sender*/, QChar& Key) {
  Key = FiltrerToucheNumerique(Key).caractere;
}
