#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>

#include "verification/EtatVerification.h"

class QPainter;

// One A4 page to take to the field, dated: the loop to cut, said once and drawn as it hangs, the
// inputs, the site search the loop was picked from, the formulas' figures for comparison, the
// NEC-2 figures beside them, the measurement and the SWR chart. Drawn on any painter whose device
// measures `largeur` × `hauteur` pixels at `resolution` dots per inch.
void DessinerFiche(QPainter& peintre, int largeur, int hauteur, int resolution,
                   const TEtatVerification& etat, QChar ds, const QDate& date);

// The page as the bytes of a PDF file. Needs a check with a result.
QByteArray FichePdf(const TEtatVerification& etat, QChar ds);
