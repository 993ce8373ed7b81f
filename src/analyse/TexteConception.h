#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "verification/EtatVerification.h"

// What the « Conception » tab and the field sheet write of a site search.

// One candidate's row, a cell a column, two lines a cell.
struct TLigneCandidat {
  QString boucle;      // « sommet en haut », « coin du côté horizontal »
  QString dimensions;  // « 7,57 – 14,00 m », « 20,72 m de large, 116,3° »
  QString coupe;       // the perimeter to cut, Z at F
  QString gain;        // at the goal; the maximum and its elevation
  QString bande;       // the worst SWR at the transmitter across the band, and where
  QString largeur;     // the 2:1 band
  QString adaptation;  // the best over the band, in short, its SWR, the shack's with a feeder
  QString limite;      // « mât,\nlargeur », or « — »
};

TLigneCandidat LigneCandidat(const Conception::TCandidat& c, QChar ds);

// « Gain à 15° » or « Gain au zénith » over « maximum, départ »: the head of the column the table
// is ranked by.
QString EnteteGain(const Conception::TObjectif& objectif, QChar ds);

// « sommet en haut, coin du côté horizontal »: the orientation and the feed; « sommet en haut, au
// coin » where the line is short.
QString NomBoucle(Forme::TSommet sommet, Forme::TAlimentation alimentation);
QString NomCourt(Forme::TSommet sommet, Forme::TAlimentation alimentation);

// « , 2 boucles » behind a beam with a closed reflector, « , 2 commut. » behind a switched one,
// nothing behind a loop alone.
QString TexteElements(const Conception::TCandidat& c);

// « sommet en bas, au coin, 7,57 m – 14,00 m »: the loop the search analyses.
QString TexteEssai(const Conception::TBoucle& boucle, QChar ds);

// Where the search stands, in a sentence or two: what it asks, why it stopped, what went, what
// was found and which candidate the analysis is on.
QString PhraseConception(const TEtatVerification& etat, QChar ds);

// « Boucle n° 2 sur 9 de la recherche : 4,02 dBi à l'élévation visée (n° 1 : 4,12 dBi), limité
// par le mât. »
QString PhraseCandidatApplique(const TEtatVerification::TCandidatApplique& applique,
                               const Conception::TConception& conception, QChar ds);

// The orientations and feeds without a loop, each with its reason, one a line; then the feeds
// none of whose loops covers the band.
QStringList LignesEchecs(const Conception::TConception& conception, QChar ds);
