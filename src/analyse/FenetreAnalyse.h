#pragma once

#include <memory>

#include <QWidget>

#include "analyse/ChiffresPrecedents.h"
#include "verification/SourceAnalyse.h"

class QChartView;
class TPartieReglages;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class IServiceDialogues;
class TPartieAdaptation;
class TPartieBandes;
class TPartieConception;
class TPartieMesure;
class TBoiteVueBoucle;
class TBoiteDiagrammeVertical;

// The details of the NEC-2 check: the trim advice, the formulas beside the solver, the SWR and
// impedance curves, the two pattern cuts, the ground, the cut from the analyser's measurement, and
// the exports; and the search for the loops that hang in the builder's site. Not modal; it follows
// the check as it changes.
class TFenetreAnalyse : public QWidget {
  Q_OBJECT

 public:
  TFenetreAnalyse(ISourceAnalyse& source, IServiceDialogues* dialogues, QChar ds,
                  QWidget* parent = nullptr);
  ~TFenetreAnalyse() override;

  // The analysis as text, as `Orvane --nec` prints it; empty without a result.
  QString TexteACopier() const;

  void Copier();
  void ExporterDeck();
  void ExporterCsv();
  void ExporterFiche();

 private:
  friend struct AccesFenetreAnalyse;

  void CreerInterface();
  void AfficherEtat();
  void closeEvent(QCloseEvent* evenement) override;
  struct TExport;
  void Exporter(const TExport& fichier);

  ISourceAnalyse& FSource;
  QMetaObject::Connection FAbonnement;
  std::unique_ptr<IServiceDialogues> FDialoguesQt;
  IServiceDialogues* FDialogues;
  QChar FSeparateurDecimal;
  TChiffresPrecedents FComparaisonPrecedente;

  TPartieReglages* PartieReglages = nullptr;
  QLabel* LabelEtat = nullptr;
  QLabel* LabelConseil = nullptr;
  QLabel* LabelConseilTOS = nullptr;
  QTableWidget* TableComparaison = nullptr;
  TPartieMesure* PartieMesure = nullptr;
  TPartieAdaptation* PartieAdaptation = nullptr;
  TPartieBandes* PartieBandes = nullptr;
  TPartieConception* PartieConception = nullptr;
  TBoiteVueBoucle* VueBoucle = nullptr;
  QChartView* VueTOS = nullptr;
  QChartView* VueImpedance = nullptr;
  QChartView* VueDiagrammeH = nullptr;
  TBoiteDiagrammeVertical* VueDiagrammeV = nullptr;
  QPushButton* BtnCopier = nullptr;
  QPushButton* BtnExporterDeck = nullptr;
  QPushButton* BtnExporterCsv = nullptr;
  QPushButton* BtnFiche = nullptr;
};
