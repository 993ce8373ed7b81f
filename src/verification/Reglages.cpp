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
constexpr double DIAMETRE_ISOLANT_MAX_MM = 100;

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
}
