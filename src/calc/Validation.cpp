#include "calc/Validation.h"

#include <algorithm>

#include "calc/NombresRegionaux.h"

namespace Noyau {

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
constexpr double DIAMETRE_MIN = 0.1;

}  // namespace

TVerdict ValiderEntrees(const TTextesEntrees& textes, QChar ds) {
  const auto lire = [ds](const QString& texte) {
    return ConvertirNombre(NormaliserSeparateurs(texte, ds), ds);
  };

  const auto frequence = lire(textes.frequence);
  if (!frequence) {
    return TRefus{TITRE_ERREUR, MSG_FREQUENCE_INVALIDE, TEntree::Frequence};
  }
  if (*frequence < FREQUENCE_MIN || *frequence > FREQUENCE_MAX) {
    return TRefus{TITRE_ERREUR, MSG_FREQUENCE_HORS_LIMITES, TEntree::Frequence};
  }

  const auto velocite = lire(textes.velocite);
  if (!velocite) {
    return TRefus{TITRE_ERREUR, MSG_VELOCITE_INVALIDE, TEntree::Velocite};
  }
  if (*velocite < VELOCITE_MIN || *velocite > VELOCITE_MAX) {
    return TRefus{TITRE_ERREUR, MSG_VELOCITE_HORS_LIMITES, TEntree::Velocite};
  }

  const double diametre = lire(textes.conducteur).value_or(DIAMETRE_PAR_DEFAUT);
  return TEntreesLues{*frequence, *velocite, std::max(diametre, DIAMETRE_MIN)};
}

void RetenirEntrees(TEtatCalcul& etat, const TEntreesLues& entrees) {
  etat.FFrequence = entrees.frequence;
  etat.FVelocite = entrees.velocite;
  etat.FDiametreFil = entrees.diametre;
}

}  // namespace Noyau
