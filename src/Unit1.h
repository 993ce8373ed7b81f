#pragma once

#include <array>
#include <memory>
#include <span>

#include <QPointer>
#include <QWidget>

#include "calc/Etat.h"
#include "calc/NombresRegionaux.h"
#include "calc/Validation.h"
#include "ui/Couleurs.h"
#include "ui/ServiceDialogues.h"
#include "ui/TextesResultats.h"
#include "verification/SourceAnalyse.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TBoiteSchema;
class TVerificationNec;
namespace Nec {
class TLanceurNec;
}

// The one window of the program: it owns every control and the calculation state.
//
// Its methods live in the files named after it:
//   Unit1.cpp              creation, the keyboard filter, anchors, status panels;
//   Unit1Construction.cpp  every control, built in code (the Creer… methods);
//   Unit1Saisie.cpp        validation, the two calculation steps, presets, key filters;
//   Unit1Affichage.cpp     Calculate and Clear, and the table of the result fields;
//   Unit1Commandes.cpp     the report, Copy, Export and Quit;
//   Unit1Verification.cpp  the NEC-2 panel and the analysis window.
class TFormDeltaLoop : public QWidget {
  Q_OBJECT

 public:
  // Without a dialog service the window shows the real Qt dialogs; without a runner the NEC-2
  // check runs nec2c; without a factory the analysis window comes from its module.
  explicit TFormDeltaLoop(IServiceDialogues* dialogues = nullptr,
                          Nec::TLanceurNec* lanceur = nullptr,
                          TFabriqueAnalyse fabriqueAnalyse = nullptr);
  ~TFormDeltaLoop() override;

  void FormCreate(QObject* Sender);

  // One result field: where it is, what it shows, and the colour of its text where that depends
  // on the result.
  struct TChampResultat {
    QLineEdit* TFormDeltaLoop::*champ;
    QString (*texte)(const Noyau::TEtatCalcul& etat, Noyau::TFormateur f);
    TCouleur (*couleur)(const Noyau::TEtatCalcul& etat) = nullptr;
  };
  static const std::array<TChampResultat, NB_RESULTATS> ChampsResultats;

 protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  void resizeEvent(QResizeEvent* evenement) override;

 private:
  friend struct AccesFenetre;

  void CreerInterface();
  void CreerPanneauTitre();
  void CreerGroupePresets();
  void CreerGroupeEntree();
  void CreerGroupeResultatsBoucle();
  void CreerGroupeResultatsStub();
  void CreerGroupeGain();
  void CreerGroupeFil();
  void CreerPanneauDessin();
  void CreerBoutonsBas();
  void CreerBarreStatut();
  void CreerGroupeNec();
  void InstallerFiltreClavier();
  QLabel* CreerLabel(QWidget* AParent, int ALeft, int ATop, const QString& ACaption, bool ABold,
                     TCouleur AColor);
  QLineEdit* CreerEditResult(QWidget* AParent, int ALeft, int ATop, int AWidth, TCouleur ABgColor);

  // One row of a result group: a caption and, to its right, its read-only field.
  struct TLigneResultat {
    QLabel* TFormDeltaLoop::*label;
    QLineEdit* TFormDeltaLoop::*champ;
    int hautChamp;
    const char16_t* legende;
    TCouleur fond;
    bool important;
  };
  void CreerLignesResultats(QGroupBox* groupe, int gaucheChamp, int largeurChamp,
                            std::span<const TLigneResultat> lignes);

  void CalculerDeltaLoop();
  void CalculerStub75Ohms();
  void AfficherResultats();
  void EffacerResultats();
  bool ValiderEntrees();

  void OnBtnCalculerClick(QObject* Sender);
  void OnBtnEffacerClick(QObject* Sender);
  void OnBtnCopierClick(QObject* Sender);
  void OnBtnExporterClick(QObject* Sender);
  void OnBtnQuitterClick(QObject* Sender);
  void OnComboBoxBandeChange(QObject* Sender);
  void OnComboBoxCableChange(QObject* Sender);
  void OnEditFreqKeyPress(QObject* Sender, QChar& Key);
  void OnEditNumericKeyPress(QObject* Sender, QChar& Key);

  void AfficherVerification();
  void OuvrirAnalyseDetaillee();

  QString GenererRapportTexte() const;
  // Copy and Export need a calculation behind them: otherwise they say so and stop.
  bool RefuserSansCalcul();

  // What the window adds to Qt: typed characters through the key filters, Enter as the default
  // button, the status bar panels by index.
  bool FiltrerCaracteresTapes(QLineEdit* edit, QKeyEvent* touche);
  bool SuivreToucheEntree(QObject* objet, QKeyEvent* touche);
  void DefinirPanneauStatut(int index, const QString& texte);
  void AppliquerAncrages();
  QLineEdit* EditDe(Noyau::TEntree entree) const;

  QFrame* PanelTitre = nullptr;
  QLabel* LabelTitre = nullptr;

