#include "ui/ChampTexte.h"

namespace {

constexpr int MARGE_TEXTE_CHAMP = 8;  // px a line edit keeps around its text

}  // namespace

int PlaceTexte(const QLineEdit& champ) {
  return champ.contentsRect().width() - MARGE_TEXTE_CHAMP;
}

void DefinirTexteChamp(QLineEdit& champ, const QString& texte) {
  champ.setText(texte);
  champ.setToolTip(champ.fontMetrics().horizontalAdvance(texte) > PlaceTexte(champ) ? texte
                                                                                    : QString());
}
