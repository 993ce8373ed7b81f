#include "forme/Site.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QStringList>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Forme {

namespace {

constexpr double DEGRE = std::numbers::pi / 180;
constexpr double TOLERANCE_LIMITE = 0.002;  // m: the search rounds heights to the millimetre
// A millimetre of height and the trim move a flat triangle's angle by a few hundredths of a degree.
constexpr double TOLERANCE_ANGLE = 0.1;

// The triangle of that apex angle, its lowest point on the ground: its height and its width.
TTriangle AuSol(double perimetreM, double angleDeg) {
  return Triangle({TSommet::Haut, angleDeg, std::nullopt, std::nullopt}, perimetreM, 0);
}

double AnglePourHauteur(double perimetreM, double hauteurM) {
  return Triangle({TSommet::Haut, ANGLE_EQUILATERAL, hauteurM, std::nullopt}, perimetreM, 0)
      .angleSommetDeg;
}

// With u half the horizontal side and t the height: (P/2 − u)² = u² + t².
double AnglePourLargeur(double perimetreM, double largeurM) {
  const double demi = largeurM / 2;
  const double hauteur = std::sqrt(perimetreM * perimetreM / 4 - perimetreM * demi);
  return 2 * std::atan2(demi, hauteur) / DEGRE;
}

// A figure the builder gave, as few decimals as it needs: « 12 », « 2,5 ».
QString Rappel(double valeur, QChar ds) {
  QString texte = Noyau::FormaterFixe(valeur, 2, ds);
  while (texte.endsWith(u'0')) {
    texte.chop(1);
  }
  if (texte.endsWith(ds)) {
    texte.chop(1);
  }
  return texte;
}

// A figure needed, rounded up: 18.19 m of wire span is « au moins 18,2 m ».
QString AuMoins(double valeur, QChar ds) {
  return Noyau::FormaterFixe(std::ceil(valeur * 10 - 1e-6) / 10, 1, ds);
}

}  // namespace

std::optional<QString> RefusSite(const TSite& site, QChar ds) {
  const auto dehors = [](double cote) { return !(cote >= COTE_SITE_MIN && cote <= COTE_SITE_MAX); };
  const QString bornes =
      u"entre %1 et %2 m."_s.arg(Rappel(COTE_SITE_MIN, ds), Rappel(COTE_SITE_MAX, ds));
  if (dehors(site.hauteurMaxM)) {
    return u"La hauteur au plus haut doit être "_s + bornes;
  }
  if (dehors(site.hauteurMinM)) {
    return u"La hauteur au plus bas doit être "_s + bornes;
  }
  if (site.largeurMaxM && dehors(*site.largeurMaxM)) {
    return u"La largeur doit être "_s + bornes;
  }
  if (site.hauteurMinM >= site.hauteurMaxM) {
    return u"Le point le plus haut (%1 m) doit être au-dessus du point le plus bas (%2 m)."_s.arg(
        Rappel(site.hauteurMaxM, ds), Rappel(site.hauteurMinM, ds));
  }
  return std::nullopt;
}

double TPlageSite::HauteurTriangleM(double angleDeg) const {
  return AuSol(perimetreM, angleDeg).hauteurHauteM;
}

double TPlageSite::HauteurBasseMaxM(double angleDeg) const {
  return site.hauteurMaxM - HauteurTriangleM(angleDeg);
}

double TPlageSite::AngleMinDepuisDeg(double hauteurBasseM) const {
  return std::max(angleMinDeg, AnglePourHauteur(perimetreM, site.hauteurMaxM - hauteurBasseM));
}

