#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "conception/Faisceau.h"
#include "conception/Recherche.h"
#include "implantation/ImplantationNec.h"

// The beams of a site, after its loops: behind each of the best loops the search found, a second
// loop of the same shape, its spacing within the depth allowed and its tuning searched, then the
// best beam of each wholly analysed and ranked with the loops.
namespace Implantation {

// The loops a beam is searched behind: the first of the ranking, and the strongest of the others
// where it is stronger still: a loop that gives up gain for the band may make a poor beam. A
// closed reflector is longer than its loop on the same two heights, so wider and flatter: behind
// a loop the width or the model's flattest angle holds back it has no room, and such loops are
// passed over while another has room.
inline constexpr int BOUCLES_DES_FAISCEAUX = 2;
std::vector<Conception::TCandidat> BouclesDesFaisceaux(const Conception::TConception& boucles,
                                                       bool reflecteurFerme);

// The range searched: spacings of 0.1 to 0.2 λ within the depth, the closed reflector 0.98 to
// 1.10 times the driven loop's cut, a shorted stub of 0.05 to 0.24 λ on its line.
Conception::TDemandeFaisceau DemandeFaisceau(const TDemandeFaisceaux& demande, double frequenceMHz);

// The beam behind a loop of the search, cut to `perimetreM`, at a setting: the driven loop still
// to trim, judged at the goal's elevation.
Nec::TModeleBoucle ModeleFaisceau(const TDemandeImplantation& demande,
                                  const Conception::TBoucle& boucle, double perimetreM,
                                  const Conception::TReglageFaisceau& reglage);

class TFaisceauxNec : public QObject {
  Q_OBJECT

 public:
  explicit TFaisceauxNec(Nec::TLanceurNec& lanceur, QObject* parent = nullptr);

  // Behind the best loops of `boucles`, which the search of `demande` found; `demande` asks for
  // beams.
  void Lancer(const TDemandeImplantation& demande, const Conception::TConception& boucles);
  void Annuler();
  bool EnCours() const { return FDemande.has_value(); }

 signals:
  void Essai(int faites, int demandees);
  // The loops and the beams, ranked together.
  void Terminee(const Conception::TConception& conception);
  void Echouee(const Nec::TErreurNec& erreur);

 private:
  struct TFaisceau {
    Conception::TCandidat boucle;
    Conception::TRechercheFaisceau recherche;
    std::deque<Conception::TReglageFaisceau> file;
    std::optional<Conception::TReglageFaisceau> enCours;
    std::unique_ptr<Etude::TAnalyseVisee> visee;
    std::unique_ptr<Etude::TAnalyseNec> complete;
    std::optional<Conception::TCandidat> candidat;
    std::optional<QString> echec;
    bool fini = false;
  };

  void Suivant(TFaisceau& f);
  void RecevoirVisee(TFaisceau& f, const std::variant<Etude::TAjustageVise, QString>& resultat);
  void RecevoirComplete(TFaisceau& f,
                        const std::variant<Etude::TResultatAnalyse, QString>& resultat);
  std::optional<QString> HorsSite(const TFaisceau& f, const Conception::TReglageFaisceau& r) const;
  void Signaler();
  void Terminer();

  Nec::TLanceurNec& FLanceur;
  std::optional<TDemandeImplantation> FDemande;
  Conception::TConception FBoucles;
  std::vector<std::unique_ptr<TFaisceau>> FFaisceauxEnCours;
  int FDemandees = 0;
};

}  // namespace Implantation
