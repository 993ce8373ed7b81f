#pragma once

#include <optional>
#include <vector>

#include <QObject>

#include "nec/CalculsNec.h"
#include "nec/DeckNec.h"
#include "nec/ExecuteurNec.h"
#include "nec/ModeleNec.h"

namespace Nec {

struct TPointBalayage {
  double frequenceMHz;
  std::complex<double> z;          // at the feed
  std::complex<double> zAvecStub;  // at the transmitter end of the 75 Ω section
  double tos;                      // at 50 Ω through the section
  double tosSansStub;              // at 50 Ω at the feed
};

struct TAjustage {
  double perimetreM;
  double coteM;
  std::complex<double> z;  // at F, at the feed of the trimmed loop
  double tos;              // at 50 Ω through the section
};

struct TResultatAnalyse {
  TModeleBoucle modele;
  int segmentsParCote = 0;
  std::vector<TPointBalayage> balayage;
  TPointBalayage auCentre{};  // at F
  std::optional<TResonance> resonance;
  std::optional<TBande> bandeTos2;
  double gainMaxDbi = 0;
  double thetaMax = 0, phiMax = 0;            // direction of the maximum, degrees
  std::vector<TPointCoupe> coupeHorizontale;  // φ at the elevation of the maximum
  std::vector<TPointCoupe> coupeVerticale;    // along the great circle through the maximum
  std::optional<double> ouvertureH, ouvertureV;
  std::optional<TAjustage> ajustage;
};

// The whole analysis of a loop: the sweep and the pattern shared out between as many nec2c runs as
// the machine has cores, then the trim search. Only the last analysis asked for ever answers.
class TAnalyseNec : public QObject {
  Q_OBJECT

 public:
  explicit TAnalyseNec(TLanceurNec& lanceur, QObject* parent = nullptr);

  void Lancer(const TModeleBoucle& modele);
  void Annuler();
  bool EnCours() const { return FEnCours; }

  // Runs at once; the machine's cores by default.
  void DefinirParallelisme(int runs) { FParallelisme = std::max(1, runs); }

 signals:
  void Terminee(const Nec::TResultatAnalyse& resultat);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  // A share of the sweep with a share of the pattern, or one run of the trim search.
  enum class TRole { Partage, Ajustage };
  struct TTravail {
    TRole role;
    QString deck;
    int premierPoint = 0;  // of the sweep, for its share of it
    int nombrePoints = 0;
  };

  void Ajouter(TTravail travail, bool prioritaire = false);
  void Demarrer();
  void Recevoir(int numero, const TResultatRun& resultat);
  void Echouer(const TErreurNec& erreur);
  void FinirBalayage();
  void EssayerPerimetre(double perimetreM);
  void RecevoirAjustage(const TSortieNec& sortie);
  void FinirDiagramme();
  void TerminerSiFini();

  TLanceurNec& FLanceur;
  int FParallelisme;
  bool FEnCours = false;
  int FPremierNumero = 0;  // runs numbered below belong to an earlier analysis
  int FProchainNumero = 0;
  std::vector<std::pair<int, TTravail>> FAttente;
  std::map<int, TTravail> FEnVol;
  int FPartagesAttendus = 0;
  TFrequences FFrequences{};
  std::vector<TPointImpedance> FImpedances;
  std::vector<TPointDiagramme> FDiagramme;
  TGrilleDiagramme FGrille{};
  bool FAjustageFini = false;
  int FEssais = 0;
  std::vector<std::pair<double, std::complex<double>>> FEssaisAjustage;  // perimeter, Z at F
  TResultatAnalyse FResultat;
};

// The requests of an analysis as one deck: the sweep, then the pattern at F. The deck that
// `Orvane --deck` prints, and the sum of what the split runs compute.
std::vector<TCalculNec> CalculsAnalyse(const TModeleBoucle& modele);

}  // namespace Nec

Q_DECLARE_METATYPE(Nec::TResultatAnalyse)
Q_DECLARE_METATYPE(Nec::TErreurNec)
