#pragma once

#include <cmath>
#include <complex>
#include <optional>
#include <variant>
#include <vector>

#include <QByteArrayView>
#include <QString>

namespace Mesure {

// One frequency of an antenna analyser's sweep: the SWR at 50 Ω, and the impedance where the
// file gives it.
struct TPointReleve {
  double frequenceMHz;
  double tos;
  std::optional<std::complex<double>> z;
  bool operator==(const TPointReleve&) const = default;
};

// A sweep as an analyser writes it: Touchstone v1 (.s1p) or CSV.
struct TReleve {
  std::vector<TPointReleve> points;
  bool impedances = false;  // R and X known at every point
  bool operator==(const TReleve&) const = default;
};

inline constexpr qsizetype TAILLE_RELEVE_MAX = 5 * 1024 * 1024;
inline constexpr int POINTS_RELEVE_MIN = 5;
// Ten times the longest sweeps analysers write: a file of more is refused as it is read.
inline constexpr int POINTS_RELEVE_MAX = 100000;
inline constexpr double ECART_RELEVE_MAX = 0.2;  // of F: the sweep must come this close to it

inline bool PresDeF(double frequenceMHz, double fMHz) {
  return std::abs(frequenceMHz / fMHz - 1) <= ECART_RELEVE_MAX;
}

// Reads a file of the analyser. `nom` tells Touchstone (".s1p") from CSV; `frequenceMHz` (F)
// settles a CSV frequency column whose unit the header does not give. Anything the file cannot
// mean gives the French sentence that says why, naming the line.
std::variant<TReleve, QString> LireReleve(QByteArrayView contenu, const QString& nom,
                                          double frequenceMHz);

// The same, from the file at `chemin`; or why it cannot be read.
std::variant<TReleve, QString> LireFichierReleve(const QString& chemin, double frequenceMHz);

}  // namespace Mesure
