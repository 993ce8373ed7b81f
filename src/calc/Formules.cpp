#include "calc/Formules.h"

#include <cmath>

#include "calc/Constantes.h"

namespace Noyau {

// The order of every product below is part of the result: it fixes the last bit.

void CalculerDeltaLoop(TEtatCalcul& etat, int indexPolarisation) {
  etat.FLongueurOnde = C_LUMIERE / etat.FFrequence;
  etat.FPerimetre = (COEFF_PERIMETRE * FACTEUR_BOUCLE) / etat.FFrequence;
  etat.FCote = etat.FPerimetre / 3;
  etat.FHauteur = (etat.FCote * RACINE_3) * 0.5;
  etat.FBase = etat.FCote;
  etat.FImpedanceLoop = indexPolarisation == 0 ? IMP_LOOP_HORIZ : IMP_LOOP_VERT;
}

void CalculerStub75Ohms(TEtatCalcul& etat) {
  etat.FStubLongueurElec = etat.FLongueurOnde * 0.25;
  etat.FStubLongueurPhys = etat.FStubLongueurElec * etat.FVelocite;
  etat.FZSortie = (double(IMP_CABLE_STUB) * IMP_CABLE_STUB) / etat.FImpedanceLoop;
  const double Ratio =
      etat.FZSortie > IMP_SORTIE ? etat.FZSortie / IMP_SORTIE : IMP_SORTIE / etat.FZSortie;
  etat.FSWRResiduel = Ratio;
}

TEtatCalcul EtatCalcule(double frequence, double velocite, double diametre, int indexPolarisation) {
  TEtatCalcul etat;
  etat.FFrequence = frequence;
  etat.FVelocite = velocite;
  etat.FDiametreFil = diametre;
  CalculerDeltaLoop(etat, indexPolarisation);
  CalculerStub75Ohms(etat);
  etat.FCalculValide = true;
  return etat;
}

double ZIdeal(const TEtatCalcul& etat) {
  return std::sqrt(etat.FImpedanceLoop * IMP_SORTIE);
}

double Surface(const TEtatCalcul& etat) {
  return (RACINE_3_SUR_4 * etat.FCote) * etat.FCote;
}

double BPPercent(const TEtatCalcul& etat) {
  return etat.FFrequence * 0.1;
}

double BandePassanteKHz(const TEtatCalcul& etat) {
  return BPPercent(etat) * 1000;
}

double VelocitePourcent(const TEtatCalcul& etat) {
  return etat.FVelocite * 100;
}

}  // namespace Noyau
