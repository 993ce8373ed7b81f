#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QChar>
#include <QString>
#include <QStringList>

#include "projet/Projet.h"

namespace Projet {

// The design as a builder with a tape measure takes it to the garden: each length to cut, where
// the feed point is and from which corner, the supports, and the match section by section.
struct TCoteACouper {
  QString nom;  // « base », « côté gauche »…
  double longueurM;
};
struct TSectionACouper {
  QString ligne;
  double longueurM;  // to cut: the electrical length with the line's velocity factor
  QString relie;     // what it joins
};
struct TListeCoupe {
  double perimetreM;
  std::array<TCoteACouper, 3> cotes;  // the horizontal side first
  QString alimentation;               // « au milieu de la base, à 7,512 m du coin bas gauche »
  double angleSommetDeg;
  QStringList
      supports;        // the mast or the apex, the two other corners, the stakes, the lowest point
  QString adaptation;  // the match in a few words, with its transformer where it has one
  std::vector<TSectionACouper> sections;  // from the loop down
  QString self;                           // where the 1:1 current choke goes
  QString descente;                       // the feeder to the shack, or none
  // A beam's second loop: its wire or its stub, where it hangs, which way the beam fires.
  QStringList deuxiemeBoucle;
};

TListeCoupe ListeCoupe(const TProjet& projet, QChar ds);

// The list as lines of text, as the sheet and Copy give it.
QStringList LignesCoupe(const TListeCoupe& liste, QChar ds);

// Twin lines are balanced, coax is not: where one meets the other, the choke goes. No coax in the
// catalogue reaches 200 Ω, no twin line goes under 300 Ω.
bool LigneSymetrique(const Ligne::TLigne& ligne);

}  // namespace Projet
