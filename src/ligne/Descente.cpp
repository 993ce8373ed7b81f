#include "ligne/Descente.h"

#include <algorithm>
#include <cmath>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Ligne {

TBilanPoste BilanPoste(Complexe zBoucle, const TOptionAdaptation& adaptation,
                       const std::optional<TDescente>& descente, double frequenceMHz) {
  const TChaine chaine = ChaineJusquAuPoste(adaptation, descente);
  const double perte = PerteDb(zBoucle, chaine, frequenceMHz);
  return {TOS(ZEntree(zBoucle, adaptation.chaine, frequenceMHz), Z_EMETTEUR),
          TOS(ZEntree(zBoucle, chaine, frequenceMHz), Z_EMETTEUR), perte,
          PUISSANCE_EMETTEUR_W * std::pow(10, -perte / 10)};
}

std::vector<double> TosAuPoste(const std::vector<TPointZ>& balayage,
                               const TOptionAdaptation& adaptation,
                               const std::optional<TDescente>& descente) {
  const TChaine chaine = ChaineJusquAuPoste(adaptation, descente);
  std::vector<double> tos;
  for (const TPointZ& p : balayage) {
    tos.push_back(TOS(ZEntree(p.z, chaine, p.frequenceMHz), Z_EMETTEUR));
  }
  return tos;
}

QStringView TexteVerdict(TVerdict verdict) {
  switch (verdict) {
    case TVerdict::SansCoupleur:
      return u"sans coupleur";
    case TVerdict::AvecCoupleur:
      return u"avec coupleur";
    case TVerdict::Deconseille:
      return u"déconseillé";
  }
  return {};
}

TBilanBande BilanBande(const QString& bande, const std::vector<TPointZ>& points,
                       const TChaine& chaine) {
  TBilanBande bilan{bande, {}, TVerdict::SansCoupleur};
  for (const TPointZ& p : points) {
    const double tos = TOS(ZEntree(p.z, chaine, p.frequenceMHz), Z_EMETTEUR);
    const double perte = PerteDb(p.z, chaine, p.frequenceMHz);
    bilan.points.push_back({p.frequenceMHz, p.z, tos, perte});
    bilan.tosPire = std::max(bilan.tosPire, tos);
    bilan.pertePire = std::max(bilan.pertePire, std::isfinite(perte) ? perte : INFINITY);
  }
  // A long lossy feeder shows a low SWR in the shack while it heats: the loss counts first.
  if (!(bilan.pertePire < PERTE_MAX_DB)) {
    bilan.verdict = TVerdict::Deconseille;
    bilan.critere = TCritere::Perte;
  } else if (bilan.tosPire <= TOS_SANS_COUPLEUR) {
    bilan.verdict = TVerdict::SansCoupleur;
    bilan.critere = TCritere::TosSansCoupleur;
  } else if (bilan.tosPire <= TOS_COUPLEUR_MAX) {
    bilan.verdict = TVerdict::AvecCoupleur;
    bilan.critere = TCritere::TosCoupleur;
  } else {
    bilan.verdict = TVerdict::Deconseille;
    bilan.critere = TCritere::TosAuDelaDuCoupleur;
  }
  return bilan;
}

QString RaisonVerdict(const TBilanBande& b, QChar ds) {
  const auto nombre = [ds](double x, int decimales) {
    return std::isfinite(x) ? Noyau::FormaterFixe(x, decimales, ds) : u"∞"_s;
  };
  const QString tos = u"SWR au poste jusqu'à %1 sur la bande"_s.arg(nombre(b.tosPire, 2));
  switch (b.critere) {
    case TCritere::Perte:
      return u"pertes jusqu'à %1 dB sur la bande (%2 dB ou plus)"_s.arg(
          nombre(b.pertePire, 1), Noyau::FormaterFixe(PERTE_MAX_DB, 0, ds));
    case TCritere::TosSansCoupleur:
      return tos + u" (%1 au plus)"_s.arg(Noyau::FormaterFixe(TOS_SANS_COUPLEUR, 0, ds));
    case TCritere::TosCoupleur:
      return tos + u" : dans la portée d'un coupleur (%1)"_s.arg(
                       Noyau::FormaterFixe(TOS_COUPLEUR_MAX, 0, ds));
    case TCritere::TosAuDelaDuCoupleur:
      return tos +
             u" : au-delà d'un coupleur (%1)"_s.arg(Noyau::FormaterFixe(TOS_COUPLEUR_MAX, 0, ds));
  }
  return {};
}

std::variant<std::vector<TPointZ>, QString> RamenerAuPointAlimentation(
    const std::vector<TPointZ>& auPoste, const TChaine& chaine) {
  std::vector<TPointZ> auPoint;
  for (const TPointZ& p : auPoste) {
    const Complexe z = ZCharge(p.z, chaine, p.frequenceMHz);
    if (!(z.real() >= 0) || !std::isfinite(z.imag())) {
      return u"Ramené au point d'alimentation à travers l'adaptation et le câble, le relevé donne "
             u"R = %1 Ω à %2 MHz : une antenne n'a pas de résistance négative. Le câble ou sa "
             u"longueur est probablement faux."_s.arg(Noyau::FormaterFixe(z.real(), 1, u'.'),
                                                      Noyau::FormaterFixe(p.frequenceMHz, 3, u'.'));
    }
    auPoint.push_back({p.frequenceMHz, z});
  }
  return auPoint;
}

}  // namespace Ligne
