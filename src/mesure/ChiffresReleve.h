#pragma once

#include <optional>
#include <variant>

#include <QString>

#include "mesure/Releve.h"

// What a sweep read from the analyser says near F: its lowest SWR, its resonance, R and the SWR
// at a frequency.
namespace Mesure {

// The lowest SWR within F ± 20 %, by a parabola through the lowest point and its neighbours; or
// why there is none (the minimum on the edge of the sweep, no point near F).
std::variant<double, QString> TosMinimal(const TReleve& releve, double frequenceMHz);

// Where X crosses zero going up, nearest F, interpolated; or why there is none.
std::variant<double, QString> ResonanceReleve(const TReleve& releve, double frequenceMHz);

// R at a frequency within a sweep that gives R and X, interpolated; or nothing.
std::optional<double> ResistanceReleve(const TReleve& releve, double frequenceMHz);

// The SWR at a frequency within a sweep, on the line the chart draws between its points; or
// nothing.
std::optional<double> TosReleve(const TReleve& releve, double frequenceMHz);

}  // namespace Mesure
