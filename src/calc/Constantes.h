#pragma once

namespace Noyau {

// Speed of light in m·MHz: wavelength in m = C_LUMIERE / frequency in MHz.
inline constexpr double C_LUMIERE = 299.792458;
inline constexpr double COEFF_PERIMETRE = 306.27;
inline constexpr double FACTEUR_BOUCLE = 1.02;
inline constexpr float IMP_LOOP_HORIZ = 120;
inline constexpr float IMP_LOOP_VERT = 105;
inline constexpr float IMP_SORTIE = 50;
inline constexpr float IMP_CABLE_STUB = 75;
inline constexpr double GAIN_DBD = 2.1;
inline constexpr double GAIN_DBI = 4.2;

inline constexpr double RACINE_3 = 1.7320508075688772;
inline constexpr double RACINE_3_SUR_4 = 0.4330127018922193;

}  // namespace Noyau
