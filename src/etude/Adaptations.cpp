#include "etude/Adaptations.h"

#include <algorithm>

#include "calc/Bandes.h"
#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Etude {

Ligne::TLigne LigneAFaire() {
  Ligne::TLigne ligne;
  ligne.nom = NOM_LIGNE_PERSONNELLE;
  return ligne;
}

std::vector<Ligne::TPointZ> PointsZ(const TResultatAnalyse& resultat) {
  std::vector<Ligne::TPointZ> points;
  for (const TPointBalayage& p : resultat.balayage) {
    points.push_back({p.frequenceMHz, p.z});
  }
  return points;
}

std::vector<Ligne::TPointZ> PointsZ(const std::vector<Nec::TPointImpedance>& impedances) {
  std::vector<Ligne::TPointZ> points;
  for (const Nec::TPointImpedance& p : impedances) {
    points.push_back({p.frequenceMHz, p.z});
  }
  return points;
}

namespace {

std::vector<Ligne::TPointZ> Coupee(const TResultatAnalyse& r,
                                   const std::vector<Ligne::TPointZ>& analyse) {
  if (!r.ajustage || analyse.size() < 2) {
    return analyse;
  }
  const double k = r.ajustage->perimetreM / r.modele.perimetreM;
  const Ligne::Complexe decalage =
      r.ajustage->z - Ligne::ZInterpolee(analyse, r.modele.frequenceMHz * k);
  std::vector<Ligne::TPointZ> points;
  for (const Ligne::TPointZ& p : analyse) {
    points.push_back({p.frequenceMHz, Ligne::ZInterpolee(analyse, p.frequenceMHz * k) + decalage});
  }
  return points;
}

}  // namespace

std::vector<Ligne::TPointZ> BalayageBoucleCoupee(const TResultatAnalyse& r) {
  return Coupee(r, PointsZ(r));
}

std::vector<Ligne::TPointZ> BalayageLargeBoucleCoupee(const TResultatAnalyse& r) {
  return r.balayageLarge.empty() ? BalayageBoucleCoupee(r) : Coupee(r, PointsZ(r.balayageLarge));
}

TBandeEtudiee BandeEtudiee(double f, const TChoixAdaptation& choix) {
  const double tosMax = choix.coupleur ? Ligne::TOS_COUPLEUR_MAX : Ligne::TOS_SANS_COUPLEUR;
  if (choix.bande) {
    const auto iaru = Noyau::BandeIaru(f);
    const bool memes =
        iaru && iaru->basMHz == choix.bande->basMHz && iaru->hautMHz == choix.bande->hautMHz;
    return {{choix.bande->basMHz, choix.bande->hautMHz, tosMax},
            memes ? iaru->nom.toString() : QString(),
            false};
  }
  if (const auto iaru = Noyau::BandeIaru(f)) {
    return {{iaru->basMHz, iaru->hautMHz, tosMax}, iaru->nom.toString(), false};
  }
  return {{f * (1 - DEMI_BANDE_HORS_BANDES), f * (1 + DEMI_BANDE_HORS_BANDES), tosMax}, {}, true};
}

std::optional<QString> RefusBande(const TPlageFrequences& b, double f, QChar ds) {
  const Noyau::TFormateur n{ds};
  if (!(b.basMHz < b.hautMHz)) {
    return u"La bande %1–%2 MHz doit aller du bas vers le haut."_s.arg(n(b.basMHz, 3),
                                                                       n(b.hautMHz, 3));
  }
  if (!(f >= b.basMHz && f <= b.hautMHz)) {
    return u"La bande %1–%2 MHz doit contenir la fréquence, %3 MHz."_s.arg(
        n(b.basMHz, 3), n(b.hautMHz, 3), n(f, 3));
  }
  const double bas = f * (1 - Nec::DEMI_LARGEUR_BALAYAGE_LARGE);
  const double haut = f * (1 + Nec::DEMI_LARGEUR_BALAYAGE_LARGE);
  // A band typed to the sweep's edge lands a rounding off it: a hertz is not past it.
  constexpr double HERTZ = 1e-6;
  if (b.basMHz < bas - HERTZ || b.hautMHz > haut + HERTZ) {
    return u"La bande %1–%2 MHz doit tenir dans F ± 15 %, %3–%4 MHz : NEC-2 ne la calcule pas "
           u"au-delà."_s.arg(n(b.basMHz, 3), n(b.hautMHz, 3), n(bas, 3), n(haut, 3));
  }
  return std::nullopt;
}

Ligne::TLigne SectionCalculateur(const QString& cable, double velocite) {
  if (const Ligne::TLigne* ligne = Ligne::LigneDuCable(cable)) {
    Ligne::TLigne section = *ligne;
    section.velocite = velocite;
    return section;
  }
  return {
      u"75 Ω sans perte"_s, Ligne::Z_LIGNE_STUB, velocite, 1, 0, 2, 0, u"câble personnalisé"_s, {}};
}

