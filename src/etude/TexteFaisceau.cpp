#include "etude/TexteFaisceau.h"

#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"

using namespace Qt::StringLiterals;

namespace Etude {

namespace {

QString CodeExtremite(Ligne::TExtremite extremite) {
  return extremite == Ligne::TExtremite::Court ? u"court"_s : u"ouvert"_s;
}

}  // namespace

QString TexteStub(const Ligne::TStub& stub, QChar ds) {
  return u"stub %1 %2 de %3 m"_s.arg(
      stub.ligne.nom,
      stub.extremite == Ligne::TExtremite::Court ? u"court-circuité"_s : u"ouvert"_s,
      Noyau::FormaterFixe(stub.longueurM, 3, ds));
}

QString TexteReflecteur(const Nec::TModeleBoucle& modele, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Nec::TReflecteur& r = *modele.reflecteur;
  const QString derriere = f(r.espacementM, 3) + u" m derrière"_s;
  if (r.stub) {
    return u"boucle égale, "_s + derriere + u", "_s + TexteStub(*r.stub, ds);
  }
  return u"réflecteur fermé de "_s + f(r.perimetreM, 3) + u" m, "_s + derriere;
}

QString TexteBandeAvantArriere(const TFaisceauAnalyse& faisceau, double frequenceMHz, QChar ds) {
  if (!faisceau.bandeAvantArriere) {
    return u"aucune : %1 dB à F"_s.arg(Noyau::FormaterFixe(faisceau.avantArriereDb, 1, ds));
  }
  return TexteBande(faisceau.bandeAvantArriere, frequenceMHz, ds);
}

std::vector<std::pair<QString, QString>> LignesFaisceau(const TResultatAnalyse& r, QChar ds) {
  const Noyau::TFormateur f{ds};
  const TFaisceauAnalyse& a = *r.faisceau;
  return {
      {u"Deux boucles"_s, TexteReflecteur(r.modele, ds)},
      {u"Jugé à l'élévation"_s, f(a.elevationDeg, 1) + u"°"_s},
      {u"Gain avant"_s, f(a.gainAvantDbi, 2) + u" dBi"_s},
      {u"Avant/arrière (180°)"_s, f(a.avantArriereDb, 1) + u" dB"_s},
      {u"Avant/arrière au pire (120°)"_s, f(a.arrierePireDb, 1) + u" dB"_s},
      {u"Bande avant/arrière ≥ 15 dB"_s, TexteBandeAvantArriere(a, r.modele.frequenceMHz, ds)},
  };
}

void AjouterJsonFaisceau(QJsonObject& objet, const TResultatAnalyse& r) {
  AjouterJsonFaisceau(objet, r.modele, r.ajustage ? r.ajustage->perimetreM : r.modele.perimetreM,
                      r.faisceau);
}

QString TexteFaisceau(const Nec::TModeleBoucle& modele, const TFaisceauAnalyse& a, QChar ds) {
  const Noyau::TFormateur f{ds};
  QString bande = a.bandeAvantArriere
                      ? u"≥ 15 dB sur "_s + TexteBande(a.bandeAvantArriere, modele.frequenceMHz, ds)
                      : u"jamais 15 dB autour de F"_s;
  return u"Faisceau : %1 ; avant %2 dBi, avant/arrière %3 dB, au pire %4 dB sur 120°, %5"_s.arg(
      TexteReflecteur(modele, ds), f(a.gainAvantDbi, 2), f(a.avantArriereDb, 1),
      f(a.arrierePireDb, 1), bande);
}

void AjouterJsonFaisceau(QJsonObject& objet, const Nec::TModeleBoucle& modele,
                         double perimetreCoupeM, const std::optional<TFaisceauAnalyse>& faisceau) {
  objet[u"elements"_s] = modele.reflecteur ? 2 : 1;
  if (!modele.reflecteur || !faisceau) {
    return;
  }
  const Nec::TReflecteur& reflecteur = *modele.reflecteur;
  objet[u"espacement_m"_s] = reflecteur.espacementM;
  if (const auto& stub = reflecteur.stub) {
    objet[u"stub"_s] = QJsonObject{{u"ligne"_s, stub->ligne.nom},
                                   {u"extremite"_s, CodeExtremite(stub->extremite)},
                                   {u"longueur_m"_s, stub->longueurM}};
  } else {
    Nec::TModeleBoucle coupe = modele;
    coupe.perimetreM = perimetreCoupeM;
    const Nec::TModeleBoucle m = *Nec::ModeleReflecteur(coupe);
    const Forme::TTriangle t = Nec::TriangleModele(m, m.perimetreM);
    const bool sol = m.sol != Nec::TSol::Libre;
    objet[u"reflecteur"_s] = QJsonObject{
        {u"perimetre_m"_s, m.perimetreM},
        {u"hauteur_basse_m"_s, sol ? Json(t.hauteurBasseM) : QJsonValue(QJsonValue::Null)},
        {u"hauteur_haute_m"_s, sol ? Json(t.hauteurHauteM) : QJsonValue(QJsonValue::Null)},
        {u"largeur_m"_s, Json(t.coteHorizontalM)}};
  }
  const TFaisceauAnalyse& a = *faisceau;
  objet[u"elevation_faisceau_deg"_s] = a.elevationDeg;
  objet[u"gain_avant_dbi"_s] = Json(a.gainAvantDbi);
  objet[u"avant_arriere_db"_s] = Json(a.avantArriereDb);
  objet[u"arriere_pire_db"_s] = Json(a.arrierePireDb);
  // Where an edge lies past the sweep, the width is only known to be more than what it holds.
  const auto& bande = a.bandeAvantArriere;
  const double f = modele.frequenceMHz;
  if (!bande) {
    objet[u"bande_avant_arriere_15db_khz"_s] = 0;
  } else if (bande->basMHz && bande->hautMHz) {
    objet[u"bande_avant_arriere_15db_khz"_s] = (*bande->hautMHz - *bande->basMHz) * 1000;
  } else {
    objet[u"bande_avant_arriere_15db_khz"_s] = QJsonValue::Null;
    objet[u"bande_avant_arriere_15db_min_khz"_s] =
        (bande->hautMHz.value_or(f * (1 + Nec::DEMI_LARGEUR_BALAYAGE)) -
         bande->basMHz.value_or(f * (1 - Nec::DEMI_LARGEUR_BALAYAGE))) *
        1000;
  }
}

}  // namespace Etude
