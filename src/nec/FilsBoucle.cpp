#include "nec/FilsBoucle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>

namespace Nec {

namespace {

using Forme::TAlimentation;
using Forme::TPoint;

// The feed wire across a corner, as a share of the sides' segment: small enough that the corner
// stays a corner.
constexpr double DIVISION_PONT = 16;
// A source on one segment between two bends, or beside longer ones, moves R at resonance by 1 to
// 4 % when every segment is cut in three; in the middle of three equal ones, with the neighbours
// growing by 1.3, by under 0.5 % (nec2c, 40 m loops over average ground; 1.5 gives twice that).
constexpr int SEGMENTS_SOURCE = 3;
constexpr double CROISSANCE_SOURCE = 1.3;
// Beside a sharp corner that is not fed, an eighth, a quarter and a half of a segment halve what
// the corner and bottom-corner feeds move (0.9 to 0.45 % at 10°); an obtuser corner gains nothing.
constexpr double ANGLE_AIGU_DEG = 50;
constexpr double DIVISION_COIN_AIGU = 8;
constexpr double CROISSANCE_COIN_AIGU = 2;

double Distance(TPoint a, TPoint b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}

// The point `d` from `a` toward `b`.
TPoint Vers(TPoint a, TPoint b, double d) {
  const double t = d / Distance(a, b);
  return {a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t};
}

// Where a side starts, `retrait` short of its corner `a`.
TPoint Depart(TPoint a, TPoint b, double retrait) {
  return retrait == 0 ? a : Vers(a, b, retrait);
}

// The count nearest a side's length in segments of the reference length, odd, so that the middle
// of a side is a segment's centre.
int SegmentsImpairs(double longueurM, double segmentM) {
  const int n = std::max(1, int(std::lround(longueurM / segmentM)));
  return n % 2 == 0 ? n + 1 : n;
}

// Segments growing away from a corner or a source: the first one, and the factor to the next.
struct TGradation {
  double premier;
  double croissance;
};

std::vector<double> Progression(const std::optional<TGradation>& gradation, double segment) {
  std::vector<double> longueurs;
  if (gradation) {
    for (double l = gradation->premier; l < segment * (1 - 1e-9); l *= gradation->croissance) {
      longueurs.push_back(l);
    }
  }
  return longueurs;
}

// The largest ratio of two neighbouring lengths, from `avant` through `longueurs` to `apres`.
double SautMaximal(double avant, const std::vector<double>& longueurs, double apres) {
  double saut = 1;
  double precedente = avant;
  for (const double l : longueurs) {
    saut = std::max(saut, std::max(l, precedente) / std::min(l, precedente));
    precedente = l;
  }
  return std::max(saut, std::max(apres, precedente) / std::min(apres, precedente));
}

// The segments over `longueur`, between neighbours as long as each end's first (the side's own
// where it is not graded): as many steps of each end's progression as keep the lengths from
// jumping most from one segment to the next, segments no longer than the side's own between
// them; of two as good, the fewer segments.
std::vector<double> Remplir(double longueur, const std::optional<TGradation>& debut,
                            const std::optional<TGradation>& fin, double segment) {
  const std::vector<double> depuisDebut = Progression(debut, segment);
  const std::vector<double> depuisFin = Progression(fin, segment);
  const double avant = debut ? debut->premier : segment;
  const double apres = fin ? fin->premier : segment;
  const double tolerance = 1e-9 * longueur;
  std::vector<double> meilleures;
  std::pair<double, size_t> cleMeilleure{INFINITY, 0};
  for (size_t a = 0; a <= depuisDebut.size(); ++a) {
    for (size_t b = 0; b <= depuisFin.size(); ++b) {
      const double reste = longueur -
                           std::accumulate(depuisDebut.begin(), depuisDebut.begin() + a, 0.0) -
                           std::accumulate(depuisFin.begin(), depuisFin.begin() + b, 0.0);
      if (reste < -tolerance) {
        continue;
      }
      const int n = reste <= tolerance ? 0 : std::max(1, int(std::ceil(reste / segment - 1e-9)));
      for (const int compte : {n, n + 1}) {
        if (compte == 0 && reste > tolerance) {
          continue;
        }
        std::vector<double> longueurs(depuisDebut.begin(), depuisDebut.begin() + a);
        longueurs.insert(longueurs.end(), size_t(compte), reste / std::max(compte, 1));
        longueurs.insert(longueurs.end(), depuisFin.rend() - b, depuisFin.rend());
        const std::pair cle{SautMaximal(avant, longueurs, apres), longueurs.size()};
        if (!longueurs.empty() && cle < cleMeilleure) {
          cleMeilleure = cle;
          meilleures = longueurs;
        }
      }
    }
  }
  return meilleures;
}

// The corners in the order the wires go round.
enum TCoin { Gauche, Droite, Apex };

struct TCotes {
  Forme::TTriangle t;
  int horizontal, oblique;  // segments
  std::array<TPoint, 3> Coins() const { return {t.gauche, t.droite, t.apex}; }
  double SegmentHorizontal() const { return t.coteHorizontalM / horizontal; }
  double SegmentOblique() const { return t.coteObliqueM / oblique; }
  // The shorter segment of the two sides that meet at a corner.
  double SegmentAuCoin(TCoin coin) const {
    return coin == Apex ? SegmentOblique() : std::min(SegmentOblique(), SegmentHorizontal());
  }
  double AngleDeg(TCoin coin) const {
    return coin == Apex ? t.angleSommetDeg : 90 - t.angleSommetDeg / 2;
  }
};

TCotes Cotes(const TModeleBoucle& modele, double perimetreM, int segmentsParCote) {
  const Forme::TTriangle t = TriangleModele(modele, perimetreM);
  const double reference = perimetreM / 3 / segmentsParCote;
  return {t, SegmentsImpairs(t.coteHorizontalM, reference),
          SegmentsImpairs(t.coteObliqueM, reference)};
}

// A corner fed across: the feed wire, `pont` long, joins the two sides `retrait` from the corner.
struct TCoupe {
  double pont;
  double retrait;
};

double Retrait(double pont, double angleDeg) {
  return pont / (2 * std::sin(angleDeg / 2 * std::numbers::pi / 180));
}

TCoupe Coupe(const TCotes& c, TCoin coin, double rayon) {
  const double pont = std::max(c.SegmentAuCoin(coin) / DIVISION_PONT,
                               SEGMENTS_SOURCE * RAYONS_PAR_SEGMENT_MIN * rayon);
  return {pont, Retrait(pont, c.AngleDeg(coin))};
}

// The source on a side: its centre, `depuis` from the side's start, on the middle one of
// `segments` segments `longueur` long.
struct TSource {
  double depuis;
  int segments;
  double longueur;
};

// Three segments over `longueur`, or one where the wire is too thick for a third.
TSource SourceSur(double depuis, double longueur, double rayon) {
  if (longueur / SEGMENTS_SOURCE < RAYONS_PAR_SEGMENT_MIN * rayon) {
    return {depuis, 1, longueur};
  }
  return {depuis, SEGMENTS_SOURCE, longueur / SEGMENTS_SOURCE};
}

// How each end of a side starts: short of a fed corner by `retrait`, graded or not.
struct TBout {
  double retrait = 0;
  std::optional<TGradation> gradation;
};

// A corner not fed: graded when sharp, the first segment long enough for the thin-wire kernel,
// and for the second segment's centre, twice the first from the corner, to keep its distance from
// the other side, as the first's does (half its length) from the other's second. Longer than half
// a segment, it would bring the second closer than no grading does.
TBout BoutNonAlimente(const TCotes& c, TCoin coin, double rayon) {
  if (c.AngleDeg(coin) >= ANGLE_AIGU_DEG) {
    return {};
  }
  const double ecartParPremier =
      std::min(2 * std::sin(c.AngleDeg(coin) * std::numbers::pi / 180), 0.5);
  const double premier =
      std::max({c.SegmentAuCoin(coin) / DIVISION_COIN_AIGU, RAYONS_PAR_SEGMENT_MIN * rayon,
                RAYONS_ENTRE_FILS_MIN * rayon / ecartParPremier});
  if (premier > c.SegmentAuCoin(coin) / 2) {
    return {};
  }
  return {0, TGradation{premier, CROISSANCE_COIN_AIGU}};
}

struct TCote {
  TCoin debut, fin;
  double segment;
};

// Appends a side's wires, runs of equal segments in one; says where its source landed.
void Poser(TFilsBoucle& boucle, TPoint a, TPoint b, double segment, const TBout& debut,
           const TBout& fin, const std::optional<TSource>& source) {
  const double longueur = Distance(a, b);
  std::vector<double> longueurs;
  int indiceSource = 0;  // 1-based in `longueurs`, 0: none
  if (source) {
    const double demi = source->segments * source->longueur / 2;
    const TGradation autour{source->longueur, CROISSANCE_SOURCE};
    longueurs = Remplir(source->depuis - demi - debut.retrait, debut.gradation, autour, segment);
    indiceSource = int(longueurs.size()) + (source->segments + 1) / 2;
    longueurs.insert(longueurs.end(), size_t(source->segments), source->longueur);
    const std::vector<double> suite =
        Remplir(longueur - fin.retrait - source->depuis - demi, autour, fin.gradation, segment);
    longueurs.insert(longueurs.end(), suite.begin(), suite.end());
  } else {
    longueurs =
        Remplir(longueur - debut.retrait - fin.retrait, debut.gradation, fin.gradation, segment);
  }

  double position = debut.retrait;
  for (size_t i = 0; i < longueurs.size();) {
    size_t j = i + 1;
    while (j < longueurs.size() && std::abs(longueurs[j] - longueurs[i]) <= 1e-9 * longueurs[i]) {
      ++j;
    }
    const double suivante =
        position + std::accumulate(longueurs.begin() + i, longueurs.begin() + j, 0.0);
    // The ends as the corners and the feed wire have them, to the last bit.
    const TPoint p0 = i == 0 ? Depart(a, b, debut.retrait) : Vers(a, b, position);
    const TPoint p1 = j == longueurs.size() ? Depart(b, a, fin.retrait) : Vers(a, b, suivante);
    boucle.fils.push_back({p0, p1, int(j - i)});
    if (indiceSource > int(i) && indiceSource <= int(j)) {
      boucle.tagAlimente = int(boucle.fils.size());
      boucle.segmentAlimente = indiceSource - int(i);
    }
    position = suivante;
    i = j;
  }
}

}  // namespace

double RetraitCoin(const TModeleBoucle& modele, int segmentsParCote) {
  const TCotes c = Cotes(modele, modele.perimetreM, segmentsParCote);
  return Coupe(c, Gauche, RayonEquivalentM(modele.fil, modele.diametreMm)).retrait;
}

TFilsBoucle FilsBoucle(const TModeleBoucle& modele, int segmentsParCote) {
  const TAlimentation alimentation = AlimentationModele(modele);
  const double rayon = RayonEquivalentM(modele.fil, modele.diametreMm);
  TCotes c = Cotes(modele, modele.perimetreM, segmentsParCote);

  std::optional<TCoin> coinAlimente;
  if (alimentation == TAlimentation::CoinHorizontal) {
    coinAlimente = Gauche;
  } else if (alimentation == TAlimentation::Sommet) {
    coinAlimente = Apex;
  }
  std::optional<TCoupe> coupe;
  if (coinAlimente) {
    coupe = Coupe(c, *coinAlimente, rayon);
    // The corner cut off shortens the wire by 2 retrait − pont: the triangle grows by as much.
    // Where the two heights give the shape, its angle, and the cut with it, follow the perimeter.
    double perimetre = 0;
    do {
      perimetre = modele.perimetreM + 2 * coupe->retrait - coupe->pont;
      c = Cotes(modele, perimetre, segmentsParCote);
      coupe->retrait = Retrait(coupe->pont, c.AngleDeg(*coinAlimente));
    } while (std::abs(modele.perimetreM + 2 * coupe->retrait - coupe->pont - perimetre) >
             1e-12 * perimetre);
  }

  std::array<TBout, 3> bouts;
  for (const TCoin coin : {Gauche, Droite, Apex}) {
    bouts[coin] =
        coin == coinAlimente
            ? TBout{coupe->retrait, TGradation{coupe->pont / SEGMENTS_SOURCE, CROISSANCE_SOURCE}}
            : BoutNonAlimente(c, coin, rayon);
  }

  // The side fed in its length, and the source there.
  const std::array<TCote, 3> cotes = {{{Gauche, Droite, c.SegmentHorizontal()},
                                       {Droite, Apex, c.SegmentOblique()},
                                       {Apex, Gauche, c.SegmentOblique()}}};
  std::optional<TSource> source;
  size_t coteAlimente = 0;
  // The calculator's own loop keeps the deck it always had: one segment fed in the middle of nine.
  const bool boucleDuCalculateur = c.t.sommet == Forme::TSommet::Haut &&
                                   !modele.forme.hauteurHauteM &&
                                   modele.forme.angleSommetDeg == Forme::ANGLE_EQUILATERAL;
  switch (alimentation) {
    case TAlimentation::MilieuHorizontal:
    case TAlimentation::MilieuOblique: {
      coteAlimente = alimentation == TAlimentation::MilieuHorizontal ? 0 : 2;
      const TCote& cote = cotes[coteAlimente];
      const double milieu = Distance(c.Coins()[cote.debut], c.Coins()[cote.fin]) / 2;
      source = boucleDuCalculateur ? TSource{milieu, 1, cote.segment}
                                   : SourceSur(milieu, cote.segment, rayon);
      break;
    }
    case TAlimentation::QuartOnde: {
      coteAlimente = 2;
      const double depuisApex = modele.perimetreM / 4;
      const double jusquAuCoin = c.t.coteObliqueM - depuisApex;
      source = SourceSur(depuisApex, std::min(c.SegmentOblique(), jusquAuCoin * 4 / 3), rayon);
      // Within a segment of the corner, segments of one length run from the source on to it, and
      // the horizontal side starts with them: graded there instead, the model's R wanders by 2 %
      // from one apex angle to the next when every segment is cut in three.
      if (source->segments > 1 && jusquAuCoin < c.SegmentOblique()) {
        const int avant = std::max(2, int(std::ceil(jusquAuCoin / source->longueur - 0.5)));
        source->longueur = jusquAuCoin / (avant + 0.5);
        bouts[Gauche] = {0, TGradation{source->longueur, CROISSANCE_SOURCE}};
      }
      break;
    }
    case TAlimentation::CoinHorizontal:
    case TAlimentation::Sommet:
      break;
  }

  TFilsBoucle boucle{{}, 0, 0};
  const std::array<TPoint, 3> coins = c.Coins();
  for (size_t i = 0; i < cotes.size(); ++i) {
    const TCote& cote = cotes[i];
    Poser(boucle, coins[cote.debut], coins[cote.fin], cote.segment, bouts[cote.debut],
          bouts[cote.fin], source && i == coteAlimente ? source : std::nullopt);
    if (cote.fin == coinAlimente) {
      const TCote& suivant = cotes[(i + 1) % cotes.size()];
      boucle.fils.push_back({Depart(coins[cote.fin], coins[cote.debut], coupe->retrait),
                             Depart(coins[suivant.debut], coins[suivant.fin], coupe->retrait),
                             SEGMENTS_SOURCE});
      boucle.tagAlimente = int(boucle.fils.size());
      boucle.segmentAlimente = (SEGMENTS_SOURCE + 1) / 2;
    }
  }
  return boucle;
}

namespace {

struct TSegment {
  TPoint debut, fin;
};

std::vector<TSegment> Segments(const TFilsBoucle& boucle) {
  std::vector<TSegment> segments;
  for (const TFilNec& f : boucle.fils) {
    for (int k = 0; k < f.segments; ++k) {
      const auto point = [&](int i) {
        const double t = double(i) / f.segments;
        return TPoint{f.debut.x + (f.fin.x - f.debut.x) * t, f.debut.z + (f.fin.z - f.debut.z) * t};
      };
      segments.push_back({point(k), point(k + 1)});
    }
  }
  return segments;
}

double DistanceAuSegment(TPoint p, const TSegment& s) {
  const double dx = s.fin.x - s.debut.x, dz = s.fin.z - s.debut.z;
  const double t =
      std::clamp(((p.x - s.debut.x) * dx + (p.z - s.debut.z) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
  return Distance(p, {s.debut.x + dx * t, s.debut.z + dz * t});
}

}  // namespace

TFilsStructure FilsStructure(const TModeleBoucle& modele, int segmentsParCote) {
  TFilsStructure structure{FilsBoucle(modele, segmentsParCote), std::nullopt};
  if (const auto reflecteur = ModeleReflecteur(modele)) {
    structure.reflecteur = FilsBoucle(*reflecteur, segmentsParCote);
  }
  return structure;
}

int NombreSegments(const TFilsStructure& fils) {
  return NombreSegments(fils.alimentee) + (fils.reflecteur ? NombreSegments(*fils.reflecteur) : 0);
}

int NombreSegments(const TFilsBoucle& fils) {
  return std::accumulate(fils.fils.begin(), fils.fils.end(), 0,
                         [](int n, const TFilNec& f) { return n + f.segments; });
}

double SegmentLePlusCourt(const TFilsBoucle& fils) {
  double plusCourt = INFINITY;
  for (const TFilNec& f : fils.fils) {
    plusCourt = std::min(plusCourt, Distance(f.debut, f.fin) / f.segments);
  }
  return plusCourt;
}

double EcartMinimal(const TFilsBoucle& fils) {
  const std::vector<TSegment> segments = Segments(fils);
  const double tolerance = 1e-9 * SegmentLePlusCourt(fils);
  const auto touche = [&](const TSegment& a, const TSegment& b) {
    for (const TPoint p : {a.debut, a.fin}) {
      for (const TPoint q : {b.debut, b.fin}) {
        if (Distance(p, q) <= tolerance) {
          return true;
        }
      }
    }
    return false;
  };
  double ecart = INFINITY;
  for (const TSegment& s : segments) {
    const TPoint centre{(s.debut.x + s.fin.x) / 2, (s.debut.z + s.fin.z) / 2};
    for (const TSegment& autre : segments) {
      if (&autre == &s || touche(s, autre)) {
        continue;
      }
      ecart = std::min(ecart, DistanceAuSegment(centre, autre));
    }
  }
  return ecart;
}

}  // namespace Nec
