#pragma once

#include <QChar>
#include <QString>

#include "calc/Etat.h"

enum class TEntree { Frequence, Velocite, Conducteur };

// The window operations validation needs, so that it runs without a window.
class IFenetreEntrees {
 public:
  virtual ~IFenetreEntrees() = default;
  virtual QString TexteEntree(TEntree entree) const = 0;
  // Modal: returns once the user has closed the message.
  virtual void AfficherErreur(const QString& titre, const QString& texte) = 0;
  virtual void DonnerFocus(TEntree entree) = 0;
};

// Reads the three typed texts into the state, or shows one error, moves the focus to the input in
// fault and leaves the state as it was. Never rewrites an input's text. `ds` is the regional
// decimal separator.
bool ValiderEntrees(TEtatCalcul& etat, IFenetreEntrees& fenetre, QChar ds);
