#include "ui/BoiteSchema.h"

#include <QComboBox>
#include <QPainter>

#include "ui/Schema.h"

TBoiteSchema::TBoiteSchema(const Noyau::TEtatCalcul& etat, const QComboBox& polarisation, QChar ds,
                           QWidget* parent)
    : QWidget(parent), FEtat(etat), FPolarisation(polarisation), FSeparateurDecimal(ds) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TBoiteSchema::paintEvent(QPaintEvent* /*evenement*/) {
  QPainter peintre(this);
  DessinerSchema(peintre, width(), height(), FEtat, FPolarisation.currentIndex(),
                 FSeparateurDecimal);
}
