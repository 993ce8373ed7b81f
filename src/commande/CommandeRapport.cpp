#include "calc/Presets.h"
#include "commande/Commandes.h"
#include "commande/Sorties.h"
#include "report/RapportTexte.h"

namespace Commande {

int Rapport(const Noyau::TEtatCalcul& etat, const TDemande& d, QChar ds) {
  Ecrire(stdout, Noyau::GenererRapportTexte(etat, Noyau::CableNoms[d.cable].toString(),
                                            Noyau::PolarisationNoms[d.polarisation].toString(), ds)
                     .toUtf8());
  return 0;
}

}  // namespace Commande
