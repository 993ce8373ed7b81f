#pragma once

#include <memory>

#include <QWidget>

#include "verification/SourceAnalyse.h"

class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;
class IServiceDialogues;

// The details of the NEC-2 check: the trim advice, the formulas beside the solver, the SWR and
// impedance curves, the two pattern cuts, the ground, and the exports. Not modal; it follows the
// check as it changes.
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
  void ChangerSol();
  struct TExport;
  void Exporter(const TExport& fichier);

  ISourceAnalyse& FSource;
  std::unique_ptr<IServiceDialogues> FDialoguesQt;
  IServiceDialogues* FDialogues;
  QChar FSeparateurDecimal;

  QComboBox* ComboBoxSol = nullptr;
  QDoubleSpinBox* SpinHauteur = nullptr;
  QLabel* LabelEtat = nullptr;
  QLabel* LabelConseil = nullptr;
  QLabel* LabelConseilTOS = nullptr;
  QTableWidget* TableComparaison = nullptr;
  QChartView* VueTOS = nullptr;
  QChartView* VueImpedance = nullptr;
  QChartView* VueDiagrammeH = nullptr;
  QChartView* VueDiagrammeV = nullptr;
  QPushButton* BtnCopier = nullptr;
  QPushButton* BtnExporterDeck = nullptr;
  QPushButton* BtnExporterCsv = nullptr;
  QPushButton* BtnFiche = nullptr;
};
