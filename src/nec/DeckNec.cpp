#include "nec/DeckNec.h"

#include <cmath>

#include <QStringList>

#include "calc/Constantes.h"

using namespace Qt::StringLiterals;

namespace Nec {

namespace {

QString N(double valeur) {
  return QString::number(valeur, 'g', 10);
}

QString Fil(int tag, int segments, double x1, double z1, double x2, double z2, double rayon) {
  return u"GW %1 %2 %3 0 %4 %5 0 %6 %7"_s.arg(tag).arg(segments).arg(N(x1), N(z1), N(x2), N(z2),
                                                                     N(rayon));
}

QString CarteSol(TSol sol) {
  const TDescriptionSol& d = DescriptionSol(sol);
  if (sol == TSol::Parfait) {
    return u"GN 1"_s;
  }
  return u"GN 2 0 0 0 %1 %2"_s.arg(N(d.permittivite), N(d.conductivite));
}

// The metal in plain ASCII, with the jacket, its outer diameter and εr.
QString CommentaireFil(const TModeleBoucle& modele) {
  QString texte = DescriptionConducteur(modele.fil.conducteur).option.toString();
  if (EstIsole(modele.fil)) {
    texte += u", isolant %1 %2 mm er %3"_s.arg(DescriptionIsolant(modele.fil.isolant).option,
                                               N(DiametreIsolantMm(modele.fil, modele.diametreMm)),
                                               N(Permittivite(modele.fil)));
  }
  return texte;
}

// A bare wire's loss by its conductivity; under a jacket, the conductivity load would take the
// equivalent radius for the conductor's, so the jacket's series load per metre carries the loss.
QString CarteCharge(const TModeleBoucle& modele) {
  if (!EstIsole(modele.fil)) {
    return u"LD 5 0 0 0 %1"_s.arg(N(DescriptionConducteur(modele.fil.conducteur).conductivite));
  }
  const TChargeIsolant charge = ChargeIsolant(modele.fil, modele.diametreMm, modele.frequenceMHz);
  return u"LD 2 0 0 0 %1 %2 0"_s.arg(N(charge.resistanceOhmParM), N(charge.inductanceHParM));
}

}  // namespace

TSegmentAlimente SegmentAlimente(const TModeleBoucle& modele, int segmentsParCote) {
  return {modele.polarisation == TPolarisation::Horizontale ? 1 : 3, (segmentsParCote + 1) / 2};
}

QString EcrireDeck(const TModeleBoucle& modele, int segmentsParCote,
                   std::span<const TCalculNec> calculs) {
  const double cote = CoteM(modele);
  const double hauteurTriangle = cote * Noyau::RACINE_3 * 0.5;
  const double rayon = RayonEquivalentM(modele.fil, modele.diametreMm);
  const bool sol = modele.sol != TSol::Libre;
  const double base = sol ? modele.hauteurM : 0;
  const double sommet = base + hauteurTriangle;
  const TSegmentAlimente alimentation = SegmentAlimente(modele, segmentsParCote);

  QStringList cartes;
  // Comments in plain ASCII: some NEC-2 programs read nothing else.
  cartes << u"CM Orvane : delta loop %1 MHz, perimetre %2 m, fil %3 mm, %4"_s.arg(
                N(modele.frequenceMHz), N(modele.perimetreM), N(modele.diametreMm),
                CommentaireFil(modele))
         << u"CM %1, %2"_s.arg(modele.polarisation == TPolarisation::Horizontale
                                   ? u"alimentation au milieu de la base"_s
                                   : u"alimentation au milieu du cote gauche"_s,
                               sol ? u"base a %1 m au-dessus du sol %2"_s.arg(
                                         N(modele.hauteurM), DescriptionSol(modele.sol).option)
                                   : u"espace libre"_s)
         << u"CE"_s << Fil(1, segmentsParCote, -cote / 2, base, cote / 2, base, rayon)
         << Fil(2, segmentsParCote, cote / 2, base, 0, sommet, rayon)
         << Fil(3, segmentsParCote, 0, sommet, -cote / 2, base, rayon)
         << (sol ? u"GE 1"_s : u"GE 0"_s);
  if (sol) {
    cartes << CarteSol(modele.sol);
  }
  // No current tables: only the impedances and the pattern are read.
  cartes << CarteCharge(modele)
         << u"EX 0 %1 %2 0 1 0"_s.arg(alimentation.tag).arg(alimentation.segment)
         << u"PT -1 0 0 0"_s;
  for (const TCalculNec& calcul : calculs) {
    const TFrequences& f = calcul.frequences;
    cartes << u"FR 0 %1 0 0 %2 %3"_s.arg(f.nombre).arg(N(f.debutMHz), N(f.pasMHz));
    if (calcul.diagrammes.empty()) {
      cartes << u"XQ"_s;
    }
    for (const TGrilleDiagramme& d : calcul.diagrammes) {
      // Vertical and horizontal components with the total, power gain in dBi.
      cartes << u"RP 0 %1 %2 1000 %3 %4 %5 %6"_s.arg(d.nombreTheta)
                    .arg(d.nombrePhi)
                    .arg(N(d.thetaDebut), N(d.phiDebut), N(d.pasTheta), N(d.pasPhi));
    }
  }
  cartes << u"EN"_s;
  return cartes.join(u'\n') + u'\n';
}

}  // namespace Nec
