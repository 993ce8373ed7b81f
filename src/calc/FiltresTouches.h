#pragma once

#include <QChar>

namespace Noyau {

// What a typed character becomes in a numeric input: the character to insert (null: nothing)
// and whether the Calculate command must run.
struct TResultatTouche {
  QChar caractere;
  bool calculer = false;

  friend bool operator==(const TResultatTouche&, const TResultatTouche&) = default;
};

inline constexpr char16_t TOUCHE_RETOUR_ARRIERE = 8;
inline constexpr char16_t TOUCHE_ENTREE = 13;

// The frequency input: Enter runs Calculate instead of being inserted.
TResultatTouche FiltrerToucheFrequence(QChar touche);

// The velocity and diameter inputs: Enter is dropped.
TResultatTouche FiltrerToucheNumerique(QChar touche);

}  // namespace Noyau
