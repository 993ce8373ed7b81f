#pragma once

#include <array>

#include <QWidget>

#include "analyse/Graphiques.h"
#include "forme/Triangle.h"
#include "verification/SourceAnalyse.h"

class QChartView;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTableWidget;

// The search for the loops that hang in the builder's site, and the one to analyse: the site, the
// band worked and the goal, the search as it runs, the candidates ranked with their side views to
// one scale, the elevation cuts of those ticked, and « Appliquer », which gives the analysis the
// candidate picked. The « Conception » tab of the analysis window.
class TPartieConception : public QWidget {
  Q_OBJECT

 public:
  TPartieConception(ISourceAnalyse& source, QChar ds, QWidget* parent = nullptr);

  void Afficher();
  void Chercher();
  void Appliquer();

 private:
  friend struct AccesFenetreAnalyse;
  friend struct AccesPartieConception;

  TDemandeConception DemandeAffichee() const;
  bool DemandeComplete() const;
  void Suivre();
  void MontrerResultat();
  void MontrerCandidats(const TEtatConception& conception);
  void MontrerCoupesCochees();
  void ReglerBande();
  void MontrerCoupes(const std::vector<TCoupeNommee>& coupes,
                     const Conception::TObjectif& objectif);

  ISourceAnalyse& FSource;
  QChar FSeparateurDecimal;
  // The answer the table shows: a new search or a new phase of it, a new table.
  std::pair<int, TPhaseConception> FMontre{-1, TPhaseConception::Attente};

  QDoubleSpinBox* SpinHautMax = nullptr;
  QDoubleSpinBox* SpinBasMin = nullptr;
  QDoubleSpinBox* SpinLargeurMax = nullptr;
  QCheckBox* CheckSansLimite = nullptr;
  QCheckBox* CheckSommetHaut = nullptr;
  QCheckBox* CheckSommetBas = nullptr;
  std::array<QCheckBox*, Forme::ALIMENTATIONS.size()> CheckAlimentations{};
  QLineEdit* EditBande = nullptr;
  QCheckBox* CheckCoupleur = nullptr;
  // Beams behind the best loops, within the depth the site allows.
  QCheckBox* CheckFaisceaux = nullptr;
  QDoubleSpinBox* SpinProfondeur = nullptr;
  QCheckBox* CheckCommutable = nullptr;
  QRadioButton* RadioDx = nullptr;
  QRadioButton* RadioProche = nullptr;
  QSpinBox* SpinElevation = nullptr;
  QPushButton* BtnChercher = nullptr;
  QPushButton* BtnAnnuler = nullptr;
  QProgressBar* Progression = nullptr;
  QLabel* LabelEssai = nullptr;
  QLabel* LabelEtat = nullptr;
  QTableWidget* TableCandidats = nullptr;
  QSplitter* Resultats = nullptr;         // the table, and the chart beside it
  QPlainTextEdit* TexteEchecs = nullptr;  // the orientations and feeds without a loop, and why
  QChartView* VueCoupes = nullptr;
  QLabel* LabelLegende = nullptr;  // the chart's, which Qt Charts would cut short
  QPushButton* BtnAppliquer = nullptr;
};
