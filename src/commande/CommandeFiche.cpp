#include <algorithm>

#include <QFileInfo>

#include "commande/Commandes.h"
#include "commande/Sorties.h"
#include "report/Export.h"
#include "verification/ModuleAnalyse.h"
#include "verification/SourceAnalyse.h"

using namespace Qt::StringLiterals;

namespace Commande {

namespace {

// A measurement is given by the loop built and what the analyser showed on it.
bool MesureDonnee(const QCommandLineParser& p) {
  const QStringList options = {u"perimetre-construit"_s, u"resonance-mesuree"_s,
                               u"swr-min-mesure"_s, u"mesure"_s};
  return std::any_of(options.begin(), options.end(),
                     [&](const QString& option) { return p.isSet(option); });
}

}  // namespace

int Fiche(const QCommandLineParser& p, const Noyau::TEtatCalcul& calcul,
          const Nec::TModeleBoucle& modele, const QString& cable, QChar ds) {
  // Nothing is run for a sheet that cannot be drawn or written.
  const QString chemin = p.value(u"fiche"_s);
  if (chemin.isEmpty() || QFileInfo(chemin).isDir()) {
    return Refuser(u"--fiche attend le chemin du fichier PDF à écrire."_s);
  }
  const auto fiche = reinterpret_cast<TFichePdf>(ResoudreModuleAnalyse(NOM_FICHE_PDF));
  if (!fiche) {
    return Refuser(
        u"La fiche de terrain est introuvable : le module orvane_analyse manque à "
        u"l'installation."_s,
        SORTIE_ECHEC);
  }
  const bool mesure = MesureDonnee(p);
  std::optional<double> perimetre;
  if (mesure) {
    const auto lu = LirePerimetreConstruit(p, modele, ds);
    if (const auto* statut = std::get_if<int>(&lu)) {
      return *statut;
    }
    perimetre = std::get<double>(lu);
  }
  Nec::TLanceurNec2c lanceur;
  const auto reponse = AttendreAdaptation(p, lanceur, modele, cable, calcul.FVelocite, true, ds);
  if (const auto* statut = std::get_if<int>(&reponse)) {
    return *statut;
  }
  const TAdaptationCommande& a = std::get<TAdaptationCommande>(reponse);

  // The state the window would hold for the same design.
  TEtatVerification etat;
  etat.phase = TPhaseVerification::Resultat;
  etat.calcul = calcul;
  etat.polarisation = modele.polarisation;
  etat.cable = cable;
  etat.reglage = {modele.sol,   modele.hauteurM,   modele.fil,
                  modele.forme, modele.reflecteur, a.choix};
  etat.resultat = a.resultat;
  etat.bandes = a.bandes;
  if (mesure) {
    const auto conseil = AttendreConseil(
        p, lanceur, modele, *perimetre,
        Ligne::ChaineJusquAuPoste(a.adaptation.Choisie(), a.adaptation.descente), ds);
    if (const auto* statut = std::get_if<int>(&conseil)) {
      return *statut;
    }
    const TConseilCommande& c = std::get<TConseilCommande>(conseil);
    TEtatMesure& m = etat.mesure.emplace();
    m.demande.perimetreConstruitM = c.perimetreConstruitM;
    m.demande.mesure = c.mesure;
    m.conseil = c.conseil;
  }

  QByteArray octets;
  fiche(etat, ds, octets);
  if (const auto erreur = Noyau::EcrireFichier(chemin, octets)) {
    return Refuser(Noyau::MessageEchecEcriture(chemin, *erreur), SORTIE_ECHEC);
  }
  Ecrire(stdout, (u"Fiche de terrain écrite : "_s + chemin + u'\n').toUtf8());
  return 0;
}

}  // namespace Commande
