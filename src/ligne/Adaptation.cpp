#include "ligne/Adaptation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

using namespace Qt::StringLiterals;

namespace Ligne {

namespace {

// n:1 in impedance: the loop's divided by n; 1:2 and 1:4 raise a low one. 1:1 is direct feed.
constexpr double TRANSFORMATEURS[] = {2, 4, 0.5, 0.25};
// Worst SWRs across the band this close are the same to a transmitter: the simpler match wins.
constexpr double ECART_TOS_EGAL = 0.05;

// What a builder has to make: nothing, a transformer, one length of line, two.
int Complexite(TTypeAdaptation type) {
  switch (type) {
    case TTypeAdaptation::Directe:
      return 0;
    case TTypeAdaptation::Transformateur:
      return 1;
    case TTypeAdaptation::QuartOnde:
      return 2;
    case TTypeAdaptation::QuartOndeDouble:
    case TTypeAdaptation::Serie:
      return 3;
  }
  return 3;
}

double Degres(double radians) {
  const double d = radians * 180 / std::numbers::pi;
  return d < 0 ? d + 180 : d;
}

double Longueur(const TLigne& ligne, double degres, double frequenceMHz) {
  return LongueurOndeM(ligne, frequenceMHz) * degres / 360;
}

QString Impedance(double z0) {
  return QString::number(z0, 'f', 0) + u" Ω"_s;
}

TOptionAdaptation Option(TTypeAdaptation type, const QString& nom, const QString& code,
                         std::optional<TLigne> ligne) {
  TOptionAdaptation o;
  o.type = type;
  o.nom = nom;
  o.code = code;
  o.ligne = std::move(ligne);
  return o;
}

// What an option gives over the sweep, once its chain is set.
void Evaluer(TOptionAdaptation& o, const TDemandeAdaptation& d) {
  std::vector<double> frequences, tos;
  for (const TPointZ& p : d.balayage) {
    frequences.push_back(p.frequenceMHz);
    tos.push_back(TOS(ZEntree(p.z, o.chaine, p.frequenceMHz), Z_EMETTEUR));
  }
  const Complexe zF = ZAuCentre(d.balayage, d.frequenceMHz);
  o.tosF = TOS(ZEntree(zF, o.chaine, d.frequenceMHz), Z_EMETTEUR);
  o.perteDb = PerteDb(zF, o.chaine, d.frequenceMHz);
  o.bandeTos2 = BandeSousSeuil(frequences, tos, TOS_SANS_COUPLEUR);
  if (o.bandeTos2) {
    const double bas = o.bandeTos2->basMHz.value_or(frequences.front());
    const double haut = o.bandeTos2->hautMHz.value_or(frequences.back());
    o.largeurTos2KHz = (haut - bas) * 1000;
    o.largeurOuverte = !o.bandeTos2->basMHz || !o.bandeTos2->hautMHz;
  }
  const TBandeTravail bande =
      d.bande.value_or(TBandeTravail{d.frequenceMHz, d.frequenceMHz, TOS_SANS_COUPLEUR});
  o.pireBande =
      PireSurBande(d.balayage, ChaineJusquAuPoste(o, d.descente), bande.basMHz, bande.hautMHz);
  o.couvreBande = o.pireBande.tos <= bande.tosMax;
}

TOptionAdaptation QuartOnde(const TLigne& ligne, const TDemandeAdaptation& d) {
  TOptionAdaptation o =
      Option(TTypeAdaptation::QuartOnde, u"λ/4 %1 (%2)"_s.arg(ligne.nom, Impedance(ligne.z0Ohm)),
             u"quart:"_s + ligne.nom, ligne);
  o.degres = {90};
  o.longueursM = {Longueur(ligne, 90, d.frequenceMHz)};
  o.chaine = {TTroncon{ligne, o.longueursM[0]}};
  Evaluer(o, d);
  return o;
}

// Two equal lengths of the line joined at both ends: half its impedance, its loss per metre.
TOptionAdaptation QuartOndeDouble(const TLigne& ligne, const TDemandeAdaptation& d) {
  TOptionAdaptation o =
      Option(TTypeAdaptation::QuartOndeDouble,
             u"2 × λ/4 %1 en parallèle (%2)"_s.arg(ligne.nom, Impedance(ligne.z0Ohm / 2)),
             u"double:"_s + ligne.nom, ligne);
  TLigne paire = ligne;
  paire.nom = u"2 × "_s + ligne.nom;
  paire.z0Ohm = ligne.z0Ohm / 2;
  o.degres = {90};
  o.longueursM = {Longueur(ligne, 90, d.frequenceMHz)};
  o.chaine = {TTroncon{paire, o.longueursM[0]}};
  Evaluer(o, d);
  return o;
}

TOptionAdaptation Directe(const TDemandeAdaptation& d) {
  TOptionAdaptation o = Option(TTypeAdaptation::Directe, u"directe"_s, u"directe"_s, std::nullopt);
  Evaluer(o, d);
  return o;
}

std::optional<TOptionAdaptation> Serie(const TLigne& ligne, const TDemandeAdaptation& d) {
  const auto s = SectionSerie(ZAuCentre(d.balayage, d.frequenceMHz), Z_EMETTEUR, ligne.z0Ohm);
  if (!s) {
    return std::nullopt;
  }
  TOptionAdaptation o =
      Option(TTypeAdaptation::Serie, u"série %1 à la boucle + %2"_s.arg(d.ligne50.nom, ligne.nom),
             u"serie:"_s + ligne.nom, ligne);
  o.degres = {s->theta1Deg, s->theta2Deg};
  o.longueursM = {Longueur(d.ligne50, s->theta1Deg, d.frequenceMHz),
                  Longueur(ligne, s->theta2Deg, d.frequenceMHz)};
  o.chaine = {TTroncon{d.ligne50, o.longueursM[0]}, TTroncon{ligne, o.longueursM[1]}};
  Evaluer(o, d);
  return o;
}

TOptionAdaptation Transformateur(double rapport, const TDemandeAdaptation& d) {
  // As a builder reads a ratio: 4:1 steps down (code « transformateur:4 »), 1:4 steps up
  // (« transformateur:1:4 »).
  const QString ratio =
      rapport >= 1 ? QString::number(rapport) + u":1"_s : u"1:"_s + QString::number(1 / rapport);
  TOptionAdaptation o = Option(
      TTypeAdaptation::Transformateur, u"transformateur %1 (idéal)"_s.arg(ratio),
      u"transformateur:"_s + (rapport >= 1 ? QString::number(rapport) : ratio), std::nullopt);
  o.rapport = rapport;
  o.chaine = {TTransformateur{rapport}};
  Evaluer(o, d);
  return o;
}

// Runs of options whose worst SWR across the band is within 0.05 of the best left, each simplest
// first: a chain of small steps does not carry a harder match past a simpler one far better.
void Classer(std::vector<TOptionAdaptation>& options) {
  const auto pire = [](const TOptionAdaptation& o) {
    return std::isnan(o.pireBande.tos) ? INFINITY : o.pireBande.tos;
  };
  std::stable_sort(options.begin(), options.end(), [&](const auto& a, const auto& b) {
    if (pire(a) != pire(b)) {
      return pire(a) < pire(b);
    }
    if (a.tosF != b.tosF) {
      return a.tosF < b.tosF;
    }
    return a.largeurTos2KHz > b.largeurTos2KHz;
  });
  for (auto debut = options.begin(); debut != options.end();) {
    const double plafond = pire(*debut) + ECART_TOS_EGAL + 1e-9;
    const auto fin = std::find_if(std::next(debut), options.end(),
                                  [&](const TOptionAdaptation& o) { return pire(o) > plafond; });
    std::stable_sort(debut, fin, [](const auto& a, const auto& b) {
      return Complexite(a.type) < Complexite(b.type);
    });
    debut = fin;
  }
}

}  // namespace

TChaine ChaineJusquAuPoste(const TOptionAdaptation& adaptation,
                           const std::optional<TDescente>& descente) {
  TChaine chaine = adaptation.chaine;
  if (descente) {
    chaine.push_back(TTroncon{descente->ligne, descente->longueurM});
  }
  return chaine;
}

double TosAdapteAuBord(double r, double penteXOhm, double frequenceMHz,
                       const TBandeTravail& bande) {
  const double ecart = std::max(std::abs(bande.basMHz / frequenceMHz - 1),
                                std::abs(bande.hautMHz / frequenceMHz - 1));
  // Z / R = 1 + jx once matched: |Γ| = x / √(4 + x²).
  const double x = std::abs(penteXOhm) * ecart / r;
  const double gamma = x / std::sqrt(4 + x * x);
  return r > 0 ? (1 + gamma) / (1 - gamma) : INFINITY;
}

TPireBande PireSurBande(const std::vector<TPointZ>& balayage, const TChaine& chaine, double basMHz,
                        double hautMHz) {
  const auto tos = [&](double f) {
    return TPireBande{TOS(ZEntree(ZInterpolee(balayage, f), chaine, f), Z_EMETTEUR), f};
  };
  // From the bottom edge up: of equal worsts, the lowest.
  TPireBande pire = tos(basMHz);
  const auto garder = [&pire](const TPireBande& ici) {
    if (ici.tos > pire.tos) {
      pire = ici;
    }
  };
  for (const TPointZ& p : balayage) {
    if (p.frequenceMHz > basMHz && p.frequenceMHz < hautMHz) {
      garder(tos(p.frequenceMHz));
    }
  }
  garder(tos(hautMHz));
  return pire;
}

Complexe ZAuCentre(const std::vector<TPointZ>& balayage, double frequenceMHz) {
  const auto proche = std::min_element(balayage.begin(), balayage.end(), [&](auto& a, auto& b) {
    return std::abs(a.frequenceMHz - frequenceMHz) < std::abs(b.frequenceMHz - frequenceMHz);
  });
  return proche == balayage.end() ? Complexe(NAN, NAN) : proche->z;
}

Complexe ZInterpolee(const std::vector<TPointZ>& b, double frequenceMHz) {
  const auto suivant =
      std::lower_bound(b.begin(), b.end(), frequenceMHz,
                       [](const TPointZ& p, double f) { return p.frequenceMHz < f; });
  const size_t i = std::clamp<size_t>(size_t(suivant - b.begin()), 1, b.size() - 1);
  const TPointZ& a = b[i - 1];
  const TPointZ& c = b[i];
  const double t = (frequenceMHz - a.frequenceMHz) / (c.frequenceMHz - a.frequenceMHz);
  return a.z + t * (c.z - a.z);
}

std::optional<TSectionSerie> SectionSerie(Complexe charge, double z0, double z1) {
  const double n = z1 / z0, r = charge.real() / z0, x = charge.imag() / z0;
  const double numerateur = (r - 1) * (r - 1) + x * x;
  const double denominateur = r * (n - 1 / n) * (n - 1 / n) - numerateur;
  if (!(denominateur > 0) || !(r > 0)) {
    return std::nullopt;
  }
  std::optional<TSectionSerie> plusCourte;
  for (const double signe : {1.0, -1.0}) {
    const double t2 = signe * std::sqrt(numerateur / denominateur);
    const double t1 = ((n - r / n) * t2 + x) / (r + x * n * t2 - 1);
    const TSectionSerie s{Degres(std::atan(t1)), Degres(std::atan(t2))};
    if (!plusCourte || s.theta1Deg + s.theta2Deg < plusCourte->theta1Deg + plusCourte->theta2Deg) {
      plusCourte = s;
    }
  }
  return plusCourte;
}

std::vector<TLigne> MeilleureParImpedance(const std::vector<TLigne>& catalogue,
                                          double frequenceMHz) {
  std::map<long, TLigne> meilleures;
  for (const TLigne& l : catalogue) {
    const long cle = std::lround(l.z0Ohm);
    const auto it = meilleures.find(cle);
    if (it == meilleures.end() ||
        l.PerteDb100m(frequenceMHz) < it->second.PerteDb100m(frequenceMHz)) {
      meilleures[cle] = l;
    }
  }
  std::vector<TLigne> lignes;
  for (const auto& [cle, l] : meilleures) {
    lignes.push_back(l);
  }
  return lignes;
}

std::vector<TOptionAdaptation> OptionsAdaptation(const TDemandeAdaptation& d) {
  TOptionAdaptation calculateur = QuartOnde(d.sectionCalculateur, d);
  calculateur.calculateur = true;
  calculateur.nom += u" (calculateur)"_s;
  std::vector<TOptionAdaptation> autres = {Directe(d)};
  for (const double rapport : TRANSFORMATEURS) {
    autres.push_back(Transformateur(rapport, d));
  }
  for (const TLigne& ligne : d.lignes) {
    autres.push_back(QuartOnde(ligne, d));
    autres.push_back(QuartOndeDouble(ligne, d));
    if (std::lround(ligne.z0Ohm) != std::lround(Z_EMETTEUR)) {
      if (auto serie = Serie(ligne, d)) {
        autres.push_back(*serie);
      }
    }
  }
  Classer(autres);
  autres.insert(autres.begin(), calculateur);
  return autres;
}

}  // namespace Ligne
