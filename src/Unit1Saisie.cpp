// The window's side of the calculation core: what it reads from its controls and hands over.

#include <QComboBox>
#include <QLineEdit>

#include "Unit1.h"
#include "calc/FiltresTouches.h"
#include "calc/Formules.h"
#include "calc/Presets.h"

using namespace Noyau;

bool TFormDeltaLoop::ValiderEntrees() {
  const TVerdict verdict = Noyau::ValiderEntrees(
      {EditFreq->text(), EditVelocite->text(), EditConducteur->text()}, FSeparateurDecimal);
  if (const auto* refus = std::get_if<TRefus>(&verdict)) {
    FDialogues->Message(TIconeMessage::Erreur, refus->titre, refus->texte);
    EditDe(refus->focus)->setFocus();
    return false;
  }
  RetenirEntrees(FEtat, std::get<TEntreesLues>(verdict));
  return true;
}

void TFormDeltaLoop::CalculerDeltaLoop() {
  Noyau::CalculerDeltaLoop(FEtat, ComboBoxPolarisation->currentIndex());
}

void TFormDeltaLoop::CalculerStub75Ohms() {
  Noyau::CalculerStub75Ohms(FEtat);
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
