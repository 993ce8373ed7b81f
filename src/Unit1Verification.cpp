// The NEC-2 check of the last calculation: the panel under the buttons, and the analysis window.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "Unit1.h"
#include "ui/ChampTexte.h"
#include "verification/ModuleAnalyse.h"
#include "verification/TextesPanneau.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;

void TFormDeltaLoop::AfficherVerification() {
  const TTextesPanneau t = TextesPanneau(FVerification->Etat(), FSeparateurDecimal);
  // A setup or a match too long for its field ends in « … »; the whole of it is in the tooltip.
  for (const auto& [champ, texte] :
       {std::pair{EditNecSol, t.sol}, {EditNecAdaptation, t.adaptation}}) {
    champ->setText(champ->fontMetrics().elidedText(texte, Qt::ElideRight, PlaceTexte(*champ)));
    champ->setToolTip(texte);
  }
  EditNecSWR->setText(t.tos);
  EditNecPerimetre->setText(t.perimetre);
  for (QLineEdit* champ : {EditNecSol, EditNecAdaptation, EditNecSWR, EditNecPerimetre}) {
    champ->setCursorPosition(0);
  }
  LabelNecEtat->setText(
      LabelNecEtat->fontMetrics().elidedText(t.etat, Qt::ElideRight, LabelNecEtat->width()));
  LabelNecEtat->setToolTip(t.detail.isEmpty() ? t.etat : t.detail);
}

void TFormDeltaLoop::OuvrirAnalyseDetaillee() {
  if (!FFenetreAnalyse) {
    const auto fabrique =
        FFabriqueAnalyse
            ? FFabriqueAnalyse
            : reinterpret_cast<TFabriqueAnalyse>(ResoudreModuleAnalyse(NOM_FABRIQUE_ANALYSE));
    if (!fabrique) {
      FDialogues->Message(TIconeMessage::Erreur, u"Erreur"_s,
                          u"La fenêtre d'analyse NEC-2 est introuvable :\r\n"
                          u"le module orvane_analyse manque à l'installation."_s);
      return;
    }
    FFenetreAnalyse =
        fabrique(*FVerification, FDialoguesQt ? nullptr : FDialogues, FSeparateurDecimal, this);
  }
  FFenetreAnalyse->show();
  FFenetreAnalyse->raise();
  FFenetreAnalyse->activateWindow();
}
