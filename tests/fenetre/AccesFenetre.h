#pragma once

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include "Unit1.h"
#include "ui/BoiteSchema.h"

// What the tests reach inside the window.
struct AccesFenetre {
  explicit AccesFenetre(TFormDeltaLoop& f) : fenetre(f) {}

  TFormDeltaLoop& fenetre;

  QString Statut(int index) const { return fenetre.FPanneauxStatut[index]->text(); }
  QLabel* PanneauStatut(int index) const { return fenetre.FPanneauxStatut[index]; }
  const Noyau::TEtatCalcul& Etat() const { return fenetre.FEtat; }
  std::array<QLineEdit*, NB_RESULTATS> ChampsResultats() const {
    std::array<QLineEdit*, NB_RESULTATS> champs{};
    for (size_t i = 0; i < champs.size(); ++i) {
      champs[i] = fenetre.*TFormDeltaLoop::ChampsResultats[i].champ;
    }
    return champs;
  }
  static constexpr auto ChampSWR() { return &TFormDeltaLoop::EditResStubSWR; }
  QString Rapport() const { return fenetre.GenererRapportTexte(); }
  void AfficherResultats() const { fenetre.AfficherResultats(); }

  QFrame* PanelTitre() const { return fenetre.PanelTitre; }
  QLabel* LabelTitre() const { return fenetre.LabelTitre; }
  QGroupBox* GroupBoxPresets() const { return fenetre.GroupBoxPresets; }
  QGroupBox* GroupBoxEntree() const { return fenetre.GroupBoxEntree; }
  QGroupBox* GroupBoxBoucle() const { return fenetre.GroupBoxBoucle; }
  QGroupBox* GroupBoxStub() const { return fenetre.GroupBoxStub; }
  QGroupBox* GroupBoxGain() const { return fenetre.GroupBoxGain; }
  QGroupBox* GroupBoxFil() const { return fenetre.GroupBoxFil; }
  QFrame* PanelDessin() const { return fenetre.PanelDessin; }
  TBoiteSchema* PaintBoxAntenne() const { return fenetre.PaintBoxAntenne; }
  QStatusBar* StatusBar1() const { return fenetre.StatusBar1; }

  QComboBox* ComboBoxBande() const { return fenetre.ComboBoxBande; }
  QComboBox* ComboBoxCable() const { return fenetre.ComboBoxCable; }
  QComboBox* ComboBoxPolarisation() const { return fenetre.ComboBoxPolarisation; }
  QLineEdit* EditFreq() const { return fenetre.EditFreq; }
  QLineEdit* EditVelocite() const { return fenetre.EditVelocite; }
  QLineEdit* EditConducteur() const { return fenetre.EditConducteur; }
  QPushButton* BtnCalculer() const { return fenetre.BtnCalculer; }
  QPushButton* BtnEffacer() const { return fenetre.BtnEffacer; }
  QPushButton* BtnCopier() const { return fenetre.BtnCopier; }
  QPushButton* BtnExporter() const { return fenetre.BtnExporter; }
  QPushButton* BtnQuitter() const { return fenetre.BtnQuitter; }

  QGroupBox* GroupBoxNec() const { return fenetre.GroupBoxNec; }
  QLineEdit* EditNecSol() const { return fenetre.EditNecSol; }
  QLineEdit* EditNecAdaptation() const { return fenetre.EditNecAdaptation; }
  QLineEdit* EditNecSWR() const { return fenetre.EditNecSWR; }
  QLineEdit* EditNecPerimetre() const { return fenetre.EditNecPerimetre; }
  QLabel* LabelNecEtat() const { return fenetre.LabelNecEtat; }
  QPushButton* BtnAnalyseDetaillee() const { return fenetre.BtnAnalyseDetaillee; }
  QWidget* FenetreAnalyse() const { return fenetre.FFenetreAnalyse; }

  QLabel* LabelBande() const { return fenetre.LabelBande; }
  QLabel* LabelFreqUnit() const { return fenetre.LabelFreqUnit; }
  QLabel* LabelVelociteUnit() const { return fenetre.LabelVelociteUnit; }
  QLabel* LabelResImpedance() const { return fenetre.LabelResImpedance; }
  QLabel* LabelResLongueurOnde() const { return fenetre.LabelResLongueurOnde; }
  QLabel* LabelResStubLongueurPhys() const { return fenetre.LabelResStubLongueurPhys; }
  QLabel* LabelResGain() const { return fenetre.LabelResGain; }
  QLabel* LabelResSurface() const { return fenetre.LabelResSurface; }
  QLineEdit* EditResLongueurOnde() const { return fenetre.EditResLongueurOnde; }
  QLineEdit* EditResImpedance() const { return fenetre.EditResImpedance; }
  QLineEdit* EditResStubType() const { return fenetre.EditResStubType; }
  QLineEdit* EditResStubLongueurPhys() const { return fenetre.EditResStubLongueurPhys; }
  QLineEdit* EditResStubSWR() const { return fenetre.EditResStubSWR; }
  QLineEdit* EditResGain() const { return fenetre.EditResGain; }
  QLineEdit* EditResAngleOuverture() const { return fenetre.EditResAngleOuverture; }
  QLineEdit* EditResSurface() const { return fenetre.EditResSurface; }
};
