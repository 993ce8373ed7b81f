// The analysis window as a module of its own, loaded on first use with Qt Charts behind it.

#include "analyse/FenetreAnalyse.h"

extern "C" Q_DECL_EXPORT QWidget* OrvaneCreerFenetreAnalyse(ISourceAnalyse& source,
                                                            IServiceDialogues* dialogues, QChar ds,
                                                            QWidget* parent) {
  return new TFenetreAnalyse(source, dialogues, ds, parent);
}
