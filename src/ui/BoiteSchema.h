#pragma once

#include <QWidget>

#include "calc/Etat.h"

class QComboBox;

// The schematic's paint box: it paints the state it watches, with the polarisation the list
// holds at paint time.
class TBoiteSchema : public QWidget {
 public:
  TBoiteSchema(const Noyau::TEtatCalcul& etat, const QComboBox& polarisation, QChar ds,
               QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* evenement) override;

 private:
  const Noyau::TEtatCalcul& FEtat;
  const QComboBox& FPolarisation;
  QChar FSeparateurDecimal;
};
