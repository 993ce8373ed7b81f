#pragma once

#include <QByteArray>
#include <QChar>

#include "verification/EtatVerification.h"

class QPainter;

// One A4 page to take to the field: the inputs, the formula results, the schematic, the NEC-2
// figures beside the formulas, the SWR chart and the trim advice. Drawn on any painter whose
// device measures `largeur` × `hauteur` pixels at `resolution` dots per inch.
void DessinerFiche(QPainter& peintre, int largeur, int hauteur, int resolution,
                   const TEtatVerification& etat, QChar ds);

// The page as the bytes of a PDF file. Needs a check with a result.
QByteArray FichePdf(const TEtatVerification& etat, QChar ds);
