// Any three input texts, under either separator: validation accepts only numbers in range,
// shows at most one message, and never lets a NaN or an infinity into the state.

#include "FenetreFuzz.h"
#include "calc/Formules.h"
#include "calc/NombresRegionaux.h"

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
  FenetreFuzz fenetre(fdp);

  for (const QString& texte : fenetre.textes) {
    const QString normalise = NormaliserSeparateurs(texte, ds);
    const auto valeur = ConvertirNombre(normalise, ds);
    EXIGER(valeur.has_value() == SuitLaGrammaire(normalise, ds));
    EXIGER(!valeur || std::isfinite(*valeur));
  }

  TEtatCalcul etat = EtatPrecedent();
  const bool accepte = ValiderEntrees(etat, fenetre, ds);
  EXIGER(fenetre.messages <= 1);
  EXIGER(accepte == (fenetre.messages == 0));
  EXIGER(fenetre.focus == fenetre.messages);
  EXIGER(EtatFini(etat));
  if (accepte) {
    EXIGER(etat.FFrequence >= 0.1 && etat.FFrequence <= 5000);
    EXIGER(etat.FVelocite >= 0.01 && etat.FVelocite <= 1);
    EXIGER(etat.FDiametreFil >= 0.1);
    CalculerDeltaLoop(etat, 0);
    CalculerStub75Ohms(etat);
    EXIGER(EtatFini(etat));
    EXIGER(etat.FSWRResiduel >= 1);
  } else {
    EXIGER(etat.FFrequence == 14.175 && etat.FVelocite == 0.66 && etat.FDiametreFil == 2);
  }
  return 0;
}
