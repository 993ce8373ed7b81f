#include "analyse/Comparaison.h"

#include <array>
#include <cmath>

#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"

using namespace Qt::StringLiterals;

std::vector<TLigneComparaison> Comparaison(const TEtatVerification& etat, QChar ds) {
  if (!etat.resultat || !etat.calcul) {
    return {};
  }
  const Noyau::TFormateur f{ds};
  const Noyau::TEtatCalcul& c = *etat.calcul;
  const Etude::TResultatAnalyse& r = *etat.resultat;
  // The solver's column is the loop to cut through the match chosen; the pattern is the loop
  // analysed, whose gain a trim of a few per cent barely moves.
  const Projet::TProjet p = etat.ProjetCourant();
  const std::array<TLigneComparaison, LIGNES_COMPARAISON> lignes = {{
      {u"Résonance"_s, f(c.FFrequence, 3) + u" MHz"_s,
       Etude::TexteResonance(p.resonance, p.FrequenceMHz(), ds)},
      {u"Impédance à F"_s, f(c.FImpedanceLoop, 1) + u" Ω"_s, Etude::TexteImpedance(p.zF, ds)},
      {u"SWR à F, adaptation"_s, Etude::TexteTOS(c.FSWRResiduel, ds) + u" (stub 75 Ω)"_s,
       Etude::TexteTOS(p.adaptation.tosF, ds) + u" ("_s + p.adaptation.nom + u')'},
      {u"Bande SWR < 2"_s, f(Noyau::BandePassanteKHz(c), 1) + u" kHz"_s,
       Etude::TexteBande(p.adaptation.bandeTos2, c.FFrequence, ds)},
      {u"Gain"_s, f(Noyau::GAIN_DBI, 1) + u" dBi"_s, f(r.gainMaxDbi, 2) + u" dBi"_s},
      // The elevation of the maximum: over a ground, what a builder reads first.
      // In free space there is no horizon to leave from.
      {u"Angle de départ"_s, u"—"_s,
       r.modele.sol == Nec::TSol::Libre ? u"—"_s : f(90 - r.thetaMax, 1) + u"°"_s},
      {u"Ouverture −3 dB horizontale"_s, u"70° — 80°"_s, Etude::TexteOuverture(r.ouvertureH, ds)},
      {u"Ouverture −3 dB verticale"_s, u"—"_s, Etude::TexteOuverture(r.ouvertureV, ds)},
  }};
  return {lignes.begin(), lignes.end()};
}
