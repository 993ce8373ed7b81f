// Calculate and Clear: the results written into their fields, or taken away again.

#include <QComboBox>
#include <QLineEdit>

#include "Unit1.h"
#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/Presets.h"
#include "ui/BoiteSchema.h"
#include "ui/ChampTexte.h"
#include "ui/CouleurQt.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

using E = const TEtatCalcul&;
using F = TFormateur;

const std::array<TFormDeltaLoop::TChampResultat, NB_RESULTATS> TFormDeltaLoop::ChampsResultats = {{
    {&TFormDeltaLoop::EditResLongueurOnde,
     [](E e, F f) { return f(e.FLongueurOnde, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResPerimetre, [](E e, F f) { return f(e.FPerimetre, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResCoteTriangle, [](E e, F f) { return f(e.FCote, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResHauteur, [](E e, F f) { return f(e.FHauteur, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResBase, [](E e, F f) { return f(e.FBase, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResImpedance, [](E e, F f) { return f(e.FImpedanceLoop, 1) + u" Ω"_s; }},
    {&TFormDeltaLoop::EditResStubType, [](E, F) { return u"λ/4 Transfo (Q-Match)"_s; }},
    {&TFormDeltaLoop::EditResStubImpedance, [](E, F) { return u"75 Ω coaxial"_s; }},
    {&TFormDeltaLoop::EditResStubVelocite,
     [](E e, F f) { return f(e.FVelocite, 3) + u"  ("_s + f(VelocitePourcent(e), 1) + u" %)"_s; }},
    {&TFormDeltaLoop::EditResStubLongueurElec,
     [](E e, F f) { return f(e.FStubLongueurElec, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResStubLongueurPhys,
     [](E e, F f) { return f(e.FStubLongueurPhys, 3) + u" m"_s; }},
    {&TFormDeltaLoop::EditResStubSWR,
     [](E e, F f) { return f(e.FSWRResiduel, 2) + u" : 1  (Z="_s + f(e.FZSortie, 1) + u"Ω)"_s; },
     [](E e) { return CouleurSWR(e.FSWRResiduel); }},
    {&TFormDeltaLoop::EditResGain,
     [](E, F f) { return f(GAIN_DBD, 1) + u" dBd  /  "_s + f(GAIN_DBI, 1) + u" dBi"_s; }},
    {&TFormDeltaLoop::EditResAngleOuverture,
     [](E, F) { return u"≈ 70° — 80° (bidirectionnel)"_s; }},
    {&TFormDeltaLoop::EditResBandePassante,
     [](E e, F f) { return u"≈ "_s + f(BandePassanteKHz(e), 1) + u" kHz  (SWR < 2:1)"_s; }},
    {&TFormDeltaLoop::EditResLongueurFil,
     [](E e, F f) { return f(e.FPerimetre, 3) + u" m  (Ø"_s + f(e.FDiametreFil, 1) + u"mm)"_s; }},
    {&TFormDeltaLoop::EditResSurface, [](E e, F f) { return f(Surface(e), 2) + u" m²"_s; }},
}};

void TFormDeltaLoop::OnBtnCalculerClick(QObject* /*Sender*/) {
  if (!ValiderEntrees()) {
    return;
  }
  CalculerDeltaLoop();
  CalculerStub75Ohms();
  AfficherResultats();
  FVerification->Verifier(FEtat, Nec::PolarisationDIndex(ComboBoxPolarisation->currentIndex()),
                          ComboBoxCable->currentText());
}

void TFormDeltaLoop::AfficherResultats() {
  const TFormateur f{FSeparateurDecimal};
  for (const TChampResultat& ligne : ChampsResultats) {
    QLineEdit* champ = this->*ligne.champ;
    if (ligne.couleur) {
      DefinirCouleur(champ, {QPalette::Text}, ligne.couleur(FEtat));
    }
    DefinirTexteChamp(*champ, ligne.texte(FEtat, f));
    // A text wider than its field shows its beginning, not its end.
    champ->setCursorPosition(0);
  }
  DefinirPanneauStatut(0, TexteResumeCalcul(FEtat, FSeparateurDecimal));
  DefinirPanneauStatut(2, u" ✓ Calcul OK"_s);
  FEtat.FCalculValide = true;
  PaintBoxAntenne->update();
}

void TFormDeltaLoop::EffacerResultats() {
  for (const TChampResultat& ligne : ChampsResultats) {
    DefinirTexteChamp(*(this->*ligne.champ), QString());
  }
}

void TFormDeltaLoop::OnBtnEffacerClick(QObject* /*Sender*/) {
  EditFreq->setText(FREQUENCE_INITIALE.toString());
  EditVelocite->setText(VELOCITE_INITIALE.toString());
  EditConducteur->setText(CONDUCTEUR_INITIAL.toString());
  // Selecting by code emits no `activated`: the presets stay silent.
  ComboBoxBande->setCurrentIndex(0);
  ComboBoxCable->setCurrentIndex(0);
  ComboBoxPolarisation->setCurrentIndex(0);
  EffacerResultats();
  FEtat.FCalculValide = false;
  PaintBoxAntenne->update();
  DefinirPanneauStatut(0, TexteStatutEffacer());
  DefinirPanneauStatut(2, u" En attente…"_s);
  FVerification->Effacer();
  EditFreq->setFocus();
}
