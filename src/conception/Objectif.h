#pragma once

#include <optional>

#include <QString>

// What the loop is for: far stations, by the total gain at a low elevation; or near ones, by the
// gain straight up.
namespace Conception {

enum class TBut { Dx, Proche };

inline constexpr double ELEVATION_DX_MIN = 5;
inline constexpr double ELEVATION_DX_MAX = 45;
inline constexpr double ELEVATION_DX_PAR_DEFAUT = 15;
inline constexpr double ELEVATION_ZENITH = 90;

struct TObjectif {
  TBut but = TBut::Dx;
  double elevationDx = ELEVATION_DX_PAR_DEFAUT;  // degrees above the horizon, for DX only
  double ElevationDeg() const { return but == TBut::Dx ? elevationDx : ELEVATION_ZENITH; }
};

// An elevation for DX outside 5–45°; or nothing.
std::optional<QString> RefusObjectif(const TObjectif& objectif);

}  // namespace Conception
