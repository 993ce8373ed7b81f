#pragma once

#include <functional>

#include <QByteArray>
#include <QChar>
#include <QMetaObject>

#include "verification/EtatVerification.h"

class QObject;
class QWidget;
class IServiceDialogues;

// What the analysis window sees of the check: its state, a way to choose the ground and the wire,
// a way to give what the analyser measured, the site search, and a call on every change. Calls
// through it run the program's own code, wherever the window was loaded from.
class ISourceAnalyse {
 public:
  virtual ~ISourceAnalyse() = default;
  virtual const TEtatVerification& Etat() const = 0;
  virtual void Regler(const TReglageAnalyse& reglage) = 0;
  virtual void Mesurer(const TDemandeMesure& demande) = 0;
  // The loops of the last calculation's perimeter that hang in a site, over the ground and in the
  // wire set, matched through the lines allowed; a new demand replaces the one running.
  virtual void Concevoir(const TDemandeConception& demande) = 0;
  virtual void AnnulerConception() = 0;
  // The answer kept for that goal shown, the one shown kept in its place; nothing without one.
  virtual void MontrerObjectif(Conception::TBut but) = 0;
  // `rappel` runs after every change for as long as `abonne` lives, or until the connection given
  // is cut.
  virtual QMetaObject::Connection Abonner(QObject* abonne, std::function<void()> rappel) = 0;
};

// The analysis window is in a module of its own, loaded on first use, so that start-up does not
// load Qt Charts. The module gives this function under NOM_FABRIQUE_ANALYSE. Without a dialog
// service the window shows the real Qt dialogs.
using TFabriqueAnalyse = QWidget* (*)(ISourceAnalyse& source, IServiceDialogues* dialogues,
                                      QChar ds, QWidget* parent);
inline constexpr char NOM_FABRIQUE_ANALYSE[] = "OrvaneCreerFenetreAnalyse";

// The field sheet as the bytes of a PDF file, the window's own, for the command line: the module
// gives it under NOM_FICHE_PDF. Needs a check with a result, and a Qt GUI application.
using TFichePdf = void (*)(const TEtatVerification& etat, QChar ds, QByteArray& octets);
inline constexpr char NOM_FICHE_PDF[] = "OrvaneFichePdf";
