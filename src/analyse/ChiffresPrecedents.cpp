#include "analyse/ChiffresPrecedents.h"

#include <QTableWidget>

bool TChiffresPrecedents::Garder(QTableWidget& table, std::optional<double> frequenceMHz,
                                 bool prets, bool enCours) {
  if (prets) {
    FFrequence = frequenceMHz;
    return false;
  }
  if (!enCours || !FFrequence || FFrequence != frequenceMHz || table.rowCount() == 0) {
    FFrequence.reset();
    return false;
  }
  const QColor gris = table.palette().color(QPalette::Disabled, QPalette::Text);
  for (int rang = 0; rang < table.rowCount(); ++rang) {
    for (int colonne = 0; colonne < table.columnCount(); ++colonne) {
      if (QTableWidgetItem* cellule = table.item(rang, colonne)) {
        cellule->setForeground(gris);
      }
    }
  }
  return true;
}
