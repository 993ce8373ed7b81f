#pragma once

#include <vector>

#include <QRectF>
#include <QSizeF>

#include "forme/Triangle.h"

class QPainter;

// The small side views of a search's loops, one a row of its table: all to one scale, with the
// ground and the site's highest point, so that the rows compare at a glance.

// Pixels per metre that fit the tallest and the widest of the triangles, and the site's highest
// point, in frames of `taille`.
double EchelleVignettes(const std::vector<Forme::TTriangle>& triangles, double hauteurMaxM,
                        QSizeF taille);

// The triangle as it hangs over the ground at the bottom of `cadre`, centred across; the site's
// highest point dashed; the feed point.
void DessinerVignette(QPainter& peintre, const QRectF& cadre, const Forme::TTriangle& triangle,
                      Forme::TAlimentation alimentation, double hauteurMaxM, double pixelsParMetre);
