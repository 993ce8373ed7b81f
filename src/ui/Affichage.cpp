// Calculate and Clear: the results written into their fields, or taken away again.

#include <QComboBox>
#include <QLineEdit>

#include "Unit1.h"
#include "ui/CouleurQt.h"
#include "ui/TextesResultats.h"

using namespace Qt::StringLiterals;

void TFormDeltaLoop::OnBtnCalculerClick(QObject* /*Sender*/) {
  if (!ValiderEntrees()) {
    return;
  }
  CalculerDeltaLoop();
  CalculerStub75Ohms();
  AfficherResultats();
}

std::array<QLineEdit*, NB_RESULTATS> TFormDeltaLoop::ChampsResultats() const {
  return {
      EditResLongueurOnde, EditResPerimetre,        EditResCoteTriangle,     EditResHauteur,
      EditResBase,         EditResImpedance,        EditResStubType,         EditResStubImpedance,
      EditResStubVelocite, EditResStubLongueurElec, EditResStubLongueurPhys, EditResStubSWR,
      EditResGain,         EditResAngleOuverture,   EditResBandePassante,    EditResLongueurFil,
      EditResSurface};
}

void TFormDeltaLoop::AfficherResultats() {
  const auto textes = TextesResultats(FEtat, FSeparateurDecimal);
  const auto champs = ChampsResultats();
  for (size_t i = 0; i < champs.size(); ++i) {
    if (champs[i] == EditResStubSWR) {
      DefinirCouleur(EditResStubSWR, {QPalette::Text}, CouleurSWR(FEtat.FSWRResiduel));
    }
    champs[i]->setText(textes[i]);
    // A text wider than its field shows its beginning, not its end.
    champs[i]->setCursorPosition(0);
  }
  DefinirPanneauStatut(0, TexteResumeCalcul(FEtat, FSeparateurDecimal));
  DefinirPanneauStatut(2, u" ✓ Calcul OK"_s);
  FEtat.FCalculValide = true;
  PaintBoxAntenne->update();
}

void TFormDeltaLoop::EffacerResultats() {
  for (QLineEdit* champ : ChampsResultats()) {
    champ->clear();
  }
}

void TFormDeltaLoop::OnBtnEffacerClick(QObject* /*Sender*/) {
  EditFreq->setText(u"14.175"_s);
  EditVelocite->setText(u"0.66"_s);
  EditConducteur->setText(u"2.0"_s);
  // Selecting by code emits no `activated`: the presets stay silent.
  ComboBoxBande->setCurrentIndex(0);
  ComboBoxCable->setCurrentIndex(0);
  ComboBoxPolarisation->setCurrentIndex(0);
  EffacerResultats();
  FEtat.FCalculValide = false;
  PaintBoxAntenne->update();
  DefinirPanneauStatut(0, TexteStatutEffacer());
  DefinirPanneauStatut(2, u" En attente…"_s);
  EditFreq->setFocus();
}
