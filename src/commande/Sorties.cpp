#include "commande/Sorties.h"

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Commande {

void Ecrire(std::FILE* flux, const QByteArray& octets) {
  std::fwrite(octets.constData(), 1, size_t(octets.size()), flux);
  std::fflush(flux);
}

// Messages keep their lines; standard error takes line feeds only. Their figures follow the
// regional settings, as the program's own output does.
int Refuser(const QString& message, int statut) {
  QString texte = Noyau::LocaliserNombres(message, Noyau::SeparateurDecimalSysteme());
  texte.replace(u"\r\n"_s, u"\n"_s);
  Ecrire(stderr, (texte + u'\n').toUtf8());
  return statut;
}

int RefuserErreur(const Nec::TErreurNec& erreur) {
  return Refuser(erreur.message,
                 erreur.type == Nec::TErreurNec::HorsLimites ? SORTIE_REFUS : SORTIE_SOLVEUR);
}

}  // namespace Commande
