#include "report/Export.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Noyau {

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

// Unbuffered, a short write (a full disk) shows at once; writing the rest then fails with the
// system's reason. Buffered, the short write would only happen inside QSaveFile::commit(), which
// then still replaces the file with the truncated one.
bool EcrireTout(QFileDevice& fichier, const QByteArray& octets) {
  qint64 ecrits = 0;
  while (ecrits < octets.size()) {
    const qint64 n = fichier.write(octets.constData() + ecrits, octets.size() - ecrits);
    if (n <= 0) {
      return false;
    }
    ecrits += n;
  }
  return true;
}

// A device or a pipe cannot be replaced by a renamed file, nor should it be: it is written to.
std::optional<QString> EcrireDirectement(const QString& chemin, const QByteArray& octets) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
      !EcrireTout(fichier, octets)) {
    return fichier.errorString();
  }
  return std::nullopt;
}

}  // namespace

QString MessageEchecEcriture(const QString& cheminAffiche, const QString& raison) {
  return u"Impossible d'enregistrer le fichier :\r\n"_s + cheminAffiche + u"\r\n"_s + raison;
}

std::optional<QString> EcrireFichier(const QString& chemin, const QByteArray& octets) {
  const QFileInfo cible(chemin);
  if (cible.exists() && !cible.isFile() && !cible.isDir()) {
    return EcrireDirectement(chemin, octets);
  }
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !EcrireTout(fichier, octets) ||
      !fichier.commit()) {
    return fichier.errorString();
  }
  return std::nullopt;
}

}  // namespace Noyau
