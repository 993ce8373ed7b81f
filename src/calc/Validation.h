#pragma once

#include <variant>

#include <QChar>
#include <QString>

#include "calc/Etat.h"

namespace Noyau {

enum class TEntree { Frequence, Velocite, Conducteur };

// mm: what a conductor input that does not read as a number stands for.
inline constexpr double DIAMETRE_PAR_DEFAUT = 2.0;

// The three inputs as typed.
struct TTextesEntrees {
  QString frequence;
  QString velocite;
  QString conducteur;
};

// The three numbers a calculation starts from, once all of them are accepted.
struct TEntreesLues {
  double frequence = 0;  // MHz
  double velocite = 0;
  double diametre = 0;  // mm
};

// Why the inputs were refused: the message to show, and the input that gets the focus.
struct TRefus {
  QString titre;
  QString texte;
  TEntree focus;
};

using TVerdict = std::variant<TEntreesLues, TRefus>;

// Reads the three typed texts, `ds` being the regional decimal separator; the first input in
// fault gives the refusal.
TVerdict ValiderEntrees(const TTextesEntrees& textes, QChar ds);

// The three numbers enter the state together, so that a refused input never leaves the report,
// the file name or the schematic a frequency that was not calculated.
void RetenirEntrees(TEtatCalcul& etat, const TEntreesLues& entrees);

}  // namespace Noyau
