#pragma once

#include <QColor>

#include "ui/Couleurs.h"

inline QColor CouleurQt(TCouleur bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
