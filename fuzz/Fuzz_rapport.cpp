// Any accepted input, any cable and polarisation item, either separator: the report is valid
// UTF-8 of exactly 54 lines, each ended by CR LF, and every result text is one line.

#include "FenetreFuzz.h"
#include "Unit1.h"
#include "calc/Formules.h"
#include "calc/Presets.h"
#include "report/RapportTexte.h"

using namespace Noyau;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  FuzzedDataProvider fdp(donnees, taille);
  const QChar ds = fdp.ConsumeBool() ? QChar(u',') : QChar(u'.');
  const int cable = fdp.ConsumeIntegralInRange<int>(0, int(CableNoms.size()) - 1);
  const int polarisation = fdp.ConsumeIntegralInRange<int>(0, int(PolarisationNoms.size()) - 1);
  const TVerdict verdict = ValiderEntrees(TextesFuzz(fdp), ds);
  const auto* lues = std::get_if<TEntreesLues>(&verdict);
  if (!lues) {
    return 0;
  }
  const TEtatCalcul etat =
      EtatCalcule(lues->frequence, lues->velocite, lues->diametre, polarisation);

  const QByteArray rapport = GenererRapportTexte(etat, CableNoms[cable].toString(),
                                                 PolarisationNoms[polarisation].toString(), ds)
                                 .toUtf8();
  EXIGER(rapport.isValidUtf8());
  EXIGER(rapport.count("\r\n") == 54);
  EXIGER(rapport.count('\n') == 54 && rapport.count('\r') == 54);
  EXIGER(rapport.endsWith("═\r\n"));

  for (const TFormDeltaLoop::TChampResultat& ligne : TFormDeltaLoop::ChampsResultats) {
    const QString texte = ligne.texte(etat, TFormateur{ds});
    EXIGER(!texte.isEmpty() && !texte.contains(u'\n') && !texte.contains(u'\r'));
  }
  return 0;
}
