#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include "implantation/ImplantationNec.h"

// What a site search found, in words and as JSON.
namespace Implantation {

// The candidate's loop as it is cut: its model with the trimmed perimeter.
Nec::TModeleBoucle ModeleCandidat(const Nec::TModeleBoucle& modele,
                                  const Conception::TCandidat& candidat);

// « DX : gain à 15° au-dessus de l'horizon » or « proche (NVIS) : gain au zénith ».
QString TexteObjectif(const Conception::TObjectif& objectif, QChar ds);

// « 14 m au plus haut, 2,5 m au plus bas, 22 m de large » (« largeur libre » without a limit).
QString TexteSite(const Forme::TSite& site, QChar ds);

// The lines that describe one candidate, its rank first.
QStringList LignesCandidat(const Nec::TModeleBoucle& modele, const Conception::TCandidat& candidat,
                           int rang, QChar ds);

// The whole answer, lines ended by CR LF: what `Orvane --conception` prints.
QString TexteImplantation(const TDemandeImplantation& demande,
                          const Conception::TConception& conception, QChar ds);

// The options that give `--nec`, `--adaptation` and `--ajuster` the candidate's loop as the search
// analysed it, and its match picked, with the lines and the feeder the search was given.
QStringList ArgumentsCandidat(const TDemandeImplantation& demande,
                              const Conception::TCandidat& candidat);

QByteArray JsonImplantation(const TDemandeImplantation& demande,
                            const Conception::TConception& conception);

// A demand refused, for programs: the sentence (`erreur`), and where the site is too small for the
// loop, the width or the height that would do (`largeur_necessaire_m`, `hauteur_necessaire_m`).
QByteArray JsonRefusImplantation(const TDemandeImplantation& demande, const QString& erreur);

// What a beam buys over the same loop alone, ranked `rangBoucle` from 1: the gain toward the goal,
// the front-to-back, and the second support that far behind. None for a loop, or a beam whose
// loop is not in the answer.
struct TApportFaisceau {
  int rangBoucle;
  double gainDb;
  double avantArriereDb;
  double espacementM;
};
std::optional<TApportFaisceau> ApportFaisceau(const Conception::TConception& conception,
                                              const Conception::TCandidat& faisceau);
// « Sur la boucle n° 7 seule : +3,40 dB à 15°, 23,5 dB d'avant/arrière, pour un deuxième support
// 8,00 m derrière. »
QString TexteApport(const TApportFaisceau& apport, const Conception::TObjectif& objectif, QChar ds);

// « SWR 3,9 à 7,200 MHz »: why a loop does not cover the band.
QString RaisonHorsBande(const Etude::TEtudeCandidat& etude, QChar ds);

// The feeds none of whose loops covers the band, in the candidates' order.
std::vector<Forme::TAlimentation> AlimentationsHorsBande(const Conception::TConception& conception);

}  // namespace Implantation
