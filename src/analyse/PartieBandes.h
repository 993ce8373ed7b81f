#pragma once

#include <QWidget>

#include "analyse/ChiffresPrecedents.h"
#include "verification/SourceAnalyse.h"

class QLabel;
class QTableWidget;

// The trimmed loop on the other bands, through the match picked and the feeder: what the
// transmitter sees there, and whether to try it.
class TPartieBandes : public QWidget {
  Q_OBJECT

 public:
  TPartieBandes(ISourceAnalyse& source, QChar ds, QWidget* parent = nullptr);

  void Afficher();

 private:
  friend struct AccesFenetreAnalyse;

  ISourceAnalyse& FSource;
  QChar FSeparateurDecimal;
  QLabel* LabelBandes = nullptr;
  QTableWidget* TableBandes = nullptr;
  TChiffresPrecedents FPrecedents;
};
