#pragma once

#include <optional>

// Edges of an amateur band in MHz, as IARU Region 1 plans it in France.
struct TBandeIaru {
  double basMHz, hautMHz;
};

// The band of the presets, 160 m to 70 cm, that holds `frequenceMHz`, if any.
std::optional<TBandeIaru> BandeIaru(double frequenceMHz);
