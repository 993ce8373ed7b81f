#include "etude/TexteAdaptation.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"
#include "nec/Fiabilite.h"

using namespace Qt::StringLiterals;

namespace Etude {

namespace {

QString Type(Ligne::TTypeAdaptation type) {
  switch (type) {
    case Ligne::TTypeAdaptation::QuartOnde:
      return u"quart_onde"_s;
    case Ligne::TTypeAdaptation::Serie:
      return u"serie"_s;
    case Ligne::TTypeAdaptation::Transformateur:
      return u"transformateur"_s;
    case Ligne::TTypeAdaptation::QuartOndeDouble:
      return u"quart_onde_double"_s;
    case Ligne::TTypeAdaptation::Directe:
      return u"directe"_s;
  }
  return {};
}

// « de RG-213 », « d'Échelle 450 »: French elides before a vowel.
QString De(const QString& nom) {
  const QChar initiale = nom.isEmpty() ? QChar() : nom.front().toLower();
  return QStringView(u"aàâeéèêiîoôuûy").contains(initiale) ? u"d'"_s + nom : u"de "_s + nom;
}

QJsonValue Nombre(double valeur) {
  return std::isfinite(valeur) ? QJsonValue(valeur) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QString TexteLongueurs(const Ligne::TOptionAdaptation& o, QChar ds) {
  const Noyau::TFormateur f{ds};
  if (o.type == Ligne::TTypeAdaptation::Transformateur ||
      o.type == Ligne::TTypeAdaptation::Directe) {
    return u"—"_s;
  }
  if (o.type == Ligne::TTypeAdaptation::QuartOnde) {
    return f(o.degres[0], 1) + u"° : "_s + f(o.longueursM[0], 3) + u" m"_s;
  }
  if (o.type == Ligne::TTypeAdaptation::QuartOndeDouble) {
    return f(o.degres[0], 1) + u"° : 2 × "_s + f(o.longueursM[0], 3) + u" m"_s;
  }
  const QString ligne50 = std::get<Ligne::TTroncon>(o.chaine[0]).ligne.nom;
  return u"%1° + %2° : %3 m %4 côté boucle, puis %5 m %6"_s.arg(
      f(o.degres[0], 1), f(o.degres[1], 1), f(o.longueursM[0], 3), De(ligne50),
      f(o.longueursM[1], 3), De(o.ligne->nom));
}

QString TexteSectionChoisie(const Ligne::TOptionAdaptation& o, QChar ds) {
  const Noyau::TFormateur f{ds};
  switch (o.type) {
    case Ligne::TTypeAdaptation::Transformateur:
      return o.rapport >= 1 ? u"transformateur "_s + QString::number(o.rapport) + u":1"_s
                            : u"transformateur 1:"_s + QString::number(1 / o.rapport);
    case Ligne::TTypeAdaptation::QuartOnde:
      return (o.calculateur ? u"stub 75 Ω"_s : u"λ/4 "_s + o.ligne->nom) + u" : "_s +
             f(o.longueursM[0], 3) + u" m"_s;
    case Ligne::TTypeAdaptation::Serie:
      return u"%1 %2 m + %3 %4 m"_s.arg(std::get<Ligne::TTroncon>(o.chaine[0]).ligne.nom,
                                        f(o.longueursM[0], 3), o.ligne->nom, f(o.longueursM[1], 3));
    case Ligne::TTypeAdaptation::QuartOndeDouble:
      return u"2 × λ/4 "_s + o.ligne->nom + u" : "_s + f(o.longueursM[0], 3) + u" m"_s;
    case Ligne::TTypeAdaptation::Directe:
      return u"directe"_s;
  }
  return {};
}

QString PhraseAjustageAdaptee(const TResultatAnalyse& r, const TAdaptationAnalyse& a, QChar ds) {
  const Ligne::TOptionAdaptation& choisie = a.Choisie();
  // The calculator's section too is its real line, as the panel and the table read it.
  if (!r.ajustage) {
    return PhraseAjustageTOS(r, ds);
  }
  const double tos =
      Ligne::BilanPoste(r.ajustage->z, choisie, std::nullopt, r.modele.frequenceMHz).tosAntenne;
  return u"Ainsi coupée, la boucle présente "_s + TexteImpedance(r.ajustage->z, ds) +
         u" à F, soit un SWR de "_s + TexteTOS(tos, ds) +
         u" à 50 Ω à travers l'adaptation choisie, "_s + choisie.nom + u'.';
}

QString TexteLargeurTos2(const Ligne::TOptionAdaptation& o, QChar ds) {
  if (!o.bandeTos2) {
    return u"aucune"_s;
  }
  return (o.largeurOuverte ? u"plus de "_s : QString()) +
         Noyau::FormaterFixe(o.largeurTos2KHz, 0, ds) + u" kHz"_s;
}

QString TextePireBande(const Ligne::TOptionAdaptation& o, QChar ds) {
  return TexteTOS(o.pireBande.tos, ds) + u" à "_s +
         Noyau::FormaterFixe(o.pireBande.frequenceMHz, 3, ds) + u" MHz"_s;
}

QString TexteBandeEtudiee(const TBandeEtudiee& b, QChar ds) {
  const Noyau::TFormateur f{ds};
  const QString bords = f(b.travail.basMHz, 3) + u"–"_s + f(b.travail.hautMHz, 3) + u" MHz"_s;
  if (b.horsBandes) {
    return bords + u" (F ± 1 %, hors des bandes)"_s;
  }
  return b.nom.isEmpty() ? bords : b.nom + u" ("_s + bords + u")"_s;
}

QString TexteExigenceBande(const TBandeEtudiee& bande, QChar ds) {
  return TexteBandeEtudiee(bande, ds) + u", SWR au poste "_s +
         Noyau::FormaterFixe(bande.travail.tosMax, 0, ds) + u" au plus"_s +
         (bande.travail.tosMax > Ligne::TOS_SANS_COUPLEUR ? u" (coupleur au poste)"_s : QString());
}

void AjouterJugementBande(QJsonObject& objet, const Ligne::TOptionAdaptation& o,
                          const TBandeEtudiee& bande) {
  objet.insert(u"swr_bande_max"_s, Nombre(o.pireBande.tos));
  objet.insert(u"frequence_swr_max_mhz"_s, o.pireBande.frequenceMHz);
  objet.insert(u"couvre_bande"_s, o.couvreBande);
  objet.insert(u"bande_mhz"_s, QJsonArray{bande.travail.basMHz, bande.travail.hautMHz});
  if (!o.bandeTos2) {
    return;
  }
  // An edge past the wide sweep: the width is a floor, never a measurement.
  if (o.largeurOuverte) {
    objet.insert(u"bande_swr2_khz"_s, QJsonValue(QJsonValue::Null));
    objet.insert(u"bande_swr2_min_khz"_s, o.largeurTos2KHz);
  } else {
    objet.insert(u"bande_swr2_khz"_s, o.largeurTos2KHz);
  }
}

QString PhraseDescente(const TAdaptationAnalyse& a, QChar ds) {
  const Noyau::TFormateur f{ds};
  const QString bilan =
      u"SWR %1 à l'antenne, %2 au poste ; pertes %3 dB, %4 W à la boucle pour "
      u"%5 W"_s.arg(TexteTOS(a.bilan.tosAntenne, ds), TexteTOS(a.bilan.tosPoste, ds),
                    f(a.bilan.perteDb, 2), f(a.bilan.puissanceBoucleW, 1),
                    QString::number(Ligne::PUISSANCE_EMETTEUR_W));
  if (!a.descente) {
    return u"Sans descente : "_s + bilan;
  }
  return a.descente->ligne.nom + u", "_s + f(a.descente->longueurM, 1) + u" m : "_s + bilan;
}

QString SansBilan(const TBandeAdaptee& b, QChar ds) {
  if (b.horsModele) {
    return u"hors du modèle (%1 λ)"_s.arg(Noyau::FormaterFixe(*b.horsModele, 1, ds));
  }
  return Nec::NON_FIABLE;
}

QString RaisonSansBilan(const TBandeAdaptee& b, QChar ds) {
  if (b.horsModele) {
    return u"La boucle y fait %1 longueurs d'onde : au-delà de %2, son modèle NEC-2 demanderait "
           u"trop de segments pour répondre vite."_s.arg(
               Noyau::FormaterFixe(*b.horsModele, 1, ds),
               Noyau::FormaterFixe(LONGUEURS_ONDE_BANDES_MAX, 0, ds));
  }
  return b.nonFiable;
}

std::vector<TLigneBande> TableauBandes(const TAdaptationAnalyse& a, QChar ds) {
  const Noyau::TFormateur f{ds};
  std::vector<TLigneBande> lignes;
  for (const TBandeAdaptee& adaptee : a.bandes) {
    if (!adaptee.bilan) {
      lignes.push_back({adaptee.bande, SansBilan(adaptee, ds), {}, {}});
      continue;
    }
    const Ligne::TBilanBande& b = *adaptee.bilan;
    double bas = INFINITY;
    for (const Ligne::TPointBande& p : b.points) {
      bas = std::min(bas, p.tosPoste);
    }
    const auto nombre = [&](double valeur, int decimales) {
      return std::isfinite(valeur) ? f(valeur, decimales) : u"∞"_s;
    };
    lignes.push_back({b.bande, nombre(bas, 2) + u" à "_s + nombre(b.tosPire, 2),
                      nombre(b.pertePire, 1) + u" dB"_s,
                      Ligne::TexteVerdict(b.verdict).toString()});
  }
  return lignes;
}

QStringList LignesAdaptation(const TAdaptationAnalyse& a, QChar ds) {
  const Noyau::TFormateur f{ds};
  QStringList S;
  S << u"ADAPTATION"_s << u"  Impédance à F : "_s + TexteImpedance(a.zF, ds)
    << u"  Bande : "_s + TexteExigenceBande(a.bande, ds);
  for (size_t i = 0; i < a.options.size(); ++i) {
    const Ligne::TOptionAdaptation& o = a.options[i];
    S << (i == a.choisie ? u"▶ "_s : u"  "_s) + o.nom
      << u"      longueurs "_s + TexteLongueurs(o, ds) + u" ; SWR à F "_s + TexteTOS(o.tosF, ds) +
             u" ; au pire sur la bande "_s + TextePireBande(o, ds) + u" ; bande SWR < 2 "_s +
             TexteLargeurTos2(o, ds) + u" ; pertes "_s + f(o.perteDb, 2) + u" dB"_s;
  }
  S << u"  Choisie : "_s + a.Choisie().nom << u"  Descente : "_s + PhraseDescente(a, ds);
  if (a.perimetreBandes) {
    S << QString()
      << u"AUTRES BANDES (boucle de "_s + f(*a.perimetreBandes, 3) + u" m, "_s + a.Choisie().nom +
             u")"_s
      << u"  bande       f (MHz)      R (Ω)      X (Ω)  SWR poste   pertes  verdict"_s;
    for (const TBandeAdaptee& adaptee : a.bandes) {
      if (!adaptee.bilan) {
        S << u"  "_s + adaptee.bande.leftJustified(8) + u"  "_s + RaisonSansBilan(adaptee, ds);
        continue;
      }
      const Ligne::TBilanBande& b = *adaptee.bilan;
      for (const Ligne::TPointBande& p : b.points) {
        S << u"  "_s + b.bande.leftJustified(8) + f(p.frequenceMHz, 3).rightJustified(10) +
                 f(p.z.real(), 1).rightJustified(11) + f(p.z.imag(), 1).rightJustified(11) +
                 TexteTOS(p.tosPoste, ds).rightJustified(11) +
                 (f(p.perteDb, 2) + u" dB"_s).rightJustified(9) + u"  "_s +
                 Ligne::TexteVerdict(b.verdict).toString();
      }
    }
  }
  return S;
}

QByteArray JsonAdaptation(const TAdaptationAnalyse& a, double frequenceMHz) {
  QJsonArray adaptations;
  for (const Ligne::TOptionAdaptation& o : a.options) {
    QJsonObject objet{{u"type"_s, Type(o.type)},
                      {u"nom"_s, o.nom},
                      {u"code"_s, o.code},
                      {u"swr_f"_s, Nombre(o.tosF)},
                      {u"perte_db"_s, Nombre(o.perteDb)},
                      {u"calculateur"_s, o.calculateur}};
    if (o.ligne) {
      objet.insert(u"ligne"_s, o.ligne->nom);
      objet.insert(u"z0_ohm"_s, o.ligne->z0Ohm);
      objet.insert(u"velocite"_s, o.ligne->velocite);
    } else {
      objet.insert(u"rapport"_s, o.rapport);
    }
    QJsonArray degres, longueurs;
    for (const double d : o.degres) {
      degres.append(d);
    }
    for (const double l : o.longueursM) {
      longueurs.append(l);
    }
    objet.insert(u"degres"_s, degres);
    objet.insert(u"longueurs_m"_s, longueurs);
    AjouterJugementBande(objet, o, a.bande);
    adaptations.append(objet);
  }
  QJsonObject descente;
  if (a.descente) {
    descente = {{u"ligne"_s, a.descente->ligne.nom},
                {u"longueur_m"_s, a.descente->longueurM},
                {u"velocite"_s, a.descente->ligne.velocite},
                {u"attenuation_db_100m_f"_s, a.descente->ligne.PerteDb100m(frequenceMHz)}};
  }
  descente.insert(u"swr_antenne"_s, Nombre(a.bilan.tosAntenne));
  descente.insert(u"swr_poste"_s, Nombre(a.bilan.tosPoste));
  descente.insert(u"perte_db"_s, Nombre(a.bilan.perteDb));
  descente.insert(u"puissance_boucle_w"_s, Nombre(a.bilan.puissanceBoucleW));
  QJsonArray bandes;
  for (const TBandeAdaptee& adaptee : a.bandes) {
    if (!adaptee.bilan) {
      // A flag and the reason, no figures: nothing here is the loop's.
      QJsonObject bande{{u"bande"_s, adaptee.bande},
                        {u"sans_calcul"_s, SansBilan(adaptee, u'.')},
                        {u"raison"_s, RaisonSansBilan(adaptee, u'.')},
                        {u"non_fiable"_s, !adaptee.horsModele}};
      if (adaptee.horsModele) {
        bande.insert(u"longueurs_onde"_s, *adaptee.horsModele);
      }
      bandes.append(bande);
      continue;
    }
    const Ligne::TBilanBande& b = *adaptee.bilan;
    for (const Ligne::TPointBande& p : b.points) {
      bandes.append(QJsonObject{{u"bande"_s, b.bande},
                                {u"frequence_mhz"_s, p.frequenceMHz},
                                {u"r_ohm"_s, p.z.real()},
                                {u"x_ohm"_s, p.z.imag()},
                                {u"swr_poste"_s, Nombre(p.tosPoste)},
                                {u"perte_db"_s, Nombre(p.perteDb)},
                                {u"verdict"_s, Ligne::TexteVerdict(b.verdict).toString()},
                                {u"raison"_s, Ligne::RaisonVerdict(b, u'.')}});
    }
  }
  QJsonObject objet{
      {u"perimetre_adapte_m"_s, a.perimetreM},
      {u"z_f_ohm"_s, QJsonArray{a.zF.real(), a.zF.imag()}},
      {u"adaptations"_s, adaptations},
      {u"adaptation_choisie"_s, a.Choisie().code},
      {u"bande"_s,
       QJsonObject{{u"nom"_s, a.bande.nom},
                   {u"bande_mhz"_s, QJsonArray{a.bande.travail.basMHz, a.bande.travail.hautMHz}},
                   {u"swr_max"_s, a.bande.travail.tosMax},
                   {u"hors_bandes"_s, a.bande.horsBandes}}},
      {u"descente"_s, descente}};
  if (a.perimetreBandes) {
    objet.insert(u"bandes_perimetre_m"_s, *a.perimetreBandes);
    objet.insert(u"bandes"_s, bandes);
  }
  return QJsonDocument(objet).toJson(QJsonDocument::Indented);
}

}  // namespace Etude
