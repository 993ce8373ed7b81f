#pragma once

#include <QWidget>

#include "verification/SourceAnalyse.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;

// The ways to bring the loop the solver found to 50 Ω, the one picked, and the feeder to the
// shack: a table to pick from, the feeder's line and length, what reaches the transmitter.
class TPartieAdaptation : public QWidget {
  Q_OBJECT

 public:
  TPartieAdaptation(ISourceAnalyse& source, QChar ds, QWidget* parent = nullptr);

  void Afficher();

 private:
  friend struct AccesFenetreAnalyse;

  void Choisir(int rang);
  void ChangerDescente();
  TReglageAnalyse ReglageAffiche() const;

  ISourceAnalyse& FSource;
  QChar FSeparateurDecimal;
  QTableWidget* TableOptions = nullptr;
  QComboBox* ComboBoxDescente = nullptr;
  QDoubleSpinBox* SpinLongueurDescente = nullptr;
  QLabel* LabelDescente = nullptr;
  QCheckBox* CheckPersonnelle = nullptr;  // a line of the builder's own
  QDoubleSpinBox* SpinZ0Personnelle = nullptr;
  QDoubleSpinBox* SpinVelocitePersonnelle = nullptr;
  QDoubleSpinBox* SpinPertePersonnelle = nullptr;
  QWidget* PersonnelleDetail = nullptr;  // its three figures, shown while it is ticked
};
