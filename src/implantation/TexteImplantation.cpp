#include "implantation/TexteImplantation.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"
#include "etude/TexteFaisceau.h"

using namespace Qt::StringLiterals;

namespace Implantation {

namespace {

const QString CRLF = u"\r\n"_s;

QJsonValue Json(double valeur) {
  return std::isfinite(valeur) && valeur > Nec::GAIN_NUL_DBI ? QJsonValue(valeur)
                                                             : QJsonValue(QJsonValue::Null);
}

QString CodeSommet(Forme::TSommet sommet) {
  return sommet == Forme::TSommet::Haut ? u"haut"_s : u"bas"_s;
}

QString CodeLimite(const std::vector<Forme::TLimite>& limites) {
  return limites.empty() ? Forme::CODE_SANS_LIMITE.toString()
                         : Forme::LIMITES[size_t(limites.front())].code.toString();
}

// « 12 », « 2,5 »: a figure the builder typed, as few decimals as it needs.
QString Rappel(double valeur, QChar ds) {
  return Noyau::LocaliserNombres(QString::number(valeur), ds);
}

QString TexteGain(double dbi, QChar ds) {
  return dbi <= Nec::GAIN_NUL_DBI ? u"aucun"_s : Noyau::FormaterFixe(dbi, 2, ds) + u" dBi"_s;
}

// The figure as the command line reads it back, to the last bit.
QString Exact(double valeur) {
  return QString::number(valeur, 'g', QLocale::FloatingPointShortest);
}

// The candidates' heights are to the millimetre.
QString Hauteur(double valeurM) {
  return QString::number(valeurM, 'f', 3);
}

// The lines of the match from the loop down, each cut to its length: none for a transformer.
QJsonArray Sections(const Ligne::TOptionAdaptation& option) {
  QJsonArray sections;
  for (const Ligne::TElement& element : option.chaine) {
    if (const auto* troncon = std::get_if<Ligne::TTroncon>(&element)) {
      sections.append(
          QJsonObject{{u"ligne"_s, troncon->ligne.nom}, {u"longueur_m"_s, troncon->longueurM}});
    }
  }
  return sections;
}

}  // namespace

QStringList ArgumentsCandidat(const TDemandeImplantation& d, const Conception::TCandidat& c) {
  const Nec::TModeleBoucle& m = d.modele;
  QStringList a = {u"--frequence"_s,
                   Exact(m.frequenceMHz),
                   u"--diametre"_s,
                   Exact(m.diametreMm),
                   u"--sol"_s,
                   Nec::DescriptionSol(m.sol).option.toString(),
                   u"--hauteur"_s,
                   Hauteur(c.boucle.hauteurBasseM),
                   u"--sommet"_s,
                   CodeSommet(c.boucle.sommet),
                   u"--hauteur-haute"_s,
                   Hauteur(c.boucle.hauteurHauteM),
                   u"--alimentation"_s,
                   Forme::DescriptionAlimentation(c.boucle.alimentation).option.toString()};
  const Nec::TFil defaut;
  if (m.fil.conducteur != defaut.conducteur) {
    a << u"--conducteur"_s << Nec::DescriptionConducteur(m.fil.conducteur).option.toString();
  }
  if (m.fil.isolant != defaut.isolant) {
    a << u"--isolant"_s << Nec::DescriptionIsolant(m.fil.isolant).option.toString();
  }
  if (m.fil.diametreIsolantMm) {
    a << u"--diametre-isolant"_s << Exact(*m.fil.diametreIsolantMm);
  }
  if (m.fil.permittivite) {
    a << u"--permittivite"_s << Exact(*m.fil.permittivite);
  }
  a << u"--choix"_s << EtudeDuCandidat(c).adaptation.code;
  const Etude::TChoixAdaptation& choix = d.choix;
  for (const QString& ligne : choix.lignes) {
    a << u"--ligne-adaptation"_s << ligne;
  }
  if (const auto& p = choix.personnelle) {
    a << u"--ligne-personnelle"_s
      << u"%1:%2:%3"_s.arg(Exact(p->z0Ohm), Exact(p->velocite), Exact(p->perteDb100mAF));
  }
  if (choix.descente) {
    a << u"--descente"_s << choix.descente->ligne.nom << u"--longueur-descente"_s
      << Exact(choix.descente->longueurM);
  }
  if (choix.bande) {
    a << u"--bande"_s << Exact(choix.bande->basMHz) + u'-' + Exact(choix.bande->hautMHz);
  }
  if (choix.coupleur) {
    a << u"--coupleur"_s;
  }
  if (const auto& r = EtudeDuCandidat(c).reflecteur) {
    a << u"--elements"_s << u"2"_s << u"--espacement"_s << Exact(r->espacementM);
    if (r->stub) {
      a << u"--commutable"_s << u"--stub"_s
        << u"%1:%2:%3"_s.arg(
               r->stub->ligne.nom,
               r->stub->extremite == Ligne::TExtremite::Court ? u"court"_s : u"ouvert"_s,
               Exact(r->stub->longueurM));
    } else {
      a << u"--perimetre-reflecteur"_s << Exact(r->perimetreM);
    }
    a << u"--elevation"_s << Exact(d.objectif.ElevationDeg());
  }
  return a;
}

std::optional<TApportFaisceau> ApportFaisceau(const Conception::TConception& c,
                                              const Conception::TCandidat& faisceau) {
  const Etude::TEtudeCandidat& e = EtudeDuCandidat(faisceau);
  if (!e.reflecteur) {
    return std::nullopt;
  }
  for (size_t i = 0; i < c.candidats.size(); ++i) {
    const Conception::TCandidat& seule = c.candidats[i];
    if (!EtudeDuCandidat(seule).reflecteur && seule.boucle == faisceau.boucle) {
      return TApportFaisceau{int(i) + 1, e.gainViseeDbi - EtudeDuCandidat(seule).gainViseeDbi,
                             e.faisceau ? e.faisceau->avantArriereDb : NAN,
                             e.reflecteur->espacementM};
    }
  }
  return std::nullopt;
}

QString TexteApport(const TApportFaisceau& a, const Conception::TObjectif& objectif, QChar ds) {
  const Noyau::TFormateur f{ds};
  return u"Sur la boucle n° %1 seule : %2 dB à %3°, %4 dB d'avant/arrière, pour un deuxième "
         u"support %5 m derrière."_s.arg(
             QString::number(a.rangBoucle),
             (a.gainDb >= 0 ? u"+"_s : u"−"_s) + f(std::abs(a.gainDb), 2),
             f(objectif.ElevationDeg(), 0), f(a.avantArriereDb, 1), f(a.espacementM, 2));
}

QString RaisonHorsBande(const Etude::TEtudeCandidat& e, QChar ds) {
  return u"SWR %1 à %2 MHz"_s.arg(Noyau::FormaterFixe(e.adaptation.pireBande.tos, 1, ds),
                                  Noyau::FormaterFixe(e.adaptation.pireBande.frequenceMHz, 3, ds));
}

std::vector<Forme::TAlimentation> AlimentationsHorsBande(const Conception::TConception& c) {
  std::vector<Forme::TAlimentation> hors;
  for (const Conception::TCandidat& candidat : c.candidats) {
    const Forme::TAlimentation a = candidat.boucle.alimentation;
    const bool couverte = std::ranges::any_of(c.candidats, [a](const Conception::TCandidat& autre) {
      return autre.boucle.alimentation == a && autre.mesure.CouvreBande();
    });
    if (!couverte && std::ranges::find(hors, a) == hors.end()) {
      hors.push_back(a);
    }
  }
  return hors;
}

Nec::TModeleBoucle ModeleCandidat(const Nec::TModeleBoucle& modele,
                                  const Conception::TCandidat& candidat) {
  Nec::TModeleBoucle m = ModeleBoucle(modele, candidat.boucle);
  m.perimetreM = EtudeDuCandidat(candidat).perimetreM;
  m.reflecteur = EtudeDuCandidat(candidat).reflecteur;
  return m;
}

QString TexteObjectif(const Conception::TObjectif& objectif, QChar ds) {
  if (objectif.but == Conception::TBut::Proche) {
    return u"proche (NVIS) : gain au zénith"_s;
  }
  return u"DX : gain à %1° au-dessus de l'horizon, dans l'axe"_s.arg(
      Rappel(objectif.elevationDx, ds));
}

QString TexteSite(const Forme::TSite& site, QChar ds) {
  return u"%1 m au plus haut, %2 m au plus bas, %3"_s.arg(
      Rappel(site.hauteurMaxM, ds), Rappel(site.hauteurMinM, ds),
      site.largeurMaxM ? Rappel(*site.largeurMaxM, ds) + u" m de large"_s : u"largeur libre"_s);
}

QStringList LignesCandidat(const Nec::TModeleBoucle& modele, const Conception::TCandidat& c,
                           int rang, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Etude::TEtudeCandidat& e = EtudeDuCandidat(c);
  const Nec::TModeleBoucle m = ModeleCandidat(modele, c);
  const Forme::TTriangle t = TriangleCandidat(c);
  QString titre = u"%1. %2Sommet en %3, alimentation : %4"_s.arg(
      QString::number(rang), e.reflecteur ? u"Deux boucles. "_s : QString(),
      CodeSommet(c.boucle.sommet), Forme::DescriptionAlimentation(c.boucle.alimentation).nom);
  if (!c.limites.empty()) {
    titre += u" — "_s + Forme::TexteLimites(c.limites);
  }
  QStringList lignes = {titre};
  if (!c.mesure.CouvreBande()) {
    lignes << u"   Ne tient pas la bande : "_s + RaisonHorsBande(e, ds);
  }
  if (c.mesure.avantArriereDb < c.mesure.avantArriereMinDb) {
    lignes << u"   Avant/arrière sous les %1 dB demandés"_s.arg(f(c.mesure.avantArriereMinDb, 1));
  }
  lignes << u"   Angle au sommet %1°, point bas %2 m, point haut %3 m, largeur %4 m"_s.arg(
      f(t.angleSommetDeg, 1), f(t.hauteurBasseM, 3), f(t.hauteurHauteM, 3),
      f(t.coteHorizontalM, 3));
  lignes << u"   Périmètre à couper %1 m : %2 ; alimentation %3"_s.arg(
      f(e.perimetreM, 3), Etude::TexteCotes(m, e.perimetreM, ds),
      Etude::TexteAlimentation(m, e.perimetreM, ds));
  lignes << u"   Z à F : %1"_s.arg(Etude::TexteImpedance(e.z, ds));
  if (e.faisceau) {
    lignes << u"   "_s + Etude::TexteFaisceau(m, *e.faisceau, ds);
  }
  lignes << u"   Gain visé %1 ; maximum %2 à %3° (vertical %4, horizontal %5)"_s.arg(
      TexteGain(e.gainViseeDbi, ds), TexteGain(e.gainMaxDbi, ds), f(e.angleDepartDeg, 1),
      TexteGain(e.gainVerticalDbi, ds), TexteGain(e.gainHorizontalDbi, ds));
  QString adaptation = u"   Adaptation : %1, SWR %2 à F"_s.arg(
      e.adaptation.nom, Etude::TexteTOS(e.adaptation.tosF, ds));
  if (e.tosPoste) {
    adaptation += u" (au poste %1)"_s.arg(Etude::TexteTOS(*e.tosPoste, ds));
  }
  lignes << adaptation;
  lignes << u"   Sur la bande, au poste : au pire %1 ; bande 2:1 %2"_s.arg(
      Etude::TextePireBande(e.adaptation, ds), Etude::TexteLargeurTos2(e.adaptation, ds));
  return lignes;
}

QString TexteImplantation(const TDemandeImplantation& d, const Conception::TConception& c,
                          QChar ds) {
  const Noyau::TFormateur f{ds};
  QStringList lignes;
  lignes << u"Boucles pour %1 MHz, %2, fil %3"_s.arg(
      f(d.modele.frequenceMHz, 3), Nec::DescriptionSol(d.modele.sol).nom.toString().toLower(),
      Etude::TexteFil(d.modele, ds));
  lignes << u"Site : "_s + TexteSite(d.site, ds);
  lignes << u"Objectif "_s + TexteObjectif(d.objectif, ds);
  const Etude::TBandeEtudiee bande = Etude::BandeEtudiee(d.modele.frequenceMHz, d.choix);
  lignes << u"Bande : "_s + Etude::TexteExigenceBande(bande, ds);
  lignes
      << u"%1 boucles analysées par NEC-2, chacune coupée pour résonner à F, ses deux hauteurs gardées."_s
             .arg(c.evaluations);
  lignes << QString();
  // A feed none of whose loops covers the band is said first, with the best that does.
  const auto premiere = std::ranges::find_if(
      c.candidats,
      [](const Conception::TCandidat& candidat) { return candidat.mesure.CouvreBande(); });
  for (const Forme::TAlimentation a : AlimentationsHorsBande(c)) {
    QString phrase = u"Alimentation %1 : aucune boucle ne tient la bande"_s.arg(
        Forme::DescriptionAlimentation(a).nom);
    if (premiere != c.candidats.end()) {
      phrase += u" ; la meilleure qui la tient est la n° %1 (sommet en %2, %3)"_s.arg(
          QString::number(premiere - c.candidats.begin() + 1), CodeSommet(premiere->boucle.sommet),
          Forme::DescriptionAlimentation(premiere->boucle.alimentation).nom);
    }
    lignes << phrase + u'.';
  }
  if (!c.candidats.empty() && premiere == c.candidats.end()) {
    lignes << u"Aucune boucle de ce site ne tient la bande : elles suivent, par gain."_s;
  }
  if (!AlimentationsHorsBande(c).empty()) {
    lignes << QString();
  }
  int rang = 1;
  for (const Conception::TCandidat& candidat : c.candidats) {
    lignes << LignesCandidat(d.modele, candidat, rang++, ds);
    if (const auto apport = ApportFaisceau(c, candidat)) {
      lignes << u"   "_s + TexteApport(*apport, d.objectif, ds);
    }
    lignes << QString();
  }
  for (const Conception::TEchec& echec : c.echecs) {
    lignes << u"Sans boucle, sommet en %1, alimentation : %2 — %3"_s.arg(
        CodeSommet(echec.sommet), Forme::DescriptionAlimentation(echec.alimentation).nom,
        Noyau::LocaliserNombres(echec.raison, ds));
  }
  if (c.candidats.empty()) {
    lignes << u"Aucune boucle n'a pu être analysée dans ce site."_s;
  }
  return lignes.join(CRLF) + CRLF;
}

QByteArray JsonRefusImplantation(const TDemandeImplantation& d, const QString& erreur) {
  QJsonObject o{{u"erreur"_s, erreur}};
  if (Forme::RefusSite(d.site, u'.')) {
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
  }
  const auto plage = Forme::PlageSite(d.modele.perimetreM, d.site);
  if (const auto* manque = std::get_if<Forme::TManqueSite>(&plage)) {
    for (const Forme::TSite& remede : manque->remedes) {
      const bool plusHaut = remede.hauteurMaxM > d.site.hauteurMaxM;
      const bool plusLarge =
          remede.largeurMaxM && (!d.site.largeurMaxM || *remede.largeurMaxM > *d.site.largeurMaxM);
      // One remedy alone says what it needs; the two together only where neither alone does.
      if (plusHaut && !plusLarge) {
        o[u"hauteur_necessaire_m"_s] = remede.hauteurMaxM;
      } else if (plusLarge && !plusHaut) {
        o[u"largeur_necessaire_m"_s] = *remede.largeurMaxM;
      } else if (plusHaut && plusLarge && manque->remedes.size() == 1) {
        o[u"hauteur_necessaire_m"_s] = remede.hauteurMaxM;
        o[u"largeur_necessaire_m"_s] = *remede.largeurMaxM;
      }
    }
  }
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

QByteArray JsonImplantation(const TDemandeImplantation& d, const Conception::TConception& c) {
  const Forme::TSite& s = d.site;
  const QJsonObject site{
      {u"frequence_mhz"_s, d.modele.frequenceMHz},
      {u"sol"_s, Nec::DescriptionSol(d.modele.sol).option.toString()},
      {u"hauteur_max_m"_s, s.hauteurMaxM},
      {u"hauteur_min_m"_s, s.hauteurMinM},
      {u"largeur_max_m"_s, s.largeurMaxM ? QJsonValue(*s.largeurMaxM) : QJsonValue()},
      {u"objectif"_s, d.objectif.but == Conception::TBut::Dx ? u"dx"_s : u"proche"_s},
      {u"elevation_deg"_s, d.objectif.ElevationDeg()},
      {u"analyses"_s, c.evaluations},
  };
  const Etude::TBandeEtudiee bande = Etude::BandeEtudiee(d.modele.frequenceMHz, d.choix);
  QJsonArray candidats;
  for (const Conception::TCandidat& candidat : c.candidats) {
    const Etude::TEtudeCandidat& e = EtudeDuCandidat(candidat);
    const Nec::TModeleBoucle m = ModeleCandidat(d.modele, candidat);
    const Forme::TTriangle t = TriangleCandidat(candidat);
    QJsonObject o = Etude::JsonForme(m, e.perimetreM);
    o[u"hauteur_basse_m"_s] = t.hauteurBasseM;
    o[u"hauteur_haute_m"_s] = t.hauteurHauteM;
    o[u"largeur_m"_s] = t.coteHorizontalM;
    o[u"perimetre_m"_s] = e.perimetreM;
    o[u"z_ohm"_s] = QJsonArray{e.z.real(), e.z.imag()};
    o[u"gain_elevation_dbi"_s] = Json(e.gainViseeDbi);
    o[u"gain_max_dbi"_s] = Json(e.gainMaxDbi);
    o[u"angle_depart_deg"_s] = e.angleDepartDeg;
    o[u"gain_vertical_dbi"_s] = Json(e.gainVerticalDbi);
    o[u"gain_horizontal_dbi"_s] = Json(e.gainHorizontalDbi);
    o[u"limite"_s] = CodeLimite(candidat.limites);
    QJsonArray limites;
    for (const Forme::TLimite limite : candidat.limites) {
      limites.append(Forme::LIMITES[size_t(limite)].code.toString());
    }
    o[u"limites"_s] = limites;
    QJsonObject adaptation{{u"code"_s, e.adaptation.code},
                           {u"swr_f"_s, e.adaptation.tosF},
                           {u"sections"_s, Sections(e.adaptation)}};
    Etude::AjouterJugementBande(adaptation, e.adaptation, e.bande);
    o[u"adaptation"_s] = adaptation;
    if (!candidat.mesure.CouvreBande()) {
      o[u"raison_hors_bande"_s] = RaisonHorsBande(e, u'.');
    }
    Etude::AjouterJsonFaisceau(o, m, e.perimetreM, e.faisceau);
    if (const auto apport = ApportFaisceau(c, candidat)) {
      o[u"sur_la_boucle"_s] =
          QJsonObject{{u"rang"_s, apport->rangBoucle}, {u"gain_db"_s, apport->gainDb}};
    }
    o[u"arguments"_s] = QJsonArray::fromStringList(ArgumentsCandidat(d, candidat));
    o[u"swr_poste"_s] = e.tosPoste ? QJsonValue(*e.tosPoste) : QJsonValue();
    candidats.append(o);
  }
  QJsonArray echecs;
  for (const Conception::TEchec& echec : c.echecs) {
    echecs.append(QJsonObject{
        {u"sommet"_s, CodeSommet(echec.sommet)},
        {u"alimentation"_s, Forme::DescriptionAlimentation(echec.alimentation).option.toString()},
        {u"raison"_s, echec.raison}});
  }
  QJsonArray horsBande;
  for (const Forme::TAlimentation a : AlimentationsHorsBande(c)) {
    horsBande.append(Forme::DescriptionAlimentation(a).option.toString());
  }
  const QJsonObject exigence{
      {u"nom"_s, bande.nom},
      {u"bande_mhz"_s, QJsonArray{bande.travail.basMHz, bande.travail.hautMHz}},
      {u"swr_max"_s, bande.travail.tosMax},
      {u"hors_bandes"_s, bande.horsBandes},
      {u"alimentations_hors_bande"_s, horsBande}};
  return QJsonDocument(QJsonObject{{u"site"_s, site},
                                   {u"bande"_s, exigence},
                                   {u"candidats"_s, candidats},
                                   {u"echecs"_s, echecs}})
      .toJson(QJsonDocument::Indented);
}

}  // namespace Implantation
