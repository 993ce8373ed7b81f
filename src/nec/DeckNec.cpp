#include "nec/DeckNec.h"

#include <cmath>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Nec {

namespace {

QString N(double valeur) {
  return QString::number(valeur, 'g', 10);
}

QString Fil(int tag, const TFilNec& f, double y, double rayon) {
  return u"GW %1 %2 %3 %4 %5 %6 %4 %7 %8"_s.arg(tag)
      .arg(f.segments)
      .arg(N(f.debut.x), N(y), N(f.debut.z), N(f.fin.x), N(f.fin.z), N(rayon));
}

// Names in plain ASCII, accents dropped.
QString Ascii(const QString& texte) {
  QString ascii;
  for (const QChar c : texte.normalized(QString::NormalizationForm_D)) {
    if (c.unicode() < 128) {
      ascii += c;
    }
  }
  return ascii;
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

// The feed point, as the calculator named it for its two polarisations.
QString CommentaireAlimentation(const TModeleBoucle& modele) {
  switch (AlimentationModele(modele)) {
    case Forme::TAlimentation::MilieuHorizontal:
      return u"alimentation au milieu de la base"_s;
    case Forme::TAlimentation::MilieuOblique:
      return u"alimentation au milieu du cote gauche"_s;
    case Forme::TAlimentation::CoinHorizontal:
      return u"alimentation au coin gauche du cote horizontal"_s;
    case Forme::TAlimentation::Sommet:
      return u"alimentation au sommet"_s;
    case Forme::TAlimentation::QuartOnde:
      return u"alimentation sur le cote gauche, a lambda/4 du sommet"_s;
  }
  return {};
}

// nec2c stops on a card longer than 132 characters: comments stay within 80, at the millimetre.
QStringList CommentaireReflecteur(const TReflecteur& r) {
  const QString d = QString::number(r.espacementM, 'f', 3);
  if (const auto& stub = r.stub) {
    return {u"CM boucle identique a %1 m derriere (y = -%1), stub a son alimentation :"_s.arg(d),
            u"CM %1 %2 de %3 m, charge LD 4 a chaque frequence"_s.arg(
                Ascii(stub->ligne.nom),
                stub->extremite == Ligne::TExtremite::Court ? u"court-circuite"_s : u"ouvert"_s,
                QString::number(stub->longueurM, 'f', 3))};
  }
  return {u"CM reflecteur ferme de %1 m de perimetre, a %2 m derriere (y = -%2)"_s.arg(
      QString::number(r.perimetreM, 'f', 3), d)};
}

QString CommentaireForme(const TModeleBoucle& modele) {
  const Forme::TTriangle t = TriangleModele(modele, modele.perimetreM);
  return u"CM sommet en %1, angle au sommet %2 deg, cote horizontal %3 m, cotes obliques %4 m"_s
      .arg(t.sommet == Forme::TSommet::Haut ? u"haut"_s : u"bas"_s,
           QString::number(t.angleSommetDeg, 'f', 1), QString::number(t.coteHorizontalM, 'f', 3),
           QString::number(t.coteObliqueM, 'f', 3));
}

}  // namespace

QString EcrireDeck(const TModeleBoucle& modele, int segmentsParCote,
                   std::span<const TCalculNec> calculs) {
  return EcrireDeck(modele, FilsStructure(modele, segmentsParCote), calculs);
}

QString EcrireDeck(const TModeleBoucle& modele, const TFilsStructure& structure,
                   std::span<const TCalculNec> calculs) {
  const double rayon = RayonEquivalentM(modele.fil, modele.diametreMm);
  const bool sol = modele.sol != TSol::Libre;
  const TFilsBoucle& boucle = structure.alimentee;

  QStringList cartes;
  // Comments in plain ASCII: some NEC-2 programs read nothing else.
  cartes << u"CM Orvane : delta loop %1 MHz, perimetre %2 m, fil %3 mm, %4"_s.arg(
                N(modele.frequenceMHz), N(modele.perimetreM), N(modele.diametreMm),
                CommentaireFil(modele))
         << u"CM %1, %2"_s.arg(
                CommentaireAlimentation(modele),
                sol ? u"%1 a %2 m au-dessus du sol %3"_s.arg(
                          Forme::ParDefaut(modele.forme) ? u"base"_s : u"point bas"_s,
                          N(modele.hauteurM), DescriptionSol(modele.sol).option)
                    : u"espace libre"_s);
  if (!Forme::ParDefaut(modele.forme)) {
    cartes << CommentaireForme(modele);
  }
  if (modele.reflecteur) {
    cartes << CommentaireReflecteur(*modele.reflecteur);
  }
  cartes << u"CE"_s;
  int tag = 0;
  for (const TFilNec& f : boucle.fils) {
    cartes << Fil(++tag, f, 0, rayon);
  }
  std::optional<QString> segmentStub;
  if (const auto& reflecteur = structure.reflecteur) {
    const int premier = tag;
    for (const TFilNec& f : reflecteur->fils) {
      cartes << Fil(++tag, f, -modele.reflecteur->espacementM, rayon);
    }
    if (modele.reflecteur->stub) {
      const int seg = reflecteur->segmentAlimente;
      segmentStub = u"%1 %2 %2"_s.arg(premier + reflecteur->tagAlimente).arg(seg);
    }
  }
  cartes << (sol ? u"GE 1"_s : u"GE 0"_s);
  if (sol) {
    cartes << CarteSol(modele.sol);
  }
  const auto requetes = [&](const TCalculNec& calcul, const TFrequences& f) {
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
  };
  // No current tables: only the impedances and the pattern are read.
  if (!segmentStub) {
    cartes << CarteCharge(modele)
           << u"EX 0 %1 %2 0 1 0"_s.arg(boucle.tagAlimente).arg(boucle.segmentAlimente)
           << u"PT -1 0 0 0"_s;
    for (const TCalculNec& calcul : calculs) {
      requetes(calcul, calcul.frequences);
    }
    cartes << u"EN"_s;
    return cartes.join(u'\n') + u'\n';
  }
  // The stub's impedance changes with f: a fixed load of its value at each frequency, all loads
  // cleared before the next.
  cartes << u"EX 0 %1 %2 0 1 0"_s.arg(boucle.tagAlimente).arg(boucle.segmentAlimente)
         << u"PT -1 0 0 0"_s;
  bool premier = true;
  for (const TCalculNec& calcul : calculs) {
    for (int i = 0; i < calcul.frequences.nombre; ++i) {
      const double f = calcul.frequences.debutMHz + i * calcul.frequences.pasMHz;
      const std::complex<double> z = Ligne::ZStub(*modele.reflecteur->stub, f);
      if (!premier) {
        cartes << u"LD -1"_s;
      }
      premier = false;
      cartes << CarteCharge(modele)
             << u"LD 4 %1 %2 %3"_s.arg(*segmentStub, N(z.real()), N(z.imag()));
      requetes(calcul, {f, 0, 1});
    }
  }
  cartes << u"EN"_s;
  return cartes.join(u'\n') + u'\n';
}

}  // namespace Nec
