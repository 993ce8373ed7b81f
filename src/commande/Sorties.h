#pragma once

#include <cstdio>

#include <QByteArray>
#include <QString>

#include "nec/ExecuteurNec.h"

// What the command line writes and the statuses it ends with, in one place.
namespace Commande {

inline constexpr int SORTIE_ECHEC = 1;    // a file not written: the sheet's module or its disk
inline constexpr int SORTIE_REFUS = 2;    // inputs or arguments refused
inline constexpr int SORTIE_SOLVEUR = 3;  // the solver missing or failing

void Ecrire(std::FILE* flux, const QByteArray& octets);

// The message on standard error; returns the status to end with.
int Refuser(const QString& message, int statut = SORTIE_REFUS);

// A solver's error: a model refused ends as a refusal, the rest as the solver's failure.
int RefuserErreur(const Nec::TErreurNec& erreur);

}  // namespace Commande
