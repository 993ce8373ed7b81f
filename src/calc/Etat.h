#pragma once

namespace Noyau {

// What a calculation takes and gives. The window owns one; every number starts at 0 and is only
// ever overwritten, never reset, so a rejected Calculate leaves the last results in place.
struct TEtatCalcul {
  double FLongueurOnde = 0;      // free-space wavelength, m
  double FPerimetre = 0;         // loop wire length, m
  double FCote = 0;              // side of the triangle, m
  double FHauteur = 0;           // height of the triangle, m
  double FBase = 0;              // base of the triangle, m (always FCote)
  double FImpedanceLoop = 0;     // feed impedance, ohm (120 or 105)
  double FStubLongueurElec = 0;  // quarter of the free-space wavelength, m
  double FStubLongueurPhys = 0;  // cable length to cut, m
  double FFrequence = 0;         // MHz
  double FVelocite = 0;          // velocity factor of the coax
  double FDiametreFil = 0;       // mm, shown only
  double FSWRResiduel = 0;       // x of the ratio x:1 seen by the transmitter
  double FZSortie = 0;           // impedance at the transmitter end of the stub, ohm
  bool FCalculValide = false;    // results on display belong to a completed calculation
};

}  // namespace Noyau
