#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "calc/Bandes.h"
#include "etude/AnalyseNec.h"

namespace Etude {

// The loop's impedance at the edges and the centre of a band; none, and why, where the band is
// beyond the model or the solver's answer is no loop's.
struct TImpedancesBande {
  QString bande;
  std::vector<Nec::TPointImpedance> points;
  std::optional<double> horsModele;  // the loop's size there, in wavelengths, beyond the model's
  QString nonFiable;                 // why the solver's answer is no loop's
};

struct TImpedancesBandes {
  double perimetreM = 0;  // of the loop run: the trimmed one, as the builder cuts it
  std::vector<TImpedancesBande> bandes;
};

// The highest band the other bands go up to, MHz.
inline constexpr double FREQUENCE_BANDES_MAX_MHZ = 54;
// The loop's size at a band's centre past which that band is not modelled: a loop of 0.1 MHz
// would be 560 wavelengths on 6 m, thousands of segments and gigabytes for nec2c. Ten wavelengths
// keep a run of the highest band within a few hundred segments, and still take an 80 m loop to
// 10 m and a 40 m loop to 6 m.
inline constexpr double LONGUEURS_ONDE_BANDES_MAX = 10;

// The trimmed loop on every band from F up to 54 MHz within that size, its segments cut for the
// highest frequency asked: runs of nec2c beside the analysis, on its launcher. Only the last
// asked for answers. A band the solver cannot answer for has its reason, and the others go on.
class TAnalyseBandes : public QObject {
  Q_OBJECT

 public:
  explicit TAnalyseBandes(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  void Lancer(const Nec::TModeleBoucle& boucle, const std::vector<Noyau::TBandeIaru>& bandes);
  void Annuler();

 signals:
  void Terminee(const Etude::TImpedancesBandes& impedances);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  void Recevoir(size_t indice, std::vector<Nec::TPointImpedance> points, const QString& nonFiable);

  Nec::TOrdonnanceurNec FOrdonnanceur;
  TImpedancesBandes FResultat;
  int FAttendus = 0;
  int FGeneration = 0;  // an answer given from the event loop for cancelled work is dropped
};

}  // namespace Etude

Q_DECLARE_METATYPE(Etude::TImpedancesBandes)
