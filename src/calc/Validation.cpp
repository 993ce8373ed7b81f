#include "calc/Validation.h"

#include "calc/NombresRegionaux.h"

namespace {

const QString TITRE_ERREUR = QStringLiteral("Erreur");

// The numbers in these texts keep their full stops whatever the regional settings.
const QString MSG_FREQUENCE_INVALIDE =
    QStringLiteral("Fréquence invalide !\r\nEntrez une valeur numérique (ex: 14.175)");
const QString MSG_FREQUENCE_HORS_LIMITES =
    QStringLiteral("La fréquence doit être entre 0.1 et 5000 MHz.");
const QString MSG_VELOCITE_INVALIDE = QStringLiteral(
    "Coefficient de vélocité invalide !\r\nValeurs courantes : 0.66 (RG-59), 0.75 (RG-6)");
const QString MSG_VELOCITE_HORS_LIMITES = QStringLiteral(
    "Le coefficient de vélocité doit être entre 0.01 et 1.00\r\n"
    "\r\n"
    "Valeurs courantes :\r\n"
    "  • RG-59 / RG-11  = 0.66\r\n"
    "  • RG-6            = 0.75\r\n"
    "  • RG-6 Quad       = 0.82");

constexpr double FREQUENCE_MIN = 0.1;
constexpr double FREQUENCE_MAX = 5000;
constexpr double VELOCITE_MIN = 0.01;
constexpr double VELOCITE_MAX = 1;
constexpr double DIAMETRE_PAR_DEFAUT = 2.0;
constexpr double DIAMETRE_MIN = 0.1;

bool Refuser(IFenetreEntrees& fenetre, const QString& texte, TEntree entree) {
  fenetre.AfficherErreur(TITRE_ERREUR, texte);
  fenetre.DonnerFocus(entree);
  return false;
}

}  // namespace

// The three numbers enter the state together, once all of them are accepted: a rejected input
// never leaves the report, the file name or the schematic a frequency that was not calculated.
bool ValiderEntrees(TEtatCalcul& etat, IFenetreEntrees& fenetre, QChar ds) {
  const auto lire = [&](TEntree entree) {
    return ConvertirNombre(NormaliserSeparateurs(fenetre.TexteEntree(entree), ds), ds);
  };

  const auto frequence = lire(TEntree::Frequence);
  if (!frequence) {
    return Refuser(fenetre, MSG_FREQUENCE_INVALIDE, TEntree::Frequence);
  }
  if (*frequence < FREQUENCE_MIN || *frequence > FREQUENCE_MAX) {
    return Refuser(fenetre, MSG_FREQUENCE_HORS_LIMITES, TEntree::Frequence);
  }

  const auto velocite = lire(TEntree::Velocite);
  if (!velocite) {
    return Refuser(fenetre, MSG_VELOCITE_INVALIDE, TEntree::Velocite);
  }
  if (*velocite < VELOCITE_MIN || *velocite > VELOCITE_MAX) {
    return Refuser(fenetre, MSG_VELOCITE_HORS_LIMITES, TEntree::Velocite);
  }

  double diametre = lire(TEntree::Conducteur).value_or(DIAMETRE_PAR_DEFAUT);
  if (diametre < DIAMETRE_MIN) {
    diametre = DIAMETRE_MIN;
  }

  etat.FFrequence = *frequence;
  etat.FVelocite = *velocite;
  etat.FDiametreFil = diametre;
  return true;
}
