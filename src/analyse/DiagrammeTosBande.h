#pragma once

#include <QChar>
#include <QRectF>
#include <QString>

#include "projet/TosBande.h"

class QPainter;

// The SWR the transmitter sees across the band, drawn in `cadre` for a page: the curve, the 2:1
// line, F, the band's edges with their frequencies and the worst point with its value. The scale
// goes from 1 to the first of 2, 3, 5 and 10 the curve stays under, and stops at 10.
void DessinerTosBande(QPainter& peintre, const QRectF& cadre, const Projet::TTosBande& tos,
                      double frequenceMHz, QChar ds);

// « SWR au poste sur 40 m (7,000 – 7,200 MHz) : 1,45 : 1 au pire, à 7,200 MHz »
QString TitreTosBande(const Projet::TTosBande& tos, QChar ds);
