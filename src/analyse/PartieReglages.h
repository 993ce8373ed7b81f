#pragma once

#include <QWidget>

#include "verification/SourceAnalyse.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

// The ground, the wire and the shape of the loop analysed: each change runs the analysis again.
class TPartieReglages : public QWidget {
  Q_OBJECT

 public:
  TPartieReglages(ISourceAnalyse& source, QChar ds, QWidget* parent = nullptr);

  void Afficher();

 private:
  friend struct AccesFenetreAnalyse;

  void Regler();
  void ChangerIsolant();
  void ChangerDonneeForme();
  void MontrerForme(const TReglageAnalyse& reglage);
  void ChangerElements();
  void MontrerElements(const TReglageAnalyse& reglage);
  TReglageAnalyse ReglageAffiche() const;

  ISourceAnalyse& FSource;
  QChar FSeparateurDecimal;
  QComboBox* ComboBoxSol = nullptr;
  QDoubleSpinBox* SpinHauteur = nullptr;
  QLabel* LabelPointHaut = nullptr;
  QComboBox* ComboBoxConducteur = nullptr;
  QComboBox* ComboBoxIsolant = nullptr;
  QDoubleSpinBox* SpinDiametreIsolant = nullptr;
  QDoubleSpinBox* SpinPermittivite = nullptr;
  QComboBox* ComboBoxSommet = nullptr;
  QComboBox* ComboBoxDonneeForme = nullptr;  // the apex angle, or the highest point
  QDoubleSpinBox* SpinForme = nullptr;
  QComboBox* ComboBoxAlimentation = nullptr;
  // One loop, or a beam: a closed reflector or a switched twin with its stub.
  QComboBox* ComboBoxElements = nullptr;
  QDoubleSpinBox* SpinEspacement = nullptr;
  QDoubleSpinBox* SpinReflecteur = nullptr;  // the closed one's perimeter, or the stub's length
  QComboBox* ComboBoxStub = nullptr;         // its line and its far end
};
