#pragma once

#include <initializer_list>

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "ui/Couleurs.h"

inline QColor CouleurQt(TCouleur bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Sets these roles of the control's own palette; its children inherit them unless they set
// their own.
inline void DefinirCouleur(QWidget* controle, std::initializer_list<QPalette::ColorRole> roles,
                           TCouleur couleur) {
  QPalette palette = controle->palette();
  for (const QPalette::ColorRole role : roles) {
    palette.setColor(role, CouleurQt(couleur));
  }
  controle->setPalette(palette);
}
