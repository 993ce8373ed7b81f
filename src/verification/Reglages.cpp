#include "verification/Reglages.h"

#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString CLE_SOL = u"analyse/sol"_s;
const QString CLE_HAUTEUR = u"analyse/hauteur_m"_s;
const QString CLE_CONDUCTEUR = u"fil/conducteur"_s;
const QString CLE_ISOLANT = u"fil/isolant"_s;
const QString CLE_DIAMETRE_ISOLANT = u"fil/diametre_isolant_mm"_s;
const QString CLE_PERMITTIVITE = u"fil/permittivite"_s;
const QString CLE_SOMMET = u"forme/sommet"_s;
const QString CLE_ANGLE_SOMMET = u"forme/angle_sommet_deg"_s;
const QString CLE_HAUTEUR_HAUTE = u"forme/hauteur_haute_m"_s;
const QString CLE_ALIMENTATION = u"forme/alimentation"_s;
const QString CLE_ESPACEMENT = u"elements/espacement_m"_s;
const QString CLE_PERIMETRE_REFLECTEUR = u"elements/perimetre_reflecteur_m"_s;
const QString CLE_STUB = u"elements/stub"_s;
const QString CLE_STUB_EXTREMITE = u"elements/stub_extremite"_s;
const QString CLE_STUB_LONGUEUR = u"elements/stub_longueur_m"_s;
const QString CLE_CHOIX_ADAPTATION = u"adaptation/choix"_s;
const QString CLE_LIGNES_ADAPTATION = u"adaptation/lignes"_s;
const QString CLE_DESCENTE = u"adaptation/descente"_s;
const QString CLE_LONGUEUR_DESCENTE = u"adaptation/longueur_descente_m"_s;
const QString CLE_PERSONNELLE_Z0 = u"adaptation/personnelle_z0_ohm"_s;
const QString CLE_PERSONNELLE_VELOCITE = u"adaptation/personnelle_velocite"_s;
const QString CLE_PERSONNELLE_PERTE = u"adaptation/personnelle_perte_db_100m"_s;
const QString CLE_HAUTEUR_MAX_SITE = u"conception/hauteur_max_m"_s;
const QString CLE_HAUTEUR_MIN_SITE = u"conception/hauteur_min_m"_s;
const QString CLE_LARGEUR_MAX_SITE = u"conception/largeur_max_m"_s;
const QString CLE_SOMMETS = u"conception/sommets"_s;
const QString CLE_ALIMENTATIONS = u"conception/alimentations"_s;
const QString CLE_OBJECTIF = u"conception/objectif"_s;
const QString CLE_ELEVATION = u"conception/elevation_deg"_s;
const QString CLE_PROFONDEUR = u"conception/profondeur_max_m"_s;
const QString CLE_COMMUTABLE = u"conception/commutable"_s;
constexpr double LONGUEUR_DESCENTE_MAX_M = 1000;
constexpr double LONGUEUR_ELEMENTS_MAX_M = 1000;
constexpr double DIAMETRE_ISOLANT_MAX_MM = 100;

QString CodeSommet(Forme::TSommet sommet) {
  return sommet == Forme::TSommet::Haut ? u"haut"_s : u"bas"_s;
}

QString CleDossier(const QString& sorte) {
  return u"dossiers/"_s + sorte;
}

// The entry of `liste` whose option the value names, or `defaut`.
template <class T, size_t N, class D>
T Choix(const QSettings& s, const QString& cle, const std::array<D, N>& liste, T defaut,
        T D::*champ) {
  const QString valeur = s.value(cle).toString();
  for (const D& d : liste) {
    if (d.option == valeur) {
      return d.*champ;
    }
  }
  return defaut;
}

std::optional<double> Nombre(const QSettings& s, const QString& cle, double min, double max) {
  bool ok = false;
  const double valeur = s.value(cle).toDouble(&ok);
  if (!ok || !std::isfinite(valeur) || valeur < min || valeur > max) {
    return std::nullopt;
  }
  return valeur;
}

}  // namespace

std::unique_ptr<QSettings> OuvrirReglages() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, u"Orvane"_s,
                                     u"Orvane"_s);
}

