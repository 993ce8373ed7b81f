#pragma once

#include <optional>

#include <QChar>
#include <QString>
#include <QStringView>

namespace Noyau {

// The decimal separator of the user's regional settings. The program reads it once, at start-up,
// and never changes it.
QChar SeparateurDecimalSysteme();

// Fixed notation with exactly `decimales` decimals, `ds` as separator, no digit grouping. Exact
// halves of the binary value round to even, as printf does.
QString FormaterFixe(double valeur, int decimales, QChar ds);

// A number the user gave, recalled in a sentence: FormaterFixe up to a million, beyond it four
// significant digits and the power of ten (« 1.798e308 »), where fixed notation would print every
// one of a typed 1e308's 309 digits.
QString FormaterRappel(double valeur, int decimales, QChar ds);

// The numbers our own sentences write with a full stop (43.999 m), with `ds`. A figure stuck to a
// letter or another figure (1.5e3, releve2.5.csv) stays as it is, and so do what the sentence
// quotes « … » (a user's or a file's words) and a word with a slash (a path, an address).
QString LocaliserNombres(const QString& texte, QChar ds);

// FormaterFixe with the separator given once: what every writer of numbers holds.
struct TFormateur {
  QChar ds;
  QString operator()(double valeur, int decimales) const {
    return FormaterFixe(valeur, decimales, ds);
  }
};

// Full stops and commas both become `ds`, in that order; nothing else changes.
QString NormaliserSeparateurs(QString texte, QChar ds);

// Strict reading of a typed number: an optional leading + or -, ASCII digits, at most one `ds`,
// at least one digit, nothing else (no blanks, exponent, or words). Never yields NaN or infinity:
// a number too large for a double reads as the largest double, one too small as zero.
std::optional<double> ConvertirNombre(QStringView texte, QChar ds);

}  // namespace Noyau
