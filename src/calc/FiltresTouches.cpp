#include "calc/FiltresTouches.h"

namespace Noyau {

namespace {

bool EstChiffreOuSeparateur(QChar touche) {
  return (touche >= u'0' && touche <= u'9') || touche == u'.' || touche == u',';
}

QChar VirguleEnPoint(QChar touche) {
  return touche == u',' ? QChar(u'.') : touche;
}

}  // namespace

TResultatTouche FiltrerToucheFrequence(QChar touche) {
  if (!EstChiffreOuSeparateur(touche) && touche != TOUCHE_RETOUR_ARRIERE &&
      touche != TOUCHE_ENTREE) {
    return {};
  }
  touche = VirguleEnPoint(touche);
  if (touche == TOUCHE_ENTREE) {
    return {QChar(), true};
  }
  return {touche, false};
}

TResultatTouche FiltrerToucheNumerique(QChar touche) {
  if (!EstChiffreOuSeparateur(touche) && touche != TOUCHE_RETOUR_ARRIERE) {
    return {};
  }
  return {VirguleEnPoint(touche), false};
}

}  // namespace Noyau
