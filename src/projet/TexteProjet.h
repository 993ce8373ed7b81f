#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "projet/Projet.h"

namespace Projet {

// « Boucle à couper : 45,155 m ; à 7,100 MHz 22,5 + j0,1 Ω, SWR 1,03 : 1 à travers série RG-213 à
// la boucle + Échelle 450. » The design's headline, the same wherever it is read.
QString PhraseProjet(const TProjet& projet, QChar ds);

// « BOUCLE À COUPER », the headline and the cutting list, indented, then an empty line: the block
// Copy and `--adaptation` give.
QStringList LignesProjet(const TProjet& projet, QChar ds);

// Where the measurement's cut goes, on the wire and on the supports: half at each end of the wire
// at the feed point, then the sides as they hang and how far the supports of the horizontal side
// move, and the apex where the shape keeps its angle. Empty where there is nothing to cut.
QString PhraseRetouche(const TProjet& projet, const Mesure::TConseilMesure& conseil, QChar ds);

}  // namespace Projet
