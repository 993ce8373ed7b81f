#pragma once

#include <QByteArray>
#include <QChar>
#include <QDate>

#include "analyse/VueBoucle.h"
#include "etude/TexteAdaptation.h"
#include "projet/TosBande.h"
#include "verification/EtatVerification.h"

class QPainter;

// What the sheet says, before it is laid out: the design's headline, its cutting list, the site
// search the loop was picked from, the SWR at the transmitter over the band, the measurement and
// its cut, the other bands, the formulas' loop and stub (boxed, not to cut), the inputs.
struct TContenuFiche {
  QString titre;
  TVueBoucle vue;
  QString projet;
  QStringList coupe;
  QStringList site;
  Projet::TTosBande tos;
  QString titreTos;
  QString mesure;
  std::vector<Etude::TLigneBande> bandes;
  QStringList formules;
  QStringList entrees;
};
TContenuFiche ContenuFiche(const TEtatVerification& etat, QChar ds);

// One A4 page to take to the field, dated: a cutting list for a builder with a tape measure, the
// loop drawn as it hangs, the SWR chart over the band. Drawn on any painter whose device
// measures `largeur` × `hauteur` pixels at `resolution` dots per inch.
void DessinerFiche(QPainter& peintre, int largeur, int hauteur, int resolution,
                   const TEtatVerification& etat, QChar ds, const QDate& date);

// The page as the bytes of a PDF file. Needs a check with a result.
QByteArray FichePdf(const TEtatVerification& etat, QChar ds);
