#pragma once

#include "calc/Etat.h"

namespace Noyau {

// Index 0 of the polarisation list is horizontal; every other index, none included, is vertical.
void CalculerDeltaLoop(TEtatCalcul& etat, int indexPolarisation);
void CalculerStub75Ohms(TEtatCalcul& etat);

// A whole calculation from its three numbers, as the window makes it, flag set.
TEtatCalcul EtatCalcule(double frequence, double velocite, double diametre, int indexPolarisation);

// Figures every reader derives from the state at the moment it shows them.
double ZIdeal(const TEtatCalcul& etat);
double Surface(const TEtatCalcul& etat);
double BPPercent(const TEtatCalcul& etat);
double BandePassanteKHz(const TEtatCalcul& etat);
double VelocitePourcent(const TEtatCalcul& etat);

}  // namespace Noyau
