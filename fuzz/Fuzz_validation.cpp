// Any three input texts, under either separator: validation accepts only numbers in range,
// refuses with a message naming the input in fault, and never lets a NaN or an infinity through.

#include "FenetreFuzz.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"

using namespace Noyau;

namespace {

// What the strict reading accepts: an optional sign, digits, at most one separator.
bool SuitLaGrammaire(const QString& texte, QChar ds) {
  int separateurs = 0;
  int chiffres = 0;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (c >= u'0' && c <= u'9') {
      ++chiffres;
    } else if (c == ds) {
      ++separateurs;
    } else if (!(i == 0 && (c == u'+' || c == u'-'))) {
      return false;
    }
  }
  return chiffres > 0 && separateurs <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  FuzzedDataProvider fdp(donnees, taille);
  const QChar ds = fdp.ConsumeBool() ? QChar(u',') : QChar(u'.');
  const TTextesEntrees textes = TextesFuzz(fdp);

  for (const QString& texte : {textes.frequence, textes.velocite, textes.conducteur}) {
    const QString normalise = NormaliserSeparateurs(texte, ds);
    const auto valeur = ConvertirNombre(normalise, ds);
    EXIGER(valeur.has_value() == SuitLaGrammaire(normalise, ds));
    EXIGER(!valeur || std::isfinite(*valeur));
  }

  const TVerdict verdict = ValiderEntrees(textes, ds);
  if (const auto* refus = std::get_if<TRefus>(&verdict)) {
    EXIGER(refus->titre == QStringLiteral("Erreur") && !refus->texte.isEmpty());
    EXIGER(refus->focus != TEntree::Conducteur);
    return 0;
  }
  const TEntreesLues& lues = std::get<TEntreesLues>(verdict);
  EXIGER(lues.frequence >= 0.1 && lues.frequence <= 5000);
  EXIGER(lues.velocite >= 0.01 && lues.velocite <= 1);
  EXIGER(lues.diametre >= 0.1 && std::isfinite(lues.diametre));
  const TEtatCalcul etat = EtatCalcule(lues.frequence, lues.velocite, lues.diametre, 0);
  EXIGER(EtatFini(etat));
  EXIGER(etat.FSWRResiduel >= 1);
  return 0;
}
