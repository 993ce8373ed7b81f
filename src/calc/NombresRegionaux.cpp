#include "calc/NombresRegionaux.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <QLocale>
#include <QRegularExpression>

namespace Noyau {

QChar SeparateurDecimalSysteme() {
  const QString point = QLocale::system().decimalPoint();
  return point.isEmpty() ? QChar(u'.') : point.front();
}

QString FormaterFixe(double valeur, int decimales, QChar ds) {
  // Large enough for the widest double in fixed notation (309 digits) and its decimals.
  char tampon[400];
  const auto [fin, erreur] =
      std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::fixed, decimales);
  QString texte = QString::fromLatin1(tampon, erreur == std::errc{} ? fin - tampon : 0);
  return texte.replace(u'.', ds);
}

QString LocaliserNombres(const QString& texte, QChar ds) {
  if (ds == u'.') {
    return texte;
  }
  // What a user or a file wrote is quoted « … »; a path or an address is a word with a slash.
  static const QRegularExpression INTACT(QStringLiteral(R"(«[^»]*»|\S*[/\\]\S*)"));
  // A sentence's own full stop may follow the figure; a file's extension may not.
  static const QRegularExpression NOMBRE(QStringLiteral(R"((?<![\w.])(\d+)\.(\d+)(?!\w|\.\w))"));
  const QString remplacement = QStringLiteral("\\1") + ds + QStringLiteral("\\2");
  QString resultat;
  qsizetype debut = 0;
  for (auto intacts = INTACT.globalMatch(texte); intacts.hasNext();) {
    const QRegularExpressionMatch intact = intacts.next();
    resultat += texte.mid(debut, intact.capturedStart() - debut).replace(NOMBRE, remplacement) +
                intact.captured();
    debut = intact.capturedEnd();
  }
  return resultat + texte.mid(debut).replace(NOMBRE, remplacement);
}

QString FormaterRappel(double valeur, int decimales, QChar ds) {
  constexpr double LIMITE_FIXE = 1e6;
  if (std::abs(valeur) < LIMITE_FIXE) {
    return FormaterFixe(valeur, decimales, ds);
  }
  char tampon[32];
  const auto [fin, erreur] =
      std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::scientific, 3);
  const QString texte = QString::fromLatin1(tampon, erreur == std::errc{} ? fin - tampon : 0);
  // « 1.000e+06 » reads « 1e6 ».
  QString mantisse = texte.section(u'e', 0, 0);
  while (mantisse.endsWith(u'0')) {
    mantisse.chop(1);
  }
  if (mantisse.endsWith(u'.')) {
    mantisse.chop(1);
  }
  return mantisse.replace(u'.', ds) + u'e' + QString::number(texte.section(u'e', 1).toInt());
}

QString NormaliserSeparateurs(QString texte, QChar ds) {
  return texte.replace(u'.', ds).replace(u',', ds);
}

std::optional<double> ConvertirNombre(QStringView texte, QChar ds) {
  std::string ascii;
  ascii.reserve(texte.size());
  qsizetype i = 0;
  bool negatif = false;
  if (!texte.isEmpty() && (texte[0] == u'+' || texte[0] == u'-')) {
    negatif = texte[0] == u'-';
    i = 1;
  }
  bool chiffre = false;
  bool separateur = false;
  bool partieEntiereNonNulle = false;
  for (; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (c >= u'0' && c <= u'9') {
      chiffre = true;
      partieEntiereNonNulle = partieEntiereNonNulle || (!separateur && c != u'0');
      ascii += char(c.unicode());
    } else if (c == ds && !separateur) {
      separateur = true;
      ascii += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!chiffre) {
    return std::nullopt;
  }
  double valeur = 0;
  const auto [fin, erreur] =
      std::from_chars(ascii.data(), ascii.data() + ascii.size(), valeur, std::chars_format::fixed);
  if (erreur == std::errc::result_out_of_range) {
    valeur = partieEntiereNonNulle ? std::numeric_limits<double>::max() : 0.0;
  } else if (erreur != std::errc{} || fin != ascii.data() + ascii.size()) {
    return std::nullopt;
  }
  return negatif ? -valeur : valeur;
}

}  // namespace Noyau
