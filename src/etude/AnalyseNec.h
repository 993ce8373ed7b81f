#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "etude/BalayageInterpole.h"
#include "etude/SyntheseAnalyse.h"
#include "nec/OrdonnanceurNec.h"

namespace Etude {

// The whole analysis of a loop, as chains of nec2c runs side by side: the sweep from a few
// frequencies, then the trim search and, where a 2:1 band or the band of F may reach past the
// sweep, the sweep carried on to F ± 15 %; the pattern, coarse then fine. Only the
// last analysis asked for ever answers.
class TAnalyseNec : public QObject {
  Q_OBJECT

 public:
  explicit TAnalyseNec(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  // With a goal, the analysis of one loop of a site search: its pattern is the trimmed loop's,
  // with the gain toward the goal broadside, and without the cuts the charts draw.
  void Lancer(const Nec::TModeleBoucle& modele, std::optional<TVisee> visee = std::nullopt);
  void Annuler();
  bool EnCours() const { return FTravail.has_value(); }

  // Runs at once; the machine's cores by default.
  void DefinirParallelisme(int runs) { FOrdonnanceur.DefinirParallelisme(runs); }

 signals:
  void Terminee(const Etude::TResultatAnalyse& resultat);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  struct TTravail {
    Nec::TModeleBoucle modele;
    int segments;
    std::optional<TVisee> visee;
    TBalayageInterpole balayage;
    int pointsAttendus = 0;
    std::optional<TBalayageInterpole> large;  // once the sweep says it is needed
    int pointsLargesAttendus = 0;
    std::optional<TRechercheAjustage> ajustage{};
    bool diagrammeFini = false;
    TMesuresNec mesures{};
  };

  QString Deck(const Nec::TModeleBoucle& modele, const std::vector<Nec::TCalculNec>& calculs) const;
  void DemanderBalayage(const std::vector<int>& indices);
  void DemanderBalayageLarge(const std::vector<int>& indices);
  void RecevoirPointLarge(int indice, std::complex<double> z);
  void DemanderCentre();
  void RecevoirPoint(int indice, std::complex<double> z);
  void EssayerPerimetre();
  void DemanderDiagrammeAjuste();
  void DemanderDiagramme(const Nec::TModeleBoucle& modele);
  void DemanderGrillesFines(const Nec::TModeleBoucle& modele);
  void DemanderCoupes(const Nec::TModeleBoucle& modele);
  void TerminerDiagramme(const Nec::TModeleBoucle& modele);
  bool DiagrammeAjuste() const { return FTravail->visee || FTravail->modele.reflecteur; }
  void Echouer(const QString& message);
  void TerminerSiFini();

  Nec::TOrdonnanceurNec FOrdonnanceur;
  std::optional<TTravail> FTravail;
};

// The requests of an analysis as one deck: the full sweep, then the pattern at F on a 2° grid.
// The deck that `Orvane --deck` prints, for any NEC-2 program.
std::vector<Nec::TCalculNec> CalculsAnalyse(const Nec::TModeleBoucle& modele);
// The sweep's 101 frequencies over F ± 5 %, or over the share given either way.
Nec::TFrequences FrequencesBalayage(double frequenceMHz,
                                    double demiLargeur = Nec::DEMI_LARGEUR_BALAYAGE);

}  // namespace Etude

Q_DECLARE_METATYPE(Etude::TResultatAnalyse)
