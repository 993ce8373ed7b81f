#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "etude/BalayageInterpole.h"
#include "etude/SyntheseAnalyse.h"
#include "nec/OrdonnanceurNec.h"

namespace Nec {

// The whole analysis of a loop, as three chains of nec2c runs side by side: the sweep from a
// few frequencies, then the trim search; the pattern, coarse then fine. Only the last analysis
// asked for ever answers.
class TAnalyseNec : public QObject {
  Q_OBJECT

 public:
  explicit TAnalyseNec(TLanceurNec& lanceur, QObject* parent = nullptr);

  // With a goal, the analysis of one loop of a site search: its pattern is the trimmed loop's,
  // with the gain toward the goal broadside, and without the cuts the charts draw.
  void Lancer(const TModeleBoucle& modele, std::optional<TVisee> visee = std::nullopt);
  void Annuler();
  bool EnCours() const { return FTravail.has_value(); }

  // Runs at once; the machine's cores by default.
  void DefinirParallelisme(int runs) { FOrdonnanceur.DefinirParallelisme(runs); }

 signals:
  void Terminee(const Nec::TResultatAnalyse& resultat);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  struct TTravail {
    TModeleBoucle modele;
    int segments;
    std::optional<TVisee> visee;
    TBalayageInterpole balayage;
    int pointsAttendus = 0;
    std::optional<TRechercheAjustage> ajustage{};
    bool diagrammeFini = false;
    TMesuresNec mesures{};
  };

  QString Deck(const TModeleBoucle& modele, const std::vector<TCalculNec>& calculs) const;
  void DemanderBalayage(const std::vector<int>& indices);
  void DemanderCentre();
  void RecevoirPoint(int indice, std::complex<double> z);
  void EssayerPerimetre();
  void DemanderDiagrammeAjuste();
  void DemanderDiagramme(const TModeleBoucle& modele);
  void DemanderGrillesFines(const TModeleBoucle& modele);
  void DemanderCoupes();
  void Echouer(const QString& message);
  void TerminerSiFini();

  TOrdonnanceurNec FOrdonnanceur;
  std::optional<TTravail> FTravail;
};

// The requests of an analysis as one deck: the full sweep, then the pattern at F on a 2° grid.
// The deck that `Orvane --deck` prints, for any NEC-2 program.
std::vector<TCalculNec> CalculsAnalyse(const TModeleBoucle& modele);
// The sweep's 101 frequencies over F ± 5 %, or over the share given either way.
TFrequences FrequencesBalayage(double frequenceMHz, double demiLargeur = DEMI_LARGEUR_BALAYAGE);

}  // namespace Nec

Q_DECLARE_METATYPE(Nec::TResultatAnalyse)
