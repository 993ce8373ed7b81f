#include "etude/TexteAnalyse.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "calc/NombresRegionaux.h"
#include "calc/Presets.h"
#include "etude/TexteFaisceau.h"

using namespace Qt::StringLiterals;

namespace Etude {

namespace {

constexpr double GAIN_NEGLIGEABLE_DBI = -100;

QString Signe(double valeur, const QString& texte) {
  return (valeur >= 0 ? u"+"_s : u"−"_s) + texte;
}

}  // namespace

QJsonValue Json(double valeur) {
  return std::isfinite(valeur) ? QJsonValue(valeur) : QJsonValue(QJsonValue::Null);
}

QJsonValue Json(const std::optional<double>& valeur) {
  return valeur ? Json(*valeur) : QJsonValue(QJsonValue::Null);
}

QString TexteOuverture(const std::optional<double>& ouverture, QChar ds) {
  return ouverture ? Noyau::FormaterFixe(*ouverture, 0, ds) + u"°"_s
                   : u"aucune, le gain ne baisse pas de 3 dB"_s;
}

QString TexteBande(const std::optional<Ligne::TBande>& bande, double frequenceMHz, QChar ds) {
  if (!bande) {
    return u"aucune dans F ± 5 %"_s;
  }
  const Noyau::TFormateur f{ds};
  const QString bas = bande->basMHz ? f(*bande->basMHz, 3) + u" MHz"_s : u"en deçà du balayage"_s;
  const QString haut =
      bande->hautMHz ? f(*bande->hautMHz, 3) + u" MHz"_s : u"au-delà du balayage"_s;
  // Where an edge lies past the sweep, the width is at least what the sweep holds.
  const double debut = bande->basMHz.value_or(frequenceMHz * (1 - Nec::DEMI_LARGEUR_BALAYAGE));
  const double fin = bande->hautMHz.value_or(frequenceMHz * (1 + Nec::DEMI_LARGEUR_BALAYAGE));
  const bool entiere = bande->basMHz && bande->hautMHz;
  return bas + u" – "_s + haut + u" ("_s + (entiere ? QString() : u"> "_s) +
         f((fin - debut) * 1000, 0) + u" kHz)"_s;
}

namespace {

QString TexteIsolant(const Nec::TModeleBoucle& m, QChar ds) {
  const Noyau::TFormateur f{ds};
  return Nec::DescriptionIsolant(m.fil.isolant).nom.toString() + u" Ø "_s +
         f(Nec::DiametreIsolantMm(m.fil, m.diametreMm), 1) + u" mm (εr "_s +
         f(Nec::Permittivite(m.fil), 1) + u")"_s;
}

}  // namespace

QString TexteFil(const Nec::TModeleBoucle& m, QChar ds) {
  QString texte = Nec::DescriptionConducteur(m.fil.conducteur).nom.toString() + u" Ø "_s +
                  Noyau::FormaterFixe(m.diametreMm, 1, ds) + u" mm"_s;
  if (Nec::EstIsole(m.fil)) {
    texte += u", "_s + TexteIsolant(m, ds);
  }
  return texte;
}

QString TexteCotes(const Nec::TModeleBoucle& m, double perimetreM, QChar ds) {
  const Noyau::TFormateur f{ds};
  if (Forme::ParDefaut(m.forme)) {
    return u"côté "_s + f(perimetreM / 3, 3) + u" m"_s;
  }
  const Forme::TTriangle t = Nec::TriangleModele(m, perimetreM);
  return u"côté horizontal %1 m, côtés obliques %2 m"_s.arg(f(t.coteHorizontalM, 3),
                                                            f(t.coteObliqueM, 3));
}

QString TexteForme(const Nec::TModeleBoucle& m, QChar ds) {
  const Forme::TTriangle t = Nec::TriangleModele(m, m.perimetreM);
  return u"sommet en %1, angle au sommet %2°"_s.arg(
      t.sommet == Forme::TSommet::Haut ? u"haut"_s : u"bas"_s,
      Noyau::FormaterFixe(t.angleSommetDeg, 1, ds));
}

QString TexteAlimentation(const Nec::TModeleBoucle& m, double perimetreM, QChar ds) {
  const Forme::TAlimentation a = Nec::AlimentationModele(m);
  const double depuisCoin =
      Forme::PointAlimentation(Nec::TriangleModele(m, perimetreM), a).depuisCoinM;
  QString texte = Forme::DescriptionAlimentation(a).nom.toString();
  if (depuisCoin > 0) {
    texte += u", à "_s + Noyau::FormaterFixe(depuisCoin, 3, ds) + u" m du coin"_s;
  }
  return texte;
}

QString TextePolarisation(const TResultatAnalyse& r) {
  const Nec::TModeleBoucle& m = r.modele;
  if (Forme::ParDefaut(m.forme)) {
    return Noyau::PolarisationNoms[Nec::IndexPolarisation(m.polarisation)].toString();
  }
  constexpr double ECART_DOMINANT_DB = 3;
  const QString dominante =
      r.gainVerticalDbi >= r.gainHorizontalDbi + ECART_DOMINANT_DB   ? u"Verticale"_s
      : r.gainHorizontalDbi >= r.gainVerticalDbi + ECART_DOMINANT_DB ? u"Horizontale"_s
                                                                     : u"Mixte"_s;
  return dominante + u" selon NEC-2"_s;
}

QString TexteGainsPolarisation(const TResultatAnalyse& r, QChar ds) {
  const auto gain = [&](double dbi) {
    // Far under the other, a polarisation is only the solver's rounding.
    return dbi <= GAIN_NEGLIGEABLE_DBI ? u"—"_s : Noyau::FormaterFixe(dbi, 2, ds) + u" dBi"_s;
  };
  return u"vertical "_s + gain(r.gainVerticalDbi) + u", horizontal "_s + gain(r.gainHorizontalDbi);
}

QString TexteImpedance(std::complex<double> z, QChar ds) {
  const Noyau::TFormateur f{ds};
  return f(z.real(), 1) + (z.imag() < 0 ? u" − j"_s : u" + j"_s) + f(std::abs(z.imag()), 1) +
         u" Ω"_s;
}

QString TexteTOS(double tos, QChar ds) {
  return std::isfinite(tos) ? Noyau::FormaterFixe(tos, 2, ds) + u" : 1"_s : u"∞"_s;
}

QString TexteResonance(const TResultatAnalyse& r, QChar ds) {
  return TexteResonance(r.resonance, r.modele.frequenceMHz, ds);
}

QString TexteResonance(const std::optional<Nec::TResonance>& resonance, double frequenceMHz,
                       QChar ds) {
  if (!resonance) {
    return u"hors de F ± 5 %"_s;
  }
  const Noyau::TFormateur f{ds};
  // Rounded first: a loop trimmed to F is not « −0,00 % » off.
  const double ecart = std::round((resonance->frequenceMHz / frequenceMHz - 1) * 1e4) / 100;
  return f(resonance->frequenceMHz, 3) + u" MHz ("_s + Signe(ecart, f(std::abs(ecart), 2)) +
         u" %)"_s;
}

QString PhraseAjustage(const TResultatAnalyse& resultat, QChar ds) {
  if (!resultat.ajustage) {
    return u"Le périmètre de résonance n'a pas été trouvé."_s;
  }
  const Noyau::TFormateur f{ds};
  const TAjustage& a = *resultat.ajustage;
  const double ecart = (a.perimetreM / resultat.modele.perimetreM - 1) * 100;
  return u"Pour résonner à %1 MHz : périmètre %2 m, %3 (%4 %), en %5"_s.arg(
      f(resultat.modele.frequenceMHz, 3), f(a.perimetreM, 2),
      TexteCotes(resultat.modele, a.perimetreM, ds), Signe(ecart, f(std::abs(ecart), 1)),
      TexteFil(resultat.modele, ds));
}

QString PhraseAjustageTOS(const TResultatAnalyse& resultat, QChar ds) {
  if (!resultat.ajustage) {
    return {};
  }
  return u"Ainsi coupée, la boucle présente "_s + TexteImpedance(resultat.ajustage->z, ds) +
         u" à F, soit un SWR de "_s + TexteTOS(resultat.ajustage->tos, ds) +
         u" à 50 Ω à travers le stub 75 Ω."_s;
}

QString TexteAnalyse(const TResultatAnalyse& r, QChar ds) {
  const Noyau::TFormateur f{ds};
  const Nec::TModeleBoucle& m = r.modele;
  const auto ligne = [](const QString& libelle, const QString& valeur) {
    return u"  "_s + libelle.leftJustified(30) + u": "_s + valeur;
  };

  QStringList S;
  S << u"ANALYSE NEC-2 — DELTA LOOP "_s + f(m.frequenceMHz, 3) + u" MHz"_s
    << u"═══════════════════════════════════════════════"_s << QString() << u"MODÈLE"_s
    << ligne(u"Périmètre (formule)"_s,
             f(m.perimetreM, 3) + u" m  ("_s + TexteCotes(m, m.perimetreM, ds) + u")"_s)
    << ligne(u"Fil"_s, Nec::DescriptionConducteur(m.fil.conducteur).nom.toString() + u", Ø "_s +
                           f(m.diametreMm, 1) + u" mm, "_s +
                           (Nec::EstIsole(m.fil) ? TexteIsolant(m, ds) + u", "_s : QString()) +
                           QString::number(r.segments) + u" segments ("_s +
                           QString::number(r.segmentsParCote) + u" par côté)"_s)
    << ligne(u"Polarisation"_s, TextePolarisation(r))
    << ligne(u"Sol"_s, Nec::DescriptionSol(m.sol).nom.toString());
  const bool parDefaut = Forme::ParDefaut(m.forme);
  if (!parDefaut) {
    S << ligne(u"Forme"_s, TexteForme(m, ds))
      << ligne(u"Alimentation"_s, TexteAlimentation(m, m.perimetreM, ds));
  }
  if (m.sol != Nec::TSol::Libre && parDefaut) {
    S << ligne(u"Hauteur de la base"_s, f(m.hauteurM, 1) + u" m"_s);
  } else if (m.sol != Nec::TSol::Libre) {
    S << ligne(u"Points bas et haut"_s,
               f(m.hauteurM, 1) + u" m et "_s +
                   f(Nec::TriangleModele(m, m.perimetreM).hauteurHauteM, 1) + u" m"_s);
  }
  if (r.balayageComplet) {
    S << u"  "_s + TEXTE_BALAYAGE_COMPLET;
  }
  S << QString() << u"À "_s + f(m.frequenceMHz, 3) + u" MHz"_s
    << ligne(u"Impédance"_s, TexteImpedance(r.auCentre.z, ds))
    << ligne(u"SWR 50 Ω avec stub 75 Ω"_s, TexteTOS(r.auCentre.tos, ds))
    << ligne(u"SWR 50 Ω sans stub"_s, TexteTOS(r.auCentre.tosSansStub, ds));
  S << ligne(u"Résonance"_s,
             TexteResonance(r, ds) +
                 (r.resonance ? u", R = "_s + f(r.resonance->resistance, 1) + u" Ω"_s : QString()));
  S << ligne(u"Bande SWR < 2 avec stub"_s, TexteBande(r.bandeTos2, m.frequenceMHz, ds)) << QString()
    << u"RAYONNEMENT"_s
    << ligne(u"Gain maximal"_s, f(r.gainMaxDbi, 2) + u" dBi, élévation "_s + f(90 - r.thetaMax, 0) +
                                    u"°, azimut "_s + f(r.phiMax, 0) + u"°"_s)
    << ligne(u"Gain par polarisation"_s, TexteGainsPolarisation(r, ds))
    << ligne(u"Ouverture −3 dB horizontale"_s, TexteOuverture(r.ouvertureH, ds))
    << ligne(u"Ouverture −3 dB verticale"_s, TexteOuverture(r.ouvertureV, ds)) << QString();
  if (r.faisceau) {
    S << u"FAISCEAU"_s;
    for (const auto& [libelle, valeur] : LignesFaisceau(r, ds)) {
      S << ligne(libelle, valeur);
    }
    S << QString();
  }
  S << u"AJUSTAGE"_s;
  S << u"  "_s + PhraseAjustage(r, ds);
  if (r.ajustage) {
    S << ligne(u"Impédance"_s, TexteImpedance(r.ajustage->z, ds))
      << ligne(u"SWR 50 Ω avec stub 75 Ω"_s, TexteTOS(r.ajustage->tos, ds));
  }
  S << QString() << u"BALAYAGE (un point sur cinq)"_s
    << u"     f (MHz)       R (Ω)       X (Ω)   SWR stub   SWR sans"_s;
  for (size_t i = 0; i < r.balayage.size(); i += 5) {
    const TPointBalayage& p = r.balayage[i];
    const auto colonne = [](const QString& texte, int largeur) {
      return texte.rightJustified(largeur);
    };
    S << colonne(f(p.frequenceMHz, 3), 12) + colonne(f(p.z.real(), 1), 12) +
             colonne(f(p.z.imag(), 1), 12) +
             colonne(std::isfinite(p.tos) ? f(p.tos, 2) : u"∞"_s, 11) +
             colonne(std::isfinite(p.tosSansStub) ? f(p.tosSansStub, 2) : u"∞"_s, 11);
  }
  static const QString CRLF = QStringLiteral("\r\n");
  return S.join(CRLF) + CRLF;
}

QJsonObject JsonForme(const Nec::TModeleBoucle& m, double perimetreM) {
  const Forme::TTriangle t = Nec::TriangleModele(m, perimetreM);
  const Forme::TAlimentation a = Nec::AlimentationModele(m);
  const bool sol = m.sol != Nec::TSol::Libre;
  return {
      {u"sommet"_s, t.sommet == Forme::TSommet::Haut ? u"haut"_s : u"bas"_s},
      {u"angle_sommet_deg"_s, Json(t.angleSommetDeg)},
      {u"cote_horizontal_m"_s, Json(t.coteHorizontalM)},
      {u"cote_oblique_m"_s, Json(t.coteObliqueM)},
      {u"hauteur_basse_m"_s, sol ? Json(t.hauteurBasseM) : QJsonValue(QJsonValue::Null)},
      {u"hauteur_haute_m"_s, sol ? Json(t.hauteurHauteM) : QJsonValue(QJsonValue::Null)},
      {u"alimentation"_s, Forme::DescriptionAlimentation(a).option.toString()},
      {u"alimentation_depuis_coin_m"_s, Json(Forme::PointAlimentation(t, a).depuisCoinM)},
  };
}

namespace {

QJsonValue JsonGain(double dbi) {
  return dbi <= Nec::GAIN_NUL_DBI ? QJsonValue(QJsonValue::Null) : QJsonValue(dbi);
}

}  // namespace

QByteArray JsonAnalyse(const TResultatAnalyse& r) {
  const Nec::TModeleBoucle& m = r.modele;
  QJsonArray balayage;
  for (const TPointBalayage& p : r.balayage) {
    balayage.append(QJsonObject{{u"f_mhz"_s, p.frequenceMHz},
                                {u"r"_s, p.z.real()},
                                {u"x"_s, p.z.imag()},
                                {u"swr_50"_s, Json(p.tos)},
                                {u"swr_50_sans_stub"_s, Json(p.tosSansStub)}});
  }
  QJsonValue bande = QJsonValue::Null;
  if (r.bandeTos2) {
    bande = QJsonArray{Json(r.bandeTos2->basMHz), Json(r.bandeTos2->hautMHz)};
  }
  QJsonObject objet{
      {u"frequence_mhz"_s, m.frequenceMHz},
      {u"polarisation"_s,
       m.polarisation == Nec::TPolarisation::Horizontale ? u"horizontale"_s : u"verticale"_s},
      {u"sol"_s, Nec::DescriptionSol(m.sol).option.toString()},
      {u"hauteur_m"_s, m.sol == Nec::TSol::Libre ? QJsonValue(QJsonValue::Null) : Json(m.hauteurM)},
      {u"diametre_mm"_s, m.diametreMm},
      {u"conducteur"_s, Nec::DescriptionConducteur(m.fil.conducteur).option.toString()},
      {u"isolant"_s, Nec::DescriptionIsolant(m.fil.isolant).option.toString()},
      {u"diametre_isolant_mm"_s, Nec::EstIsole(m.fil)
                                     ? Json(Nec::DiametreIsolantMm(m.fil, m.diametreMm))
                                     : QJsonValue(QJsonValue::Null)},
      {u"permittivite"_s,
       Nec::EstIsole(m.fil) ? Json(Nec::Permittivite(m.fil)) : QJsonValue(QJsonValue::Null)},
      {u"perimetre_m"_s, m.perimetreM},
      {u"segments"_s, r.segments},
      {u"impedance_f0_ohm"_s,
       QJsonObject{{u"r"_s, r.auCentre.z.real()}, {u"x"_s, r.auCentre.z.imag()}}},
      {u"resonance_mhz"_s,
       r.resonance ? Json(r.resonance->frequenceMHz) : QJsonValue(QJsonValue::Null)},
      {u"resistance_resonance_ohm"_s,
       r.resonance ? Json(r.resonance->resistance) : QJsonValue(QJsonValue::Null)},
      {u"swr_50_f0"_s, Json(r.auCentre.tos)},
      {u"swr_50_f0_sans_stub"_s, Json(r.auCentre.tosSansStub)},
      {u"bande_swr2_mhz"_s, bande},
      {u"gain_max_dbi"_s, Json(r.gainMaxDbi)},
      {u"gain_vertical_dbi"_s, JsonGain(r.gainVerticalDbi)},
      {u"gain_horizontal_dbi"_s, JsonGain(r.gainHorizontalDbi)},
      {u"forme"_s, JsonForme(m, m.perimetreM)},
      {u"forme_ajustee"_s, r.ajustage ? QJsonValue(JsonForme(m, r.ajustage->perimetreM))
                                      : QJsonValue(QJsonValue::Null)},
      // To the micro-degree: 90 − θ brings the last bits of θ's own rounding.
      {u"elevation_max_deg"_s, std::round((90 - r.thetaMax) * 1e6) / 1e6},
      {u"azimut_max_deg"_s, r.phiMax},
      {u"ouverture_h_deg"_s, Json(r.ouvertureH)},
      {u"ouverture_v_deg"_s, Json(r.ouvertureV)},
      {u"perimetre_resonance_m"_s,
       r.ajustage ? Json(r.ajustage->perimetreM) : QJsonValue(QJsonValue::Null)},
      {u"cote_resonance_m"_s, r.ajustage ? Json(r.ajustage->coteM) : QJsonValue(QJsonValue::Null)},
      {u"swr_50_resonance"_s, r.ajustage ? Json(r.ajustage->tos) : QJsonValue(QJsonValue::Null)},
      // Z at F of the loop cut to resonate there; resonance_mhz and its R are the loop analysed.
      {u"impedance_resonance_ohm"_s,
       r.ajustage
           ? QJsonValue(QJsonObject{{u"r"_s, r.ajustage->z.real()}, {u"x"_s, r.ajustage->z.imag()}})
           : QJsonValue(QJsonValue::Null)},
      {u"balayage_complet"_s, r.balayageComplet},
      {u"balayage"_s, balayage},
  };
  AjouterJsonFaisceau(objet, r);
  return QJsonDocument(objet).toJson(QJsonDocument::Indented);
}

}  // namespace Etude
