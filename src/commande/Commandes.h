#pragma once

#include <QChar>
#include <QCommandLineParser>
#include <QString>

#include "calc/Etat.h"
#include "commande/Entrees.h"
#include "nec/ModeleNec.h"

// The commands, one file each; each returns the exit status.
namespace Commande {

// The 54-line report of Copy.
int Rapport(const Noyau::TEtatCalcul& etat, const TDemande& demande, QChar ds);

// The NEC-2 deck of the analysis.
int Deck(const Nec::TModeleBoucle& modele);

// Waits for the analysis in the event loop and prints it.
int Analyser(const Nec::TModeleBoucle& modele, bool json, QChar ds);

// The cut to make, from the analyser's measurement of the loop as built.
int Ajuster(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds);

// The matching options of the analysed loop, the feeder and the other bands, printed.
int Adapter(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, const QString& cable,
            double velocite, QChar ds);

// The loops the site allows, searched, analysed and ranked.
int Concevoir(const QCommandLineParser& p, const Nec::TModeleBoucle& modele, QChar ds);

}  // namespace Commande
