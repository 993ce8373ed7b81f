#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QObject>
#include <QString>

#include "conception/Recherche.h"
#include "etude/AjustageVise.h"
#include "etude/AnalyseNec.h"
#include "etude/EtudeCandidat.h"
#include "forme/Site.h"

// The site search run through nec2c: each loop the search asks for is analysed with the goal,
// trimmed and matched, several at once.
namespace Implantation {

inline constexpr double AVANT_ARRIERE_MIN_PAR_DEFAUT_DB = 15;
inline constexpr double TOLERANCE_LARGEUR = 0.002;  // m, as the site's limits are read
// A switched beam's stub, where no line is named: a common coax of little loss.
inline const QString LIGNE_STUB_PAR_DEFAUT = QStringLiteral("RG-213");

struct TDemandeFaisceaux {
  double profondeurMaxM = 0;  // between the two loops' planes
  double avantArriereMinDb = AVANT_ARRIERE_MIN_PAR_DEFAUT_DB;
  // Switched: the stub's line, shorted: an inductive stub under λ/4 is shorter and loses less than
  // an open one past it. Closed otherwise.
  std::optional<Ligne::TLigne> stub;
  bool operator==(const TDemandeFaisceaux&) const = default;
};

struct TDemandeImplantation {
  Nec::TModeleBoucle modele;  // F, the ground and the wire; the shape is the search's
  Forme::TSite site;
  Conception::TObjectif objectif;
  std::vector<Forme::TSommet> sommets = {Forme::TSommet::Haut, Forme::TSommet::Bas};
  std::vector<Forme::TAlimentation> alimentations = Conception::ToutesLesAlimentations();
  Etude::TChoixAdaptation choix;  // the lines allowed and the feeder
  // Beams behind the best loops too: how deep the site is, and what they must leave behind.
  std::optional<TDemandeFaisceaux> faisceaux;
};

// The search aims at an elevation over the ground and hangs its loops from it: free space has
// neither. The sentence, ended by what to do (`choisir`), or nothing.
std::optional<QString> RefusSol(Nec::TSol sol, const QString& choisir);

// The loops of the formulas' perimeter that hang in the site; or the sentence that says why none
// does and what would.
std::variant<Forme::TPlageSite, QString> PlageDemande(const TDemandeImplantation& demande,
                                                      QChar ds);

// The model of one loop of the search: its orientation, feed and two heights.
Nec::TModeleBoucle ModeleBoucle(const Nec::TModeleBoucle& modele, const Conception::TBoucle& b);

// The figures of a candidate the search run here found.
const Etude::TEtudeCandidat& EtudeDuCandidat(const Conception::TCandidat& candidat);

// The candidate's triangle as it is cut and hangs in the site, whatever the ground: its two
// heights and the width its trimmed perimeter gives.
Forme::TTriangle TriangleCandidat(const Conception::TCandidat& candidat);

// Where the two analyses of a loop or a beam answer. A model refused or an answer no candidate
// gives is that candidate's; any other failure is the solver's.
struct TReponsesAnalyses {
  std::function<void(const std::variant<Etude::TAjustageVise, QString>&)> visee;
  std::function<void(const std::variant<Etude::TResultatAnalyse, QString>&)> complete;
  std::function<void(const Nec::TErreurNec&)> solveur;
};
void RelierAnalyses(Etude::TAnalyseVisee& visee, Etude::TAnalyseNec& complete, QObject& receveur,
                    const TReponsesAnalyses& reponses);

class TImplantationNec : public QObject {
  Q_OBJECT

 public:
  // Nothing is cancelled on destruction: the window deletes its children after the launcher, which
  // ends its own runs.
  explicit TImplantationNec(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  // For a demand whose site holds loops (PlageDemande).
  void Lancer(const TDemandeImplantation& demande, const Forme::TPlageSite& plage);
  void Annuler();
  bool EnCours() const { return FDemande.has_value(); }

  // Loops analysed at once; the machine's cores by default.
  void DefinirParallelisme(int analyses);

 signals:
  // Before each loop's analysis: how many are done of how many asked so far.
  void Essai(const Conception::TBoucle& boucle, int faites, int demandees);
  void Terminee(const Conception::TConception& conception);
  // The solver itself failed: no loop can be analysed.
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  // One orientation and feed, in three steps. Two loops first tell how much its trim lengthens or
  // shortens the wire, so that the search walks the site for that length and the loops it
  // proposes still fit once trimmed. The search weighs each loop by its trim and its gain toward
  // the goal alone. Its best loop then has the whole analysis: the figures shown. A best the
  // site's width held back falls short of it by the margin kept on the trim: it is widened to
  // that width as cut, a whole analysis a step, so that the figures shown are the loop's that
  // touches it.
  struct TPaire {
    Forme::TSommet sommet;
    Forme::TAlimentation alimentation;
    std::variant<Forme::TPlageSite, Forme::TManqueSite> plage;  // for the length known so far
    int reconnaissances = 0;
    bool reconnue = false;
    std::optional<Conception::TRecherche> recherche;
    std::deque<Conception::TBoucle> file;
    std::optional<Conception::TCandidat> meilleure;  // of the search
    // Whole, next; with the length it was built to touch the width at, on the way there.
    std::optional<std::pair<Conception::TBoucle, std::optional<double>>> aAnalyser;
    int analysees = 0;
    // On the way to the width: each length a loop was built to touch it at, and the length that
    // loop was cut to. The search's best first, by its weighing.
    std::vector<std::pair<double, double>> versLaLargeur;
    std::optional<Conception::TCandidat> candidat;  // the last analysed that fits
    std::optional<Conception::TEchec> echec;
    int enVol = 0;
  };
  struct TTache {
    TPaire* paire;
    Conception::TBoucle boucle;
    bool complete;  // the whole analysis of the search's best, or of a step to the width
    std::optional<double> perimetreVise;  // the length a step to the width was built for
  };
  struct TPoste {
    std::unique_ptr<Etude::TAnalyseVisee> visee;
    std::unique_ptr<Etude::TAnalyseNec> complete;
    std::optional<TTache> tache;
  };

  std::optional<TTache> Prochaine();
  void Distribuer();
  void RecevoirVisee(TPoste& poste, const std::variant<Etude::TAjustageVise, QString>& resultat);
  void RecevoirComplete(TPoste& poste,
                        const std::variant<Etude::TResultatAnalyse, QString>& resultat);
  std::optional<TTache> Reprendre(TPoste& poste);
  void Reconnaitre(TPaire& paire, const Etude::TAjustageVise* ajustage);
  bool ContreLaLargeur(const Conception::TBoucle& boucle, double perimetreM) const;
  std::optional<std::pair<Conception::TBoucle, std::optional<double>>> Elargie(
      const TPaire& paire) const;
  std::optional<QString> HorsSite(double perimetreM, const Conception::TBoucle& boucle) const;
  void Terminer();
  int Evaluations() const;

  Nec::TLanceurNec& FLanceur;
  std::vector<std::unique_ptr<TPoste>> FPostes;
  std::optional<TDemandeImplantation> FDemande;
  std::vector<std::unique_ptr<TPaire>> FPaires;
  int FDemandees = 0;
};

}  // namespace Implantation

Q_DECLARE_METATYPE(Conception::TConception)
Q_DECLARE_METATYPE(Conception::TBoucle)
