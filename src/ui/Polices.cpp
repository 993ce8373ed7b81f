#include "ui/Polices.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QFont PoliceSegoeUI(int points) {
  static const bool substitutionFaite = [] {
    QFont::insertSubstitutions(u"Segoe UI"_s, QStringList{u"Open Sans"_s, u"Noto Sans"_s});
    return true;
  }();
  Q_UNUSED(substitutionFaite);
  QFont police(u"Segoe UI"_s);
  police.setPointSize(points);
  return police;
}

QFont PoliceHeritee(bool gras) {
  QFont police;
  police.setBold(gras);
  return police;
}

QFont PoliceHeritee(bool gras, int points) {
  QFont police = PoliceHeritee(gras);
  police.setPointSize(points);
  return police;
}
