#include "etude/EtudeCandidat.h"

#include <algorithm>

#include "ligne/Descente.h"

namespace Etude {

namespace {

// The calculator's section is worked out with the others and then left out: any line will do.
constexpr double VELOCITE_SANS_OBJET = 1;

}  // namespace

TEtudeCandidat EtudeCandidat(const TResultatAnalyse& r, const TChoixAdaptation& choix) {
  TChoixAdaptation lignes = choix;
  lignes.choix.clear();
  const TAdaptationAnalyse a = Adapter(r, {}, VELOCITE_SANS_OBJET, lignes, std::nullopt);
  const auto meilleure =
      std::find_if(a.options.begin(), a.options.end(),
                   [](const Ligne::TOptionAdaptation& o) { return !o.calculateur; });
  TEtudeCandidat etude{a.perimetreM,
                       a.zF,
                       r.gainViseeDbi.value(),
                       r.gainMaxDbi,
                       90 - r.thetaMax,
                       r.gainVerticalDbi,
                       r.gainHorizontalDbi,
                       r.coupeTravers,
                       *meilleure,
                       a.bande,
                       std::nullopt,
                       r.modele.reflecteur,
                       r.faisceau};
  if (a.descente) {
    etude.tosPoste =
        Ligne::BilanPoste(a.zF, etude.adaptation, a.descente, r.modele.frequenceMHz).tosPoste;
  }
  return etude;
}

}  // namespace Etude
