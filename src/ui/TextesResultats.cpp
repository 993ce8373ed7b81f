#include "ui/TextesResultats.h"

#include "Version.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

TCouleur CouleurSWR(double swr) {
  if (swr < 1.1) {
    return clVert;
  }
  if (swr < 1.5) {
    return clOrange;
  }
  return clRouge;
}

namespace {

QString Programme() {
  return u" Orvane v"_s + QLatin1String(VERSION_ORVANE) + u" — "_s + QLatin1String(NOM_TOOLKIT);
}

}  // namespace

QString TexteStatutDemarrage() {
  return Programme() + u" / "_s + QLatin1String(NOM_COMPILATEUR) + u" — 73 !"_s;
}

QString TexteStatutEffacer() {
  return Programme() + u" — 73 !"_s;
}

QString TexteResumeCalcul(const TEtatCalcul& etat, QChar ds) {
  const TFormateur f{ds};
  return u" F="_s + f(etat.FFrequence, 3) + u" MHz | λ="_s + f(etat.FLongueurOnde, 2) +
         u" m | Z_idéal="_s + f(ZIdeal(etat), 1) + u"Ω | SWR="_s + f(etat.FSWRResiduel, 2) +
         u":1"_s;
}