QString DossierDeDepart(const QString& sorte) {
  for (const QString& dossier :
       {OuvrirReglages()->value(CleDossier(sorte)).toString(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
    if (!dossier.isEmpty() && QFileInfo(dossier).isDir()) {
      return dossier;
    }
  }
  return QDir::homePath();
}

void RetenirDossier(const QString& sorte, const QString& chemin) {
  OuvrirReglages()->setValue(CleDossier(sorte), QFileInfo(chemin).absolutePath());
}

TReglageAnalyse LireReglage() {
  const auto s = OuvrirReglages();
  TReglageAnalyse r;
  r.sol = Choix(*s, CLE_SOL, Nec::SOLS, r.sol, &Nec::TDescriptionSol::sol);
  r.hauteurM = Nombre(*s, CLE_HAUTEUR, Nec::HAUTEUR_MIN, Nec::HAUTEUR_MAX).value_or(r.hauteurM);
  r.fil.conducteur = Choix(*s, CLE_CONDUCTEUR, Nec::CONDUCTEURS, r.fil.conducteur,
                           &Nec::TDescriptionConducteur::conducteur);
  r.fil.isolant =
      Choix(*s, CLE_ISOLANT, Nec::ISOLANTS, r.fil.isolant, &Nec::TDescriptionIsolant::isolant);
  r.fil.diametreIsolantMm = Nombre(*s, CLE_DIAMETRE_ISOLANT, 0, DIAMETRE_ISOLANT_MAX_MM);
  r.fil.permittivite = Nombre(*s, CLE_PERMITTIVITE, Nec::PERMITTIVITE_MIN, Nec::PERMITTIVITE_MAX);
  r.forme.sommet =
      s->value(CLE_SOMMET).toString() == u"bas"_s ? Forme::TSommet::Bas : Forme::TSommet::Haut;
  r.forme.angleSommetDeg =
      Nombre(*s, CLE_ANGLE_SOMMET, Forme::ANGLE_SOMMET_MIN, Forme::ANGLE_SOMMET_MAX)
          .value_or(r.forme.angleSommetDeg);
  // Whether it fits the loop is the model's to say, with its sentence.
  r.forme.hauteurHauteM = Nombre(*s, CLE_HAUTEUR_HAUTE, Nec::HAUTEUR_MIN, Nec::HAUTEUR_MAX);
  for (const Forme::TDescriptionAlimentation& a : Forme::ALIMENTATIONS) {
    if (a.option == s->value(CLE_ALIMENTATION).toString()) {
      r.forme.alimentation = a.alimentation;
    }
  }
  // Whether they fit the loop is the model's to say.
  if (const auto espacement = Nombre(*s, CLE_ESPACEMENT, 0.01, LONGUEUR_ELEMENTS_MAX_M)) {
    const Ligne::TLigne* ligne = Ligne::TrouverLigne(s->value(CLE_STUB).toString());
    const auto longueur = Nombre(*s, CLE_STUB_LONGUEUR, 0.001, LONGUEUR_ELEMENTS_MAX_M);
    const auto perimetre = Nombre(*s, CLE_PERIMETRE_REFLECTEUR, 0.01, LONGUEUR_ELEMENTS_MAX_M);
    if (ligne && longueur) {
      const auto extremite = s->value(CLE_STUB_EXTREMITE).toString() == u"ouvert"_s
                                 ? Ligne::TExtremite::Ouvert
                                 : Ligne::TExtremite::Court;
      r.reflecteur = Nec::TReflecteur{*espacement, 0, Ligne::TStub{*ligne, extremite, *longueur},
                                      std::nullopt};
    } else if (perimetre) {
      r.reflecteur = Nec::TReflecteur{*espacement, *perimetre, std::nullopt, std::nullopt};
    }
  }
  r.adaptation.choix = s->value(CLE_CHOIX_ADAPTATION).toString();
  for (const QString& nom : s->value(CLE_LIGNES_ADAPTATION).toStringList()) {
    if (const Ligne::TLigne* ligne = Ligne::TrouverLigne(nom)) {
      r.adaptation.lignes.push_back(ligne->nom);
    }
  }
  const auto plage = [&](const QString& cle, Etude::TPlage p) {
    return Nombre(*s, cle, p.min, p.max);
  };
  const auto z0 = plage(CLE_PERSONNELLE_Z0, Etude::PLAGE_Z0_PERSONNELLE);
  const auto velocite = plage(CLE_PERSONNELLE_VELOCITE, Etude::PLAGE_VELOCITE_PERSONNELLE);
  const auto perte = plage(CLE_PERSONNELLE_PERTE, Etude::PLAGE_PERTE_PERSONNELLE);
  if (z0 && velocite && perte) {
    r.adaptation.personnelle = Etude::TLignePersonnelle{*z0, *velocite, *perte};
  }
  const QString nomDescente = s->value(CLE_DESCENTE).toString();
  const Ligne::TLigne* descente = Ligne::TrouverLigne(nomDescente);
  const auto longueur = Nombre(*s, CLE_LONGUEUR_DESCENTE, 0.1, LONGUEUR_DESCENTE_MAX_M);
  if (descente && longueur) {
    r.adaptation.descente = Ligne::TDescente{*descente, *longueur};
  } else if (nomDescente == Etude::NOM_LIGNE_PERSONNELLE && r.adaptation.personnelle && longueur) {
    r.adaptation.descente = Ligne::TDescente{Etude::LigneAFaire(), *longueur};
  }
  return r;
}

void EcrireReglage(const TReglageAnalyse& r) {
  const auto s = OuvrirReglages();
  s->setValue(CLE_SOL, Nec::DescriptionSol(r.sol).option.toString());
  s->setValue(CLE_HAUTEUR, r.hauteurM);
  s->setValue(CLE_CONDUCTEUR, Nec::DescriptionConducteur(r.fil.conducteur).option.toString());
  s->setValue(CLE_ISOLANT, Nec::DescriptionIsolant(r.fil.isolant).option.toString());
  const auto ecrire = [&](const QString& cle, const std::optional<double>& valeur) {
    if (valeur) {
      s->setValue(cle, *valeur);
    } else {
      s->remove(cle);
    }
  };
  ecrire(CLE_DIAMETRE_ISOLANT, r.fil.diametreIsolantMm);
  ecrire(CLE_PERMITTIVITE, r.fil.permittivite);
  s->setValue(CLE_SOMMET, CodeSommet(r.forme.sommet));
  s->setValue(CLE_ANGLE_SOMMET, r.forme.angleSommetDeg);
  ecrire(CLE_HAUTEUR_HAUTE, r.forme.hauteurHauteM);
  s->setValue(CLE_CHOIX_ADAPTATION, r.adaptation.choix);
  s->setValue(CLE_LIGNES_ADAPTATION,
              QStringList(r.adaptation.lignes.begin(), r.adaptation.lignes.end()));
  if (r.adaptation.personnelle) {
    s->setValue(CLE_PERSONNELLE_Z0, r.adaptation.personnelle->z0Ohm);
    s->setValue(CLE_PERSONNELLE_VELOCITE, r.adaptation.personnelle->velocite);
    s->setValue(CLE_PERSONNELLE_PERTE, r.adaptation.personnelle->perteDb100mAF);
  } else {
    for (const QString& cle :
         {CLE_PERSONNELLE_Z0, CLE_PERSONNELLE_VELOCITE, CLE_PERSONNELLE_PERTE}) {
      s->remove(cle);
    }
  }
  if (r.adaptation.descente) {
    s->setValue(CLE_DESCENTE, r.adaptation.descente->ligne.nom);
    s->setValue(CLE_LONGUEUR_DESCENTE, r.adaptation.descente->longueurM);
  } else {
    s->remove(CLE_DESCENTE);
    s->remove(CLE_LONGUEUR_DESCENTE);
  }
  for (const QString& cle : {CLE_ESPACEMENT, CLE_PERIMETRE_REFLECTEUR, CLE_STUB, CLE_STUB_EXTREMITE,
                             CLE_STUB_LONGUEUR}) {
    s->remove(cle);
  }
  if (const auto& reflecteur = r.reflecteur) {
    s->setValue(CLE_ESPACEMENT, reflecteur->espacementM);
    if (const auto& stub = reflecteur->stub) {
      s->setValue(CLE_STUB, stub->ligne.nom);
      s->setValue(CLE_STUB_EXTREMITE,
                  stub->extremite == Ligne::TExtremite::Court ? u"court"_s : u"ouvert"_s);
      s->setValue(CLE_STUB_LONGUEUR, stub->longueurM);
    } else {
      s->setValue(CLE_PERIMETRE_REFLECTEUR, reflecteur->perimetreM);
    }
  }
  if (r.forme.alimentation) {
    s->setValue(CLE_ALIMENTATION,
                Forme::DescriptionAlimentation(*r.forme.alimentation).option.toString());
  } else {
    s->remove(CLE_ALIMENTATION);
  }
}

TDemandeConception LireConception() {
  const auto s = OuvrirReglages();
  TDemandeConception d;
  const auto cote = [&](const QString& cle) {
    return Nombre(*s, cle, Forme::COTE_SITE_MIN, Forme::COTE_SITE_MAX);
  };
  d.site.hauteurMaxM = cote(CLE_HAUTEUR_MAX_SITE).value_or(d.site.hauteurMaxM);
  d.site.hauteurMinM = cote(CLE_HAUTEUR_MIN_SITE).value_or(d.site.hauteurMinM);
  d.site.largeurMaxM = cote(CLE_LARGEUR_MAX_SITE);
  std::vector<Forme::TSommet> sommets;
  for (const Forme::TSommet sommet : {Forme::TSommet::Haut, Forme::TSommet::Bas}) {
    if (s->value(CLE_SOMMETS).toStringList().contains(CodeSommet(sommet))) {
      sommets.push_back(sommet);
    }
  }
  if (!sommets.empty()) {
    d.sommets = sommets;
  }
  std::vector<Forme::TAlimentation> alimentations;
  for (const Forme::TDescriptionAlimentation& a : Forme::ALIMENTATIONS) {
    if (s->value(CLE_ALIMENTATIONS).toStringList().contains(a.option.toString())) {
      alimentations.push_back(a.alimentation);
    }
  }
  if (!alimentations.empty()) {
    d.alimentations = alimentations;
  }
  if (s->value(CLE_OBJECTIF).toString() == u"proche"_s) {
    d.objectif.but = Conception::TBut::Proche;
  }
  d.objectif.elevationDx =
      Nombre(*s, CLE_ELEVATION, Conception::ELEVATION_DX_MIN, Conception::ELEVATION_DX_MAX)
          .value_or(d.objectif.elevationDx);
  if (const auto profondeur = cote(CLE_PROFONDEUR)) {
    d.faisceaux = Implantation::TDemandeFaisceaux{*profondeur};
    if (s->value(CLE_COMMUTABLE).toBool()) {
      d.faisceaux->stub = *Ligne::TrouverLigne(Implantation::LIGNE_STUB_PAR_DEFAUT);
    }
  }
  return d;
}

void EcrireConception(const TDemandeConception& d) {
  const auto s = OuvrirReglages();
  s->setValue(CLE_HAUTEUR_MAX_SITE, d.site.hauteurMaxM);
  s->setValue(CLE_HAUTEUR_MIN_SITE, d.site.hauteurMinM);
  s->setValue(CLE_LARGEUR_MAX_SITE, d.site.largeurMaxM ? QVariant(*d.site.largeurMaxM) : QString());
  QStringList sommets;
  for (const Forme::TSommet sommet : d.sommets) {
    sommets << CodeSommet(sommet);
  }
  s->setValue(CLE_SOMMETS, sommets);
  QStringList alimentations;
  for (const Forme::TAlimentation a : d.alimentations) {
    alimentations << Forme::DescriptionAlimentation(a).option.toString();
  }
  s->setValue(CLE_ALIMENTATIONS, alimentations);
  s->setValue(CLE_OBJECTIF, d.objectif.but == Conception::TBut::Dx ? u"dx"_s : u"proche"_s);
  s->setValue(CLE_ELEVATION, d.objectif.elevationDx);
  s->setValue(CLE_PROFONDEUR, d.faisceaux ? QVariant(d.faisceaux->profondeurMaxM) : QString());
  s->setValue(CLE_COMMUTABLE, d.faisceaux && d.faisceaux->stub);
}
