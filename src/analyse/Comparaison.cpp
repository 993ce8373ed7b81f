#include "analyse/Comparaison.h"

#include <cmath>

#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "nec/TexteAnalyse.h"

using namespace Qt::StringLiterals;

namespace {

QString TexteBande(const std::optional<Nec::TBande>& bande, const Noyau::TFormateur& f,
                   double frequenceMHz) {
  if (!bande) {
    return u"aucune dans F ± 5 %"_s;
  }
  const double bas = bande->basMHz.value_or(frequenceMHz * (1 - Nec::DEMI_LARGEUR_BALAYAGE));
  const double haut = bande->hautMHz.value_or(frequenceMHz * (1 + Nec::DEMI_LARGEUR_BALAYAGE));
  const QString largeur = f((haut - bas) * 1000, 0) + u" kHz"_s;
  return bande->basMHz && bande->hautMHz ? largeur : u"> "_s + largeur + u" (au-delà de F ± 5 %)"_s;
}

QString TexteOuverture(const std::optional<double>& ouverture, const Noyau::TFormateur& f) {
  return ouverture ? f(*ouverture, 0) + u"°"_s : u"pas de baisse de 3 dB"_s;
}

}  // namespace

std::vector<TLigneComparaison> Comparaison(const TEtatVerification& etat, QChar ds) {
  if (!etat.resultat || !etat.calcul) {
    return {};
  }
  const Noyau::TFormateur f{ds};
  const Noyau::TEtatCalcul& c = *etat.calcul;
  const Nec::TResultatAnalyse& r = *etat.resultat;
  return {
      {u"Résonance"_s, f(c.FFrequence, 3) + u" MHz"_s, Nec::TexteResonance(r, ds)},
      {u"Impédance à F"_s, f(c.FImpedanceLoop, 1) + u" Ω"_s, Nec::TexteImpedance(r.auCentre.z, ds)},
      {u"SWR à F, stub 75 Ω"_s, Nec::TexteTOS(c.FSWRResiduel, ds),
       Nec::TexteTOS(r.auCentre.tos, ds)},
      {u"Bande SWR < 2"_s, f(Noyau::BandePassanteKHz(c), 1) + u" kHz"_s,
       TexteBande(r.bandeTos2, f, c.FFrequence)},
      {u"Gain"_s, f(Noyau::GAIN_DBI, 1) + u" dBi"_s, f(r.gainMaxDbi, 2) + u" dBi"_s},
      {u"Ouverture −3 dB horizontale"_s, u"70° — 80°"_s, TexteOuverture(r.ouvertureH, f)},
      {u"Ouverture −3 dB verticale"_s, u"—"_s, TexteOuverture(r.ouvertureV, f)},
  };
}
