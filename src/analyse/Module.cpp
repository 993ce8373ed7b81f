// The analysis window as a module of its own, loaded on first use with Qt Charts behind it; and
// its field sheet, which the command line writes too.

#include "analyse/FenetreAnalyse.h"
#include "analyse/FicheTerrain.h"

extern "C" Q_DECL_EXPORT QWidget* OrvaneCreerFenetreAnalyse(ISourceAnalyse& source,
                                                            IServiceDialogues* dialogues, QChar ds,
                                                            QWidget* parent) {
  return new TFenetreAnalyse(source, dialogues, ds, parent);
}

extern "C" Q_DECL_EXPORT void OrvaneFichePdf(const TEtatVerification& etat, QChar ds,
                                             QByteArray& octets) {
  octets = FichePdf(etat, ds);
}
