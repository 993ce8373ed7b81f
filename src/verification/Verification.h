#pragma once

#include <QObject>
#include <QString>

#include "implantation/FaisceauxNec.h"
#include "verification/SourceAnalyse.h"

// The NEC-2 check that follows every calculation, in the background: the panel and the analysis
// window show it, the analysis window chooses its ground and gives the analyser's measurement,
// whose cut follows the model as it changes, and runs the site search. A new calculation cancels
// the running check; only the last one's results are ever kept. A search's answer goes once the
// calculation, the ground or the wire its loops were cut for changes.
class TVerificationNec : public QObject, public ISourceAnalyse {
  Q_OBJECT

 public:
  explicit TVerificationNec(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  void Verifier(const Noyau::TEtatCalcul& calcul, Nec::TPolarisation polarisation,
                const QString& cable);
  void Effacer();

  // ISourceAnalyse
  const TEtatVerification& Etat() const override { return FEtat; }
  void Regler(const TReglageAnalyse& reglage) override;
  void Mesurer(const TDemandeMesure& demande) override;
  void Concevoir(const TDemandeConception& demande) override;
  void AnnulerConception() override;
  void MontrerObjectif(Conception::TBut but) override;
  QMetaObject::Connection Abonner(QObject* abonne, std::function<void()> rappel) override;

  // The loop analysed: the calculation's with the analysis window's setup, where its two heights
  // hang at the formulas' perimeter; else at the nearest perimeter where they do.
  Nec::TModeleBoucle Modele() const;

 signals:
  void Change();

 private:
  void Lancer();
  void Conseiller();
  Nec::TModeleBoucle ModeleFormules() const;
  Nec::TModeleBoucle ModeleConception() const;
  void OublierConceptionPerimee();

  Etude::TAnalyseNec FAnalyse;
  Mesure::TCalculConseil FConseil;
  Etude::TAnalyseBandes FBandes;
  Implantation::TImplantationNec FImplantation;
  Implantation::TFaisceauxNec FFaisceaux;  // behind the best loops, once those are known
  void AnnulerRecherche();
  TEtatVerification FEtat;
};
