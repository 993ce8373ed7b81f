#include "projet/ListeCoupe.h"

#include "calc/NombresRegionaux.h"
#include "etude/TexteAdaptation.h"

using namespace Qt::StringLiterals;

namespace Projet {

namespace {

constexpr double Z0_SYMETRIQUE_MIN = 200;  // Ω

struct TNoms {
  QString horizontal, coinGauche, sommet;
};

TNoms Noms(Forme::TSommet sommet) {
  if (sommet == Forme::TSommet::Haut) {
    return {u"base"_s, u"coin bas gauche"_s, u"sommet"_s};
  }
  return {u"côté du haut"_s, u"coin haut gauche"_s, u"sommet (en bas)"_s};
}

QString Alimentation(const TProjet& p, const Forme::TTriangle& t, QChar ds) {
  const Noyau::TFormateur f{ds};
  const TNoms noms = Noms(t.sommet);
  const Forme::TAlimentation a = Nec::AlimentationModele(p.modele);
  const double depuis = Forme::PointAlimentation(t, a).depuisCoinM;
  switch (a) {
    case Forme::TAlimentation::MilieuHorizontal:
      return u"au milieu du %1, à %2 m du %3"_s.arg(
          t.sommet == Forme::TSommet::Haut ? u"côté horizontal (base)"_s : noms.horizontal,
          f(depuis, 3), noms.coinGauche);
    case Forme::TAlimentation::MilieuOblique:
      return u"au milieu du côté gauche, à %1 m du sommet"_s.arg(f(depuis, 3));
    case Forme::TAlimentation::CoinHorizontal:
      return u"au "_s + noms.coinGauche;
    case Forme::TAlimentation::Sommet:
      return u"au sommet"_s;
    case Forme::TAlimentation::QuartOnde:
      return u"sur le côté gauche, à %1 m du sommet"_s.arg(f(t.PerimetreM() / 4, 3));
  }
  return {};
}

QStringList Supports(const TProjet& p, const Forme::TTriangle& t, QChar ds) {
  const Noyau::TFormateur f{ds};
  const QString ecart = f(t.coteHorizontalM, 2) + u" m"_s;
  // In free space there is no ground to measure heights from.
  const bool sol = p.modele.sol != Nec::TSol::Libre;
  const auto hauteur = [&](double h) { return sol ? u" à "_s + f(h, 2) + u" m"_s : QString(); };
  if (t.sommet == Forme::TSommet::Haut) {
    return {
        u"sommet sur le mât"_s + hauteur(t.hauteurHauteM),
        u"coins bas gauche et droit"_s + hauteur(t.hauteurBasseM) + u", piquets espacés de "_s +
            ecart,
        sol ? u"point le plus bas : la base, à "_s + f(t.hauteurBasseM, 2) + u" m"_s : QString()};
  }
  return {
      u"coins haut gauche et droit"_s + hauteur(t.hauteurHauteM) + u", supports espacés de "_s +
          ecart,
      u"sommet en bas, ancré"_s + hauteur(t.hauteurBasseM),
      sol ? u"point le plus bas : le sommet, à "_s + f(t.hauteurBasseM, 2) + u" m"_s : QString()};
}

std::vector<TSectionACouper> Sections(const TProjet& p) {
  const Ligne::TOptionAdaptation& o = p.adaptation;
  const QString vers = p.descente ? u"à la descente"_s : u"à l'émetteur"_s;
  std::vector<TSectionACouper> sections;
  for (size_t i = 0; i < o.chaine.size(); ++i) {
    const auto* troncon = std::get_if<Ligne::TTroncon>(&o.chaine[i]);
    if (!troncon) {
      continue;
    }
    const bool premier = sections.empty();
    const bool dernier = i + 1 == o.chaine.size();
    const QString de = premier ? u"du point d'alimentation"_s : u"de la section précédente"_s;
    const QString a = dernier ? vers : u"à la section suivante"_s;
    sections.push_back({troncon->ligne.nom, troncon->longueurM, de + u' ' + a});
  }
  return sections;
}

QString Adaptation(const Ligne::TOptionAdaptation& o) {
  switch (o.type) {
    case Ligne::TTypeAdaptation::QuartOnde:
      return o.calculateur ? u"stub 75 Ω λ/4 (celui des formules)"_s : o.nom;
    case Ligne::TTypeAdaptation::Serie:
      return o.nom;
    case Ligne::TTypeAdaptation::QuartOndeDouble:
      return o.nom + u" : deux longueurs égales, réunies à chaque bout"_s;
    case Ligne::TTypeAdaptation::Transformateur:
      return o.nom + u", au point d'alimentation"_s;
    case Ligne::TTypeAdaptation::Directe:
      return u"directe : la descente au point d'alimentation, sans adaptation"_s;
  }
  return {};
}

// Where the first unbalanced line meets the balanced loop, or a twin line.
QString Self(const TProjet& p) {
  bool bifilaireAvant = false;
  for (const Ligne::TElement& element : p.Chaine()) {
    if (std::holds_alternative<Ligne::TTransformateur>(element)) {
      return u"Le transformateur au point d'alimentation doit être un balun de courant."_s;
    }
    const auto& troncon = std::get<Ligne::TTroncon>(element);
    if (!LigneSymetrique(troncon.ligne)) {
      return bifilaireAvant
                 ? u"Self de choc 1:1 (balun de courant) là où la ligne bifilaire rejoint le "
                   u"coaxial."_s
                 : u"Self de choc 1:1 (balun de courant) au point d'alimentation, où le coaxial "
                   u"rejoint la boucle symétrique."_s;
    }
    bifilaireAvant = true;
  }
  return u"Ligne symétrique jusqu'au poste : un coupleur symétrique, pas de self de choc."_s;
}

}  // namespace

bool LigneSymetrique(const Ligne::TLigne& ligne) {
  return ligne.z0Ohm >= Z0_SYMETRIQUE_MIN;
}

// The closed reflector is cut like the loop; the switched twin is the loop again, with a relay
// at each feed point that puts the feeder on one and the stub on the other.
QStringList DeuxiemeBoucle(const TProjet& p, const TNoms& noms, QChar ds) {
  if (!p.modele.reflecteur) {
    return {};
  }
  const Noyau::TFormateur f{ds};
  const Nec::TReflecteur& r = *p.modele.reflecteur;
  const QString plan =
      u"%1 m derrière la boucle alimentée, dans un plan parallèle, au même point bas"_s.arg(
          f(r.espacementM, 3));
  if (const auto& stub = r.stub) {
    return {u"Deuxième boucle : la même coupe, "_s + plan + u'.',
            u"Stub : %1 m de %2, %3 au bout, posé par le relais au point d'alimentation de la "
            u"boucle qui réfléchit."_s.arg(
                f(stub->longueurM, 3), stub->ligne.nom,
                stub->extremite == Ligne::TExtremite::Court ? u"court-circuité"_s : u"ouvert"_s),
            u"Relais : la descente sur une boucle et le stub sur l'autre, le faisceau part du "
            u"côté de la boucle alimentée ; relais inversés, il part de l'autre côté."_s};
  }
  Nec::TModeleBoucle coupe = p.modele;
  coupe.perimetreM = p.perimetreM;
  const Nec::TModeleBoucle reflecteur = *Nec::ModeleReflecteur(coupe);
  const Forme::TTriangle t = Nec::TriangleModele(reflecteur, reflecteur.perimetreM);
  const QString haut = p.modele.sol == Nec::TSol::Libre
                           ? QString()
                           : u" (point haut à %1 m)"_s.arg(f(t.hauteurHauteM, 2));
  return {
      u"Réflecteur fermé : %1 m (%2 %3 m, côtés %4 m), %5%6, sans coupure ni alimentation."_s.arg(
          f(reflecteur.perimetreM, 3), noms.horizontal, f(t.coteHorizontalM, 3),
          f(t.coteObliqueM, 3), plan, haut),
      u"Le faisceau part du réflecteur vers la boucle alimentée, et au-delà."_s};
}

TListeCoupe ListeCoupe(const TProjet& p, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Forme::TTriangle t = p.Triangle();
  const TNoms noms = Noms(t.sommet);
  TListeCoupe l{p.perimetreM,
                {{{noms.horizontal, t.coteHorizontalM},
                  {u"côté gauche"_s, t.coteObliqueM},
                  {u"côté droit"_s, t.coteObliqueM}}},
                Alimentation(p, t, ds),
                t.angleSommetDeg,
                Supports(p, t, ds),
                Adaptation(p.adaptation),
                Sections(p),
                Self(p),
                p.descente ? u"%1, %2 m"_s.arg(p.descente->ligne.nom, f(p.descente->longueurM, 1))
                           : u"aucune : l'émetteur au bout de l'adaptation"_s,
                DeuxiemeBoucle(p, noms, ds)};
  l.supports.removeAll(QString());
  return l;
}

QStringList LignesCoupe(const TListeCoupe& l, QChar ds) {
  const Noyau::TFormateur f{ds};
  QStringList cotes;
  for (const TCoteACouper& c : l.cotes) {
    cotes << c.nom + u' ' + f(c.longueurM, 3) + u" m"_s;
  }
  QStringList lignes{u"Fil à couper : "_s + f(l.perimetreM, 3) + u" m ("_s + cotes.join(u", "_s) +
                         u"), angle au sommet "_s + f(l.angleSommetDeg, 1) + u"°"_s,
                     u"Alimentation : "_s + l.alimentation};
  lignes << u"Supports : "_s + l.supports.join(u" ; "_s);
  lignes << u"Adaptation : "_s + l.adaptation;
  for (size_t i = 0; i < l.sections.size(); ++i) {
    const TSectionACouper& s = l.sections[i];
    lignes << u"  %1. %2 : %3 m à couper (vélocité comprise), %4"_s.arg(
        QString::number(i + 1), s.ligne, f(s.longueurM, 3), s.relie);
  }
  lignes << l.self << u"Descente : "_s + l.descente << l.deuxiemeBoucle;
  return lignes;
}

}  // namespace Projet
