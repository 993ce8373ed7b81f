#include "projet/TexteProjet.h"

#include <cmath>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"
#include "projet/ListeCoupe.h"

using namespace Qt::StringLiterals;

namespace Projet {

namespace {

constexpr double CENTIMETRE = 0.01;

QString Centimetres(double metres, QChar ds) {
  return Noyau::FormaterFixe(std::abs(metres) * 100, 1, ds) + u" cm"_s;
}

}  // namespace

QString PhraseProjet(const TProjet& p, QChar ds) {
  const Noyau::TFormateur f{ds};
  return u"Boucle à couper : %1 m ; à %2 MHz %3, SWR %4 à travers %5."_s.arg(
      f(p.perimetreM, 3), f(p.FrequenceMHz(), 3), Etude::TexteImpedance(p.zF, ds),
      Etude::TexteTOS(p.adaptation.tosF, ds), p.adaptation.nom);
}

QStringList LignesProjet(const TProjet& p, QChar ds) {
  QStringList lignes{u"BOUCLE À COUPER"_s, u"  "_s + PhraseProjet(p, ds)};
  for (const QString& ligne : LignesCoupe(ListeCoupe(p, ds), ds)) {
    lignes << u"  "_s + ligne;
  }
  return lignes << QString();
}

QString PhraseRetouche(const TProjet& p, const Mesure::TConseilMesure& c, QChar ds) {
  const Noyau::TFormateur f{ds};
  const double difference = c.perimetreConseilleM - c.perimetreConstruitM;
  const Forme::TTriangle avant = Nec::TriangleModele(p.modele, c.perimetreConstruitM);
  const Forme::TTriangle apres = Nec::TriangleModele(p.modele, c.perimetreConseilleM);
  const bool sommetHaut = apres.sommet == Forme::TSommet::Haut;
  if (Mesure::RienACouper(c)) {
    return {};
  }
  QString texte = u"%1 %2 à chaque bout du fil, au point d'alimentation (%3). "_s.arg(
      difference < 0 ? u"Couper"_s : u"Ajouter"_s, Centimetres(difference / 2, ds),
      ListeCoupe(p, ds).alimentation);
  const double horizontal = apres.coteHorizontalM - avant.coteHorizontalM;
  texte +=
      u"Pendue, le côté horizontal passe à %1 m et les côtés obliques à %2 m : les %3 "
      u"%4 de %5 (%6 chacun)"_s.arg(
          f(apres.coteHorizontalM, 3), f(apres.coteObliqueM, 3),
          sommetHaut ? u"piquets des coins bas"_s : u"supports des coins hauts"_s,
          horizontal < 0 ? u"se rapprochent"_s : u"s'écartent"_s, Centimetres(horizontal, ds),
          Centimetres(horizontal / 2, ds));
  // By its angle the loop scales about its lowest point: the highest moves with it.
  const double haut = apres.hauteurHauteM - avant.hauteurHauteM;
  if (std::abs(haut) >= CENTIMETRE / 2) {
    const QString verbe = sommetHaut ? (haut < 0 ? u"descend"_s : u"monte"_s)
                                     : (haut < 0 ? u"descendent"_s : u"montent"_s);
    texte += (sommetHaut ? u" ; le sommet %1 de %2 sur le mât"_s : u" ; les coins hauts %1 de %2"_s)
                 .arg(verbe, Centimetres(haut, ds));
  }
  return texte + u'.';
}

}  // namespace Projet