std::variant<TPlageSite, TManqueSite> PlageSite(double perimetreM, const TSite& site) {
  const double hauteurs = site.hauteurMaxM - site.hauteurMinM;
  const TTriangle plat = AuSol(perimetreM, ANGLE_SOMMET_MAX);
  const TTriangle pointu = AuSol(perimetreM, ANGLE_SOMMET_MIN);
  const bool hauteursSuffisent = hauteurs >= plat.hauteurHauteM;
  const bool largeurSuffit = !site.largeurMaxM || *site.largeurMaxM >= pointu.coteHorizontalM;
  const double angleMin =
      hauteurs >= pointu.hauteurHauteM ? ANGLE_SOMMET_MIN : AnglePourHauteur(perimetreM, hauteurs);
  const double angleMax = !site.largeurMaxM || *site.largeurMaxM >= plat.coteHorizontalM
                              ? ANGLE_SOMMET_MAX
                              : AnglePourLargeur(perimetreM, *site.largeurMaxM);
  if (hauteursSuffisent && largeurSuffit && angleMin <= angleMax) {
    return TPlageSite{perimetreM, site, angleMin, angleMax};
  }
  TManqueSite manque{site, {}};
  if (hauteursSuffisent) {
    manque.remedes.push_back(
        {site.hauteurMaxM, site.hauteurMinM, AuSol(perimetreM, angleMin).coteHorizontalM});
  }
  if (largeurSuffit) {
    manque.remedes.push_back({site.hauteurMinM + AuSol(perimetreM, angleMax).hauteurHauteM,
                              site.hauteurMinM, site.largeurMaxM});
  }
  if (manque.remedes.empty()) {
    // Too low and too narrow: the triangle whose height and width stand as the site's, by
    // tan(A/2) = (b/2) / t.
    const double angle = std::clamp(2 * std::atan(*site.largeurMaxM / (2 * hauteurs)) / DEGRE,
                                    ANGLE_SOMMET_MIN, ANGLE_SOMMET_MAX);
    const TTriangle juste = AuSol(perimetreM, angle);
    manque.remedes.push_back(
        {site.hauteurMinM + juste.hauteurHauteM, site.hauteurMinM, juste.coteHorizontalM});
  }
  return manque;
}

QString TexteManque(const TManqueSite& manque, double frequenceMHz, QChar ds) {
  const TSite& site = manque.site;
  QStringList remedes;
  for (const TSite& remede : manque.remedes) {
    const bool plusHaut = remede.hauteurMaxM != site.hauteurMaxM;
    const bool plusLarge = remede.largeurMaxM != site.largeurMaxM;
    const QString haut = AuMoins(remede.hauteurMaxM, ds) + u" m au plus haut"_s;
    const QString large =
        remede.largeurMaxM ? AuMoins(*remede.largeurMaxM, ds) + u" m de large"_s : QString();
    if (plusHaut && plusLarge) {
      remedes << haut + u" et "_s + large;
    } else if (plusHaut && site.largeurMaxM) {
      remedes << haut + u" pour "_s + Rappel(*site.largeurMaxM, ds) + u" m de large"_s;
    } else {
      remedes << (plusHaut ? haut : large);
    }
  }
  return u"À %1 MHz, avec %2 m au plus haut et %3 m au plus bas, il faut au moins %4."_s.arg(
      Noyau::FormaterFixe(frequenceMHz, 3, ds), Rappel(site.hauteurMaxM, ds),
      Rappel(site.hauteurMinM, ds), remedes.join(u", ou "_s));
}

std::vector<TLimite> LimitesTouchees(const TSite& site, const TTriangle& triangle) {
  std::vector<TLimite> limites;
  if (triangle.hauteurHauteM >= site.hauteurMaxM - TOLERANCE_LIMITE) {
    limites.push_back(TLimite::Mat);
  }
  if (site.largeurMaxM && triangle.coteHorizontalM >= *site.largeurMaxM - TOLERANCE_LIMITE) {
    limites.push_back(TLimite::Largeur);
  }
  if (triangle.hauteurBasseM <= site.hauteurMinM + TOLERANCE_LIMITE) {
    limites.push_back(TLimite::HauteurMin);
  }
  if (triangle.angleSommetDeg >= ANGLE_SOMMET_MAX - TOLERANCE_ANGLE) {
    limites.push_back(TLimite::AngleMax);
  }
  if (triangle.angleSommetDeg <= ANGLE_SOMMET_MIN + TOLERANCE_ANGLE) {
    limites.push_back(TLimite::AngleMin);
  }
  return limites;
}

QString TexteLimites(const std::vector<TLimite>& limites) {
  QStringList par;
  for (const TLimite limite : limites) {
    par << LIMITES[size_t(limite)].par.toString();
  }
  return par.isEmpty() ? QString() : u"limité "_s + par.join(u" et "_s);
}

}  // namespace Forme