  QGroupBox* GroupBoxPresets = nullptr;
  QLabel* LabelBande = nullptr;
  QComboBox* ComboBoxBande = nullptr;

  QGroupBox* GroupBoxEntree = nullptr;
  QLabel* LabelFreq = nullptr;
  QLineEdit* EditFreq = nullptr;
  QLabel* LabelFreqUnit = nullptr;
  QLabel* LabelVelocite = nullptr;
  QLineEdit* EditVelocite = nullptr;
  QLabel* LabelVelociteUnit = nullptr;
  QLabel* LabelImpedanceCable = nullptr;
  QComboBox* ComboBoxCable = nullptr;
  QLabel* LabelPolarisation = nullptr;
  QComboBox* ComboBoxPolarisation = nullptr;
  QLabel* LabelConducteur = nullptr;
  QLineEdit* EditConducteur = nullptr;
  QLabel* LabelConducteurUnit = nullptr;
  QPushButton* BtnCalculer = nullptr;
  QPushButton* BtnEffacer = nullptr;

  QGroupBox* GroupBoxBoucle = nullptr;
  QLabel* LabelResLongueurOnde = nullptr;
  QLineEdit* EditResLongueurOnde = nullptr;
  QLabel* LabelResPerimetre = nullptr;
  QLineEdit* EditResPerimetre = nullptr;
  QLabel* LabelResCoteTriangle = nullptr;
  QLineEdit* EditResCoteTriangle = nullptr;
  QLabel* LabelResHauteur = nullptr;
  QLineEdit* EditResHauteur = nullptr;
  QLabel* LabelResBase = nullptr;
  QLineEdit* EditResBase = nullptr;
  QLabel* LabelResImpedance = nullptr;
  QLineEdit* EditResImpedance = nullptr;

  QGroupBox* GroupBoxStub = nullptr;
  QLabel* LabelResStubType = nullptr;
  QLineEdit* EditResStubType = nullptr;
  QLabel* LabelResStubImpedance = nullptr;
  QLineEdit* EditResStubImpedance = nullptr;
  QLabel* LabelResStubVelocite = nullptr;
  QLineEdit* EditResStubVelocite = nullptr;
  QLabel* LabelResStubLongueurElec = nullptr;
  QLineEdit* EditResStubLongueurElec = nullptr;
  QLabel* LabelResStubLongueurPhys = nullptr;
  QLineEdit* EditResStubLongueurPhys = nullptr;
  QLabel* LabelResStubSWR = nullptr;
  QLineEdit* EditResStubSWR = nullptr;

  QGroupBox* GroupBoxGain = nullptr;
  QLabel* LabelResGain = nullptr;
  QLineEdit* EditResGain = nullptr;
  QLabel* LabelResAngleOuverture = nullptr;
  QLineEdit* EditResAngleOuverture = nullptr;
  QLabel* LabelResBandePassante = nullptr;
  QLineEdit* EditResBandePassante = nullptr;

  QGroupBox* GroupBoxFil = nullptr;
  QLabel* LabelResLongueurFil = nullptr;
  QLineEdit* EditResLongueurFil = nullptr;
  QLabel* LabelResSurface = nullptr;
  QLineEdit* EditResSurface = nullptr;

  QFrame* PanelDessin = nullptr;
  TBoiteSchema* PaintBoxAntenne = nullptr;

  QPushButton* BtnCopier = nullptr;
  QPushButton* BtnExporter = nullptr;
  QPushButton* BtnQuitter = nullptr;
  QStatusBar* StatusBar1 = nullptr;

  QGroupBox* GroupBoxNec = nullptr;
  QLabel* LabelNecSol = nullptr;
  QLineEdit* EditNecSol = nullptr;
  QLabel* LabelNecAdaptation = nullptr;
  QLineEdit* EditNecAdaptation = nullptr;
  QLabel* LabelNecSWR = nullptr;
  QLineEdit* EditNecSWR = nullptr;
  QLabel* LabelNecPerimetre = nullptr;
  QLineEdit* EditNecPerimetre = nullptr;
  QLabel* LabelNecEtat = nullptr;
  QPushButton* BtnAnalyseDetaillee = nullptr;

  Noyau::TEtatCalcul FEtat;

  // The regional decimal separator, read once when the window is created.
  QChar FSeparateurDecimal;
  std::unique_ptr<IServiceDialogues> FDialoguesQt;
  IServiceDialogues* FDialogues;
  std::unique_ptr<Nec::TLanceurNec> FLanceurNec2c;
  TVerificationNec* FVerification = nullptr;
  TFabriqueAnalyse FFabriqueAnalyse;
  QPointer<QWidget> FFenetreAnalyse;
  std::array<QLabel*, 3> FPanneauxStatut{};
  // Where the Enter key went down, so that only its release in the same control calculates.
  QObject* FEntreeEnfonceeDans = nullptr;
};
