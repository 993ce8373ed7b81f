#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QObject>
#include <QString>

#include "conception/Recherche.h"
#include "etude/AnalyseNec.h"
#include "etude/EtudeCandidat.h"
#include "forme/Site.h"

// The site search run through nec2c: each loop the search asks for is analysed with the goal,
// trimmed and matched, several at once.
namespace Implantation {

struct TDemandeImplantation {
  Nec::TModeleBoucle modele;  // F, the ground and the wire; the shape is the search's
  Forme::TSite site;
  Conception::TObjectif objectif;
  std::vector<Forme::TSommet> sommets = {Forme::TSommet::Haut, Forme::TSommet::Bas};
  std::vector<Forme::TAlimentation> alimentations = Conception::ToutesLesAlimentations();
  Nec::TChoixAdaptation choix;  // the lines allowed and the feeder
};

// The loops of the formulas' perimeter that hang in the site; or the sentence that says why none
// does and what would.
std::variant<Forme::TPlageSite, QString> PlageDemande(const TDemandeImplantation& demande,
                                                      QChar ds);

// The model of one loop of the search: its orientation, feed and two heights.
Nec::TModeleBoucle ModeleBoucle(const Nec::TModeleBoucle& modele, const Conception::TBoucle& b);

// The figures of a candidate the search run here found.
const Nec::TEtudeCandidat& Etude(const Conception::TCandidat& candidat);

class TImplantationNec : public QObject {
  Q_OBJECT

 public:
  explicit TImplantationNec(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);
  ~TImplantationNec() override;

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
  // One orientation and feed: first one loop tells how much its trim lengthens or shortens the
  // wire; the search then walks the site for that perimeter, so that the
  // loops it proposes still fit once trimmed.
  struct TPaire {
    Forme::TSommet sommet;
    Forme::TAlimentation alimentation;
    std::variant<Forme::TPlageSite, Forme::TManqueSite> plage;  // for the length known so far
    bool reconnue = false;
    std::optional<Conception::TRecherche> recherche;
    std::optional<Conception::TEchec> echec;
    std::deque<Conception::TBoucle> file;
    int enVol = 0;
    int reconnaissances = 0;
  };
  struct TPoste {
    std::unique_ptr<Nec::TAnalyseNec> analyse;
    TPaire* paire = nullptr;
    std::optional<Conception::TBoucle> boucle;
  };

  bool Prochaine(TPaire*& paire, Conception::TBoucle& boucle);
  void Distribuer();
  void Recevoir(TPoste& poste, const Nec::TResultatAnalyse* resultat, const QString& raison);
  void Reconnaitre(TPaire& paire, const Nec::TResultatAnalyse* resultat);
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
