#include <QComboBox>
#include <QPainter>

#include "Unit1.h"
#include "ui/Schema.h"

void TFormDeltaLoop::OnPaintBoxAntennePaint(QObject* /*Sender*/) {
  QPainter peintre(PaintBoxAntenne);
  DessinerSchema(
      peintre, PaintBoxAntenne->width(), PaintBoxAntenne->height(), FEtat,
      [this] { return ComboBoxPolarisation->currentIndex(); }, FSeparateurDecimal);
}
