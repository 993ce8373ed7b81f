#include "ui/TextesResultats.h"

#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

std::array<QString, NB_RESULTATS> TextesResultats(const TEtatCalcul& etat, QChar ds) {
  const auto f = [ds](double valeur, int decimales) { return FormaterFixe(valeur, decimales, ds); };
  return {
      f(etat.FLongueurOnde, 3) + u" m"_s,
      f(etat.FPerimetre, 3) + u" m"_s,
      f(etat.FCote, 3) + u" m"_s,
      f(etat.FHauteur, 3) + u" m"_s,
      f(etat.FBase, 3) + u" m"_s,
      f(etat.FImpedanceLoop, 1) + u" Ω"_s,
      u"λ/4 Transfo (Q-Match)"_s,
      u"75 Ω coaxial"_s,
      f(etat.FVelocite, 3) + u"  ("_s + f(VelocitePourcent(etat), 1) + u" %)"_s,
      f(etat.FStubLongueurElec, 3) + u" m"_s,
      f(etat.FStubLongueurPhys, 3) + u" m"_s,
      f(etat.FSWRResiduel, 2) + u" : 1  (Z="_s + f(etat.FZSortie, 1) + u"Ω)"_s,
      f(GAIN_DBD, 1) + u" dBd  /  "_s + f(GAIN_DBI, 1) + u" dBi"_s,
      u"≈ 70° — 80° (bidirectionnel)"_s,
      u"≈ "_s + f(BandePassanteKHz(etat), 1) + u" kHz  (SWR < 2:1)"_s,
      f(etat.FPerimetre, 3) + u" m  (Ø"_s + f(etat.FDiametreFil, 1) + u"mm)"_s,
      f(Surface(etat), 2) + u" m²"_s,
  };
}

TCouleur CouleurSWR(double swr) {
  if (swr < 1.1) {
    return clVert;
  }
  if (swr < 1.5) {
    return clOrange;
  }
  return clRouge;
}

QString TexteStatutDemarrage() {
  return u" Orvane v2.0 — "_s + QLatin1String(NOM_TOOLKIT) + u" / "_s +
         QLatin1String(NOM_COMPILATEUR) + u" — 73 !"_s;
}

QString TexteStatutEffacer() {
  return u" Orvane v2.0 — "_s + QLatin1String(NOM_TOOLKIT) + u" — 73 !"_s;
}

QString TexteResumeCalcul(const TEtatCalcul& etat, QChar ds) {
  return u" F="_s + FormaterFixe(etat.FFrequence, 3, ds) + u" MHz | λ="_s +
         FormaterFixe(etat.FLongueurOnde, 2, ds) + u" m | Z_idéal="_s +
         FormaterFixe(ZIdeal(etat), 1, ds) + u"Ω | SWR="_s +
         FormaterFixe(etat.FSWRResiduel, 2, ds) + u":1"_s;
}
