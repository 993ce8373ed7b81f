#include "nec/ModeleNec.h"

#include <cmath>
#include <numbers>

#include "calc/Constantes.h"
#include "calc/NombresRegionaux.h"
#include "nec/FilsBoucle.h"

using namespace Qt::StringLiterals;

namespace Nec {

namespace {

// NEC-2's modelling guidelines: a segment no longer than λ/20 where accuracy matters (λ/10 at
// most), and at least 8 wire radii long for the thin-wire kernel to stay within 1 %.
constexpr double SEGMENTS_PAR_LONGUEUR_ONDE = 20;
constexpr double SEGMENTS_PAR_LONGUEUR_ONDE_MIN = 10;
constexpr double HAUTEUR_SEGMENT_MIN = 0.002;  // twice what nec2c was seen to refuse

int ImpairAuDessus(double n) {
  const int entier = std::max(1, int(std::ceil(n)));
  return entier % 2 == 0 ? entier + 1 : entier;
}

int ImpairAuDessous(double n) {
  const int entier = int(std::floor(n));
  return entier % 2 == 0 ? entier - 1 : entier;
}

// The loop cut into `segments` a side, where the thin-wire model cannot hold it: a quarter-wave
// point nearer its corner than a corner feed's wire would join the sides (a little further in, R
// stops settling as the segments shrink: the model and the same cut in three differ by 1.3 % at
// 153° and 4 % at 160° on 40 m, by 1.9 % at 150° on 6 m), a segment too short for the wire, or
// two wires too close.
std::optional<TRefusModele> RefusGeometrie(const TModeleBoucle& modele, int segments) {
  const Noyau::TFormateur f{u'.'};
  const double rayon = RayonEquivalentM(modele.fil, modele.diametreMm);
  if (AlimentationModele(modele) == Forme::TAlimentation::QuartOnde) {
    const Forme::TTriangle t = TriangleModele(modele, modele.perimetreM);
    const double duCoin = Forme::PointAlimentation(t, Forme::TAlimentation::QuartOnde).depuisCoinM;
    if (duCoin < RetraitCoin(modele, segments)) {
      const double ecart = duCoin * std::cos(t.angleSommetDeg / 2 * std::numbers::pi / 180);
      return TRefusModele{
          u"Le point à λ/4 du sommet n'est qu'à %1 cm du coin du côté horizontal, où les deux fils "
          u"ne sont qu'à %2 mm l'un de l'autre : trop près d'un coin si aigu pour le modèle NEC-2. "
          u"Alimentez au coin du côté horizontal, ou choisissez un angle au sommet plus petit."_s
              .arg(f(duCoin * 100, 1), f(ecart * 1000, 1)),
          u"Alimentation trop près du coin pour NEC-2"_s};
    }
  }
  const TFilsBoucle fils = FilsBoucle(modele, segments);
  // Where the wire is thick, the model's shortest segments are 8 radii and its closest wires 4
  // radii apart exactly: the last bit does not count.
  if (const double court = SegmentLePlusCourt(fils);
      court < RAYONS_PAR_SEGMENT_MIN * rayon * (1 - 1e-9)) {
    return TRefusModele{
        u"Fil trop épais pour le modèle NEC-2 de cette forme : un segment de %1 mm doit mesurer "
        u"au moins 8 rayons du fil. Choisissez un fil plus fin ou un angle au sommet plus "
        u"proche de 60°."_s.arg(f(court * 1000, 1)),
        u"Fil trop épais pour NEC-2"_s};
  }
  if (const double ecart = EcartMinimal(fils); ecart < RAYONS_ENTRE_FILS_MIN * rayon * (1 - 1e-9)) {
    return TRefusModele{
        u"Fils trop proches pour le modèle NEC-2 : près d'un coin, un segment passe à %1 mm d'un "
        u"autre fil, où il en faut au moins 4 rayons du fil (%2 mm). Choisissez un fil plus fin, "
        u"ou un angle au sommet plus proche de 60°."_s.arg(
            f(ecart * 1000, 1), f(RAYONS_ENTRE_FILS_MIN * rayon * 1000, 1)),
        u"Fils trop proches pour NEC-2"_s};
  }
  return std::nullopt;
}

}  // namespace

const TDescriptionSol& DescriptionSol(TSol sol) {
  return SOLS[size_t(sol)];
}

std::optional<QString> RefusHauteur(double hauteurM) {
  if (hauteurM >= HAUTEUR_MIN && hauteurM <= HAUTEUR_MAX) {
    return std::nullopt;
  }
  const Noyau::TFormateur f{u'.'};
  return u"La hauteur de la base doit être entre %1 et %2 m."_s.arg(
      f(HAUTEUR_MIN, DECIMALES_HAUTEUR), QString::number(HAUTEUR_MAX));
}

double CoteM(const TModeleBoucle& modele) {
  return modele.perimetreM / 3;
}

Forme::TAlimentation AlimentationModele(const TModeleBoucle& modele) {
  return modele.forme.alimentation.value_or(modele.polarisation == TPolarisation::Horizontale
                                                ? Forme::TAlimentation::MilieuHorizontal
                                                : Forme::TAlimentation::MilieuOblique);
}

Forme::TTriangle TriangleModele(const TModeleBoucle& modele, double perimetreM) {
  if (modele.sol != TSol::Libre) {
    return Forme::Triangle(modele.forme, perimetreM, modele.hauteurM);
  }
  if (!modele.forme.hauteurHauteM) {
    return Forme::Triangle(modele.forme, perimetreM, 0);
  }
  // The two heights give the shape; free space has no ground to hang it from.
  Forme::TForme forme = modele.forme;
  *forme.hauteurHauteM -= modele.hauteurM;
  return Forme::Triangle(forme, perimetreM, 0);
}

TModeleBoucle ModeleAnalyse(const TModeleBoucle& modele) {
  TModeleBoucle m = modele;
  m.perimetreM = Forme::PerimetreSuspendu(modele.forme, modele.perimetreM, modele.hauteurM)
                     .value_or(modele.perimetreM);
  return m;
}

double CoteUnique(const TModeleBoucle& modele, double perimetreM) {
  const Forme::TTriangle t = TriangleModele(modele, perimetreM);
  constexpr double ECART_RELATIF = 1e-9;
  return std::abs(t.coteHorizontalM - t.coteObliqueM) <= ECART_RELATIF * t.coteObliqueM
             ? perimetreM / 3
             : NAN;
}

TReflecteur AuMillimetre(TReflecteur r) {
  const auto mm = [](double m) { return std::round(m * 1000) / 1000; };
  r.espacementM = mm(r.espacementM);
  r.perimetreM = mm(r.perimetreM);
  if (r.stub) {
    r.stub->longueurM = mm(r.stub->longueurM);
  }
  return r;
}

TReflecteur ReflecteurParDefaut(double frequenceMHz, double perimetreFormulesM,
                                const std::optional<Ligne::TLigne>& ligneStub) {
  constexpr double ESPACEMENT_LAMBDA = 0.15;
  constexpr double REFLECTEUR = 1.03;
  constexpr double STUB_LAMBDA = 0.19;
  TReflecteur r{ESPACEMENT_LAMBDA * Noyau::C_LUMIERE / frequenceMHz,
                REFLECTEUR * perimetreFormulesM, std::nullopt, std::nullopt};
  if (ligneStub) {
    r.perimetreM = 0;
    r.stub = Ligne::TStub{*ligneStub, Ligne::TExtremite::Court,
                          STUB_LAMBDA * Ligne::LongueurOndeM(*ligneStub, frequenceMHz)};
  }
  return AuMillimetre(r);
}

std::optional<TModeleBoucle> ModeleReflecteur(const TModeleBoucle& modele) {
  if (!modele.reflecteur) {
    return std::nullopt;
  }
  TModeleBoucle reflecteur = modele;
  reflecteur.reflecteur.reset();
  if (!modele.reflecteur->stub) {
    reflecteur.perimetreM = modele.reflecteur->perimetreM;
  }
  return reflecteur;
}

std::optional<QString> RefusReflecteur(const TModeleBoucle& modele) {
  if (!modele.reflecteur) {
    return std::nullopt;
  }
  const Noyau::TFormateur f{u'.'};
  const TReflecteur& r = *modele.reflecteur;
  const double lambda = Noyau::C_LUMIERE / modele.frequenceMHz;
  if (!(r.espacementM >= ESPACEMENT_MIN_LAMBDA * lambda * (1 - 1e-9) &&
        r.espacementM <= ESPACEMENT_MAX_LAMBDA * lambda * (1 + 1e-9))) {
    return u"L'espacement des deux boucles doit être entre %1 et %2 m à %3 MHz "
           u"(%4 à %5 longueur d'onde)."_s.arg(
               f(ESPACEMENT_MIN_LAMBDA * lambda, 2), f(ESPACEMENT_MAX_LAMBDA * lambda, 2),
               f(modele.frequenceMHz, 3), f(ESPACEMENT_MIN_LAMBDA, 2), f(ESPACEMENT_MAX_LAMBDA, 1));
  }
  if (const auto& stub = r.stub) {
    const double demiOnde = Ligne::LongueurOndeM(stub->ligne, modele.frequenceMHz) / 2;
    if (!(stub->longueurM > 0 && stub->longueurM <= demiOnde * (1 + 1e-9))) {
      return u"Le stub de %1 doit mesurer plus de 0 et au plus %2 m à %3 MHz (une demi-onde sur "
             u"la ligne)."_s.arg(stub->ligne.nom, f(demiOnde, 3), f(modele.frequenceMHz, 3));
    }
    return std::nullopt;
  }
  const double min = RAPPORT_REFLECTEUR_MIN * modele.perimetreM;
  const double max = RAPPORT_REFLECTEUR_MAX * modele.perimetreM;
  if (!(r.perimetreM >= min * (1 - 1e-9) && r.perimetreM <= max * (1 + 1e-9))) {
    return u"Le périmètre du réflecteur doit être entre %1 et %2 m : %4 à %5 fois celui de la "
           u"boucle alimentée (%3 m)."_s.arg(f(min, 3), f(max, 3), f(modele.perimetreM, 3),
                                             f(RAPPORT_REFLECTEUR_MIN, 1),
                                             f(RAPPORT_REFLECTEUR_MAX, 2));
  }
  return std::nullopt;
}

TSegmentation Segmenter(const TModeleBoucle& modele) {
  if (const auto reflecteur = ModeleReflecteur(modele)) {
    if (auto refus =
            Forme::RefusForme(reflecteur->forme, reflecteur->perimetreM, reflecteur->hauteurM)) {
      return TRefusModele{u"Réflecteur : "_s + *refus, u"Forme du réflecteur impossible"_s};
    }
  }
  if (modele.sol != TSol::Libre) {
    if (auto refus = RefusHauteur(modele.hauteurM)) {
      return TRefusModele{*refus, u"Hauteur hors des limites du modèle"_s};
    }
  }
  const double lambdaMin = Noyau::C_LUMIERE / (modele.frequenceMHz * (1 + DEMI_LARGEUR_BALAYAGE));
  if (auto refus = RefusFil(modele.fil, modele.diametreMm)) {
    return TRefusModele{*refus, u"Isolant hors des limites du modèle"_s};
  }
  if (auto refus = Forme::RefusForme(modele.forme, modele.perimetreM, modele.hauteurM)) {
    return TRefusModele{*refus, u"Forme impossible"_s};
  }
  const double cote = CoteM(modele);
  const double rayon = RayonEquivalentM(modele.fil, modele.diametreMm);

  // As many as λ/20 asks, fewer (down to λ/10) when the wire is thick for such short segments.
  const int voulus = ImpairAuDessus(cote / (lambdaMin / SEGMENTS_PAR_LONGUEUR_ONDE));
  const int minimum = ImpairAuDessus(cote / (lambdaMin / SEGMENTS_PAR_LONGUEUR_ONDE_MIN));
  const int permis = ImpairAuDessous(cote / (RAYONS_PAR_SEGMENT_MIN * rayon));
  if (permis >= minimum) {
    const int segments = std::min(voulus, permis);
    // nec2c takes a wire closer to a ground than about a thousandth of its segment for one
    // lying in it, and stops.
    const double hauteurMin =
        std::ceil(HAUTEUR_SEGMENT_MIN * cote / segments * std::pow(10, DECIMALES_HAUTEUR)) /
        std::pow(10, DECIMALES_HAUTEUR);
    if (auto refus = RefusGeometrie(modele, segments)) {
      return *refus;
    }
    if (const auto reflecteur = ModeleReflecteur(modele)) {
      if (auto refus = RefusGeometrie(*reflecteur, segments)) {
        return *refus;
      }
    }
    if (modele.sol != TSol::Libre && modele.hauteurM < hauteurMin) {
      const Noyau::TFormateur f{u'.'};
      return TRefusModele{
          u"Base trop près du sol pour le modèle NEC-2 : à %1 MHz, ses segments de %2 m doivent "
          u"être à %3 m du sol au moins. Montez la base."_s.arg(
              f(modele.frequenceMHz, 3), f(cote / segments, 1), f(hauteurMin, DECIMALES_HAUTEUR)),
          u"Base trop près du sol pour NEC-2"_s};
    }
    return segments;
  }
  const Noyau::TFormateur f{u'.'};
  if (EstIsole(modele.fil)) {
    return TRefusModele{
        u"Fil isolé trop épais pour le modèle NEC-2 : à %1 MHz, un segment de %2 mm doit mesurer "
        u"au moins 8 fois le rayon équivalent du fil isolé (%3 mm). Choisissez un isolant plus "
        u"mince, un fil plus fin ou une fréquence plus basse."_s.arg(
            f(modele.frequenceMHz, 3), f(cote / minimum * 1000, 1),
            Noyau::FormaterRappel(rayon * 1000, 2, u'.')),
        u"Fil isolé trop épais pour NEC-2"_s};
  }
  const double diametreMax = 2000 * cote / minimum / RAYONS_PAR_SEGMENT_MIN;
  const QString maximum = f(std::floor(diametreMax * 10) / 10, 1);
  return TRefusModele{
      u"Fil trop épais pour le modèle NEC-2 : à %1 MHz, un segment de %2 mm doit mesurer au "
      u"moins 8 rayons du fil. Choisissez un diamètre de %3 mm au plus, ou une fréquence plus "
      u"basse."_s.arg(f(modele.frequenceMHz, 3), f(cote / minimum * 1000, 1), maximum),
      u"Fil trop épais pour NEC-2 : Ø %1 mm au plus"_s.arg(maximum)};
}

}  // namespace Nec