namespace {

// `lignes`: those the builder has, else the catalogue's best of each impedance at F; the series
// sections take the feeder's 50 Ω line, else the catalogue's best 50 Ω line.
Ligne::TDemandeAdaptation DemandeAdaptation(const TResultatAnalyse& r, const QString& cable,
                                            double velocite, std::vector<Ligne::TLigne> lignes,
                                            const std::optional<Ligne::TDescente>& descente,
                                            const TBandeEtudiee& bande) {
  const double f0 = r.modele.frequenceMHz;
  const std::vector<Ligne::TLigne> meilleures =
      Ligne::MeilleureParImpedance(Ligne::Catalogue(), f0);
  if (lignes.empty()) {
    lignes = meilleures;
  }
  const auto cinquante = [](const Ligne::TLigne& l) {
    return std::lround(l.z0Ohm) == std::lround(Ligne::Z_EMETTEUR);
  };
  Ligne::TLigne ligne50 = *std::find_if(meilleures.begin(), meilleures.end(), cinquante);
  if (descente && cinquante(descente->ligne)) {
    ligne50 = descente->ligne;
  }
  return {BalayageLargeBoucleCoupee(r),
          f0,
          SectionCalculateur(cable, velocite),
          lignes,
          ligne50,
          descente,
          bande.travail};
}

}  // namespace

size_t OptionChoisie(const std::vector<Ligne::TOptionAdaptation>& options, const QString& code) {
  const auto it = std::find_if(options.begin(), options.end(),
                               [&](const Ligne::TOptionAdaptation& o) { return o.code == code; });
  return it == options.end() ? 0 : size_t(it - options.begin());
}

TAdaptationAnalyse Adapter(const TResultatAnalyse& r, const QString& cable, double velocite,
                           const TChoixAdaptation& choix,
                           const std::optional<TImpedancesBandes>& bandes) {
  std::vector<Ligne::TLigne> lignes;
  for (const QString& nom : choix.lignes) {
    if (const Ligne::TLigne* ligne = Ligne::TrouverLigne(nom)) {
      lignes.push_back(*ligne);
    }
  }
  std::optional<Ligne::TDescente> descente = choix.descente;
  if (choix.personnelle) {
    const TLignePersonnelle& p = *choix.personnelle;
    const Ligne::TLigne ligne =
        Ligne::LignePersonnelle(p.z0Ohm, p.velocite, p.perteDb100mAF, r.modele.frequenceMHz);
    if (lignes.empty()) {
      lignes = Ligne::MeilleureParImpedance(Ligne::Catalogue(), r.modele.frequenceMHz);
    }
    lignes.push_back(ligne);
    if (descente && descente->ligne.nom == NOM_LIGNE_PERSONNELLE) {
      descente->ligne = ligne;
    }
  }
  TAdaptationAnalyse a;
  a.bande = BandeEtudiee(r.modele.frequenceMHz, choix);
  const Ligne::TDemandeAdaptation demande =
      DemandeAdaptation(r, cable, velocite, lignes, descente, a.bande);
  const std::vector<Ligne::TPointZ> coupee = BalayageBoucleCoupee(r);
  a.perimetreM = r.ajustage ? r.ajustage->perimetreM : r.modele.perimetreM;
  a.zF = r.ajustage ? r.ajustage->z : r.auCentre.z;
  a.options = Ligne::OptionsAdaptation(demande);
  a.choisie = OptionChoisie(a.options, choix.choix);
  a.descente = descente;
  a.bilan = Ligne::BilanPoste(a.zF, a.Choisie(), a.descente, r.modele.frequenceMHz);
  a.tosAdaptation = Ligne::TosAuPoste(coupee, a.Choisie(), std::nullopt);
  if (a.descente) {
    a.tosAuPoste = Ligne::TosAuPoste(coupee, a.Choisie(), a.descente);
  }
  if (bandes) {
    a.perimetreBandes = bandes->perimetreM;
    const Ligne::TChaine chaine = Ligne::ChaineJusquAuPoste(a.Choisie(), a.descente);
    const auto bandeDeF = Noyau::BandeIaru(r.modele.frequenceMHz);
    for (const TImpedancesBande& b : bandes->bandes) {
      if (b.horsModele || !b.nonFiable.isEmpty()) {
        a.bandes.push_back({b.bande, std::nullopt, b.horsModele, b.nonFiable});
        continue;
      }
      std::vector<Ligne::TPointZ> points = PointsZ(b.points);
      // The band of F is read on the analysis at F, within its sweep: the bands' loop is
      // segmented for the highest band, and the headline and this row must not tell two stories
      // of one wire.
      const std::vector<Ligne::TPointZ>& pres = coupee;
      if (bandeDeF && b.bande == bandeDeF->nom) {
        for (Ligne::TPointZ& p : points) {
          if (p.frequenceMHz >= pres.front().frequenceMHz &&
              p.frequenceMHz <= pres.back().frequenceMHz) {
            p.z = Ligne::ZInterpolee(pres, p.frequenceMHz);
          }
        }
      }
      a.bandes.push_back({b.bande, Ligne::BilanBande(b.bande, points, chaine), std::nullopt, {}});
    }
  }
  return a;
}

}  // namespace Etude
