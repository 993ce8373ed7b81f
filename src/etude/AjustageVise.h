#pragma once

#include <complex>
#include <optional>

#include <QObject>

#include "etude/Diagramme.h"
#include "etude/RechercheAjustage.h"
#include "nec/OrdonnanceurNec.h"

namespace Nec {

// What a site search weighs a loop by: its trimmed length and its gain toward the goal there.
struct TAjustageVise {
  double perimetreM;
  std::complex<double> z;  // at F
  double gainViseeDbi;
};

// The trim alone, each length tried at F with the one direction of the goal: a few single runs of
// nec2c where the whole analysis sweeps F ± 5 % and maps the pattern. The first step comes from X
// at the length given, by the slope of a loop's reactance near its resonance.
class TAnalyseVisee : public QObject {
  Q_OBJECT

 public:
  explicit TAnalyseVisee(TLanceurNec& lanceur, QObject* parent = nullptr);

  void Lancer(const TModeleBoucle& modele, const TVisee& visee);
  void Annuler();

 signals:
  void Terminee(const Nec::TAjustageVise& resultat);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  void Essayer(double perimetreM);
  void Recevoir(const TSortieNec& sortie);

  TOrdonnanceurNec FOrdonnanceur;
  TModeleBoucle FModele;
  TVisee FVisee{};
  int FSegments = 0;
  std::optional<TRechercheAjustage> FAjustage;
  double FGainDernierDbi = GAIN_NUL_DBI;
};

}  // namespace Nec

Q_DECLARE_METATYPE(Nec::TAjustageVise)
