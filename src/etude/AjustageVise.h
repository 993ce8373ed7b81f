#pragma once

#include <complex>
#include <optional>

#include <QObject>

#include "etude/Diagramme.h"
#include "etude/RechercheAjustage.h"
#include "nec/OrdonnanceurNec.h"

namespace Etude {

// What a site search weighs a loop by: its trimmed length and its gain toward the goal there.
struct TAjustageVise {
  double perimetreM;
  std::complex<double> z;  // at F
  double gainViseeDbi;
  double penteXOhm;  // per unit of f / F, at F: how sharp the loop is
  // A beam's: the goal's direction against straight behind, at the goal's elevation.
  std::optional<double> avantArriereDb;
};

// The trim alone, each length tried at F with the one direction of the goal (a beam's, and the one
// behind it): a few single runs of
// nec2c where the whole analysis sweeps F ± 5 % and maps the pattern. The first step comes from X
// at the length given, by the slope of a loop's reactance near its resonance.
class TAnalyseVisee : public QObject {
  Q_OBJECT

 public:
  explicit TAnalyseVisee(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  void Lancer(const Nec::TModeleBoucle& modele, const TVisee& visee);
  void Annuler();

 signals:
  void Terminee(const Etude::TAjustageVise& resultat);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  void Essayer(double perimetreM);
  void Recevoir(const Nec::TSortieNec& sortie);

  Nec::TOrdonnanceurNec FOrdonnanceur;
  Nec::TModeleBoucle FModele;
  TVisee FVisee{};
  int FSegments = 0;
  std::optional<TRechercheAjustage> FAjustage;
  double FGainDernierDbi = Nec::GAIN_NUL_DBI;
  std::optional<double> FAvantArriereDernierDb;
};

}  // namespace Etude

Q_DECLARE_METATYPE(Etude::TAjustageVise)
