#include "report/Export.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

QString NomFichierPropose(double frequenceMHz) {
  QString mhz = FormaterFixe(frequenceMHz, 3, u'.');
  while (mhz.endsWith(u'0')) {
    mhz.chop(1);
  }
  if (mhz.endsWith(u'.')) {
    mhz.chop(1);
  }
  return u"DeltaLoop_"_s + mhz + u"MHz.txt"_s;
}

namespace {

// A device or a pipe cannot be replaced by a renamed file, nor should it be: it is written to.
std::optional<QString> EcrireDirectement(const QString& chemin, const QByteArray& octets) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      fichier.write(octets) != octets.size() || !fichier.flush()) {
    return fichier.errorString();
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> EcrireFichier(const QString& chemin, const QByteArray& octets) {
  const QFileInfo cible(chemin);
  if (cible.exists() && !cible.isFile() && !cible.isDir()) {
    return EcrireDirectement(chemin, octets);
  }
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() ||
      !fichier.commit()) {
    return fichier.errorString();
  }
  return std::nullopt;
}
