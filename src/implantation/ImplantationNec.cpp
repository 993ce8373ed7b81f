#include "implantation/ImplantationNec.h"

#include <algorithm>
#include <array>

#include <QThread>

#include "calc/NombresRegionaux.h"
#include "conception/Lignes.h"

using namespace Qt::StringLiterals;

namespace Implantation {

namespace {

constexpr double TOLERANCE_LARGEUR = 0.002;  // m, as the site's limits are read
// The trim of the widest loop stands for that of its neighbours within a few parts in a thousand.
constexpr double MARGE_AJUSTAGE = 0.003;
// A widest loop the trim takes out of the model's angles lengthens by more than a trim elsewhere
// on the mast's line (1 % at most in the sites of docs/NEC.md).
constexpr double MARGE_SANS_AJUSTAGE = 0.01;
// Along the mast's line: the middle loop, then the widest one for the length the first gave.
constexpr std::array<double, 2> POSITIONS_RECONNAISSANCE = {0.5, 0};

// A model refused or an answer no loop gives is that loop's; anything else is the solver's.
bool PropreALaBoucle(const Nec::TErreurNec& erreur) {
  return erreur.type == Nec::TErreurNec::HorsLimites || erreur.type == Nec::TErreurNec::NonFiable;
}

// The loop analysed from the formulas' length, as `--nec` analyses it, where it hangs at that
// length; else from the length the search walks the site for, where it does.
Nec::TModeleBoucle ModeleAnalyse(const Nec::TModeleBoucle& modele, const Conception::TBoucle& b,
                                 double perimetreSiteM) {
  Nec::TModeleBoucle m = ModeleBoucle(modele, b);
  if (Forme::RefusForme(m.forme, m.perimetreM, m.hauteurM)) {
    m.perimetreM = perimetreSiteM;
  }
  return m;
}

}  // namespace

std::variant<Forme::TPlageSite, QString> PlageDemande(const TDemandeImplantation& demande,
                                                      QChar ds) {
  if (auto refus = Forme::RefusSite(demande.site, ds)) {
    return *refus;
  }
  if (auto refus = Conception::RefusObjectif(demande.objectif)) {
    return *refus;
  }
  auto plage = Forme::PlageSite(demande.modele.perimetreM, demande.site);
  if (const auto* manque = std::get_if<Forme::TManqueSite>(&plage)) {
    return Forme::TexteManque(*manque, demande.modele.frequenceMHz, ds);
  }
  return std::get<Forme::TPlageSite>(plage);
}

Nec::TModeleBoucle ModeleBoucle(const Nec::TModeleBoucle& modele, const Conception::TBoucle& b) {
  Nec::TModeleBoucle m = modele;
  m.hauteurM = b.hauteurBasseM;
  m.forme = {b.sommet, b.angleSommetDeg, b.hauteurHauteM, b.alimentation};
  return m;
}

const Nec::TEtudeCandidat& Etude(const Conception::TCandidat& candidat) {
  return std::any_cast<const Nec::TEtudeCandidat&>(candidat.mesure.donnees);
}

TImplantationNec::TImplantationNec(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FLanceur(lanceur) {
  DefinirParallelisme(QThread::idealThreadCount());
}

TImplantationNec::~TImplantationNec() {
  Annuler();
}

void TImplantationNec::DefinirParallelisme(int analyses) {
  Annuler();
  FPostes.clear();
  for (int i = 0; i < std::max(1, analyses); ++i) {
    auto poste = std::make_unique<TPoste>();
    poste->analyse = std::make_unique<Nec::TAnalyseNec>(FLanceur);
    poste->analyse->DefinirParallelisme(1);
    TPoste* p = poste.get();
    connect(p->analyse.get(), &Nec::TAnalyseNec::Terminee, this,
            [this, p](const Nec::TResultatAnalyse& r) { Recevoir(*p, &r, {}); });
    connect(p->analyse.get(), &Nec::TAnalyseNec::Echouee, this,
            [this, p](const Nec::TErreurNec& erreur) {
              if (PropreALaBoucle(erreur)) {
                Recevoir(*p, nullptr, erreur.message);
                return;
              }
              Annuler();
              emit Echouee(erreur);
            });
    FPostes.push_back(std::move(poste));
  }
}

void TImplantationNec::Lancer(const TDemandeImplantation& demande, const Forme::TPlageSite& plage) {
  Annuler();
  FDemande = demande;
  for (const Forme::TSommet sommet : demande.sommets) {
    for (const Forme::TAlimentation alimentation : demande.alimentations) {
      if (std::ranges::none_of(FPaires, [&](const auto& p) {
            return p->sommet == sommet && p->alimentation == alimentation;
          })) {
        FPaires.push_back(std::make_unique<TPaire>(TPaire{sommet, alimentation, plage}));
      }
    }
  }
  Distribuer();
}

void TImplantationNec::Annuler() {
  for (const auto& poste : FPostes) {
    poste->analyse->Annuler();
    poste->paire = nullptr;
    poste->boucle.reset();
  }
  FPaires.clear();
  FDemande.reset();
  FDemandees = 0;
}

int TImplantationNec::Evaluations() const {
  int evaluations = 0;
  for (const auto& paire : FPaires) {
    evaluations +=
        paire->reconnaissances + (paire->recherche ? paire->recherche->Evaluations() : 0);
  }
  return evaluations;
}

// The next loop to analyse, of the first pair that has one: its reconnaissance, else what its
// search asks once all it asked before is in.
bool TImplantationNec::Prochaine(TPaire*& paire, Conception::TBoucle& boucle) {
  for (const auto& p : FPaires) {
    if (!p->reconnue && p->enVol == 0) {
      const auto plage = std::get<Forme::TPlageSite>(p->plage);
      const double s = POSITIONS_RECONNAISSANCE[size_t(p->reconnaissances)];
      boucle = Conception::BouclePour(plage, p->sommet, p->alimentation,
                                      Conception::PositionSur(plage, {Conception::TSens::Mat}, s));
      ++p->reconnaissances;
      paire = p.get();
      return true;
    }
    if (p->recherche && p->file.empty() && p->enVol == 0) {
      const std::vector<Conception::TBoucle> lot = p->recherche->Demandes();
      p->file.assign(lot.begin(), lot.end());
      FDemandees += int(lot.size());
    }
    if (!p->file.empty()) {
      boucle = p->file.front();
      p->file.pop_front();
      paire = p.get();
      return true;
    }
  }
  return false;
}

// Each free analysis takes the next loop; once nothing runs and nothing is asked, the answer.
void TImplantationNec::Distribuer() {
  for (const auto& poste : FPostes) {
    if (poste->boucle) {
      continue;
    }
    TPaire* paire = nullptr;
    Conception::TBoucle boucle{};
    if (!Prochaine(paire, boucle)) {
      break;
    }
    ++paire->enVol;
    poste->paire = paire;
    poste->boucle = boucle;
    emit Essai(boucle, Evaluations(), std::max(FDemandees, Evaluations() + 1));
    if (!FDemande) {
      return;  // cancelled while it was said
    }
    poste->analyse->Lancer(ModeleAnalyse(FDemande->modele, boucle,
                                         std::get<Forme::TPlageSite>(paire->plage).perimetreM),
                           Nec::TVisee{FDemande->objectif.ElevationDeg()});
  }
  if (std::ranges::none_of(FPostes, [](const auto& p) { return p->boucle.has_value(); })) {
    Terminer();
  }
}

void TImplantationNec::Terminer() {
  Conception::TConception conception;
  conception.evaluations = Evaluations();
  std::vector<Conception::TCandidat> candidats;
  for (const auto& paire : FPaires) {
    if (paire->echec) {
      conception.echecs.push_back(*paire->echec);
      continue;
    }
    if (!paire->recherche) {
      continue;
    }
    const Conception::TConception partielle = paire->recherche->Resultat();
    candidats.insert(candidats.end(), partielle.candidats.begin(), partielle.candidats.end());
    conception.echecs.insert(conception.echecs.end(), partielle.echecs.begin(),
                             partielle.echecs.end());
  }
  conception.candidats = Conception::Classer(std::move(candidats));
  Annuler();
  emit Terminee(conception);
}

void TImplantationNec::Recevoir(TPoste& poste, const Nec::TResultatAnalyse* resultat,
                                const QString& raison) {
  if (!FDemande || !poste.boucle) {
    return;
  }
  TPaire& paire = *poste.paire;
  const Conception::TBoucle boucle = *poste.boucle;
  poste.paire = nullptr;
  poste.boucle.reset();
  --paire.enVol;
  if (!paire.reconnue) {
    Reconnaitre(paire, resultat);
  } else if (!resultat) {
    paire.recherche->Recevoir(boucle, raison);
  } else {
    const Nec::TEtudeCandidat etude = Nec::EtudeCandidat(*resultat, FDemande->choix);
    const Forme::TTriangle triangle = Nec::TriangleModele(resultat->modele, etude.perimetreM);
    const auto& largeurMax = FDemande->site.largeurMaxM;
    if (largeurMax && triangle.coteHorizontalM > *largeurMax + TOLERANCE_LARGEUR) {
      const Noyau::TFormateur f{u'.'};
      paire.recherche->Recevoir(
          boucle,
          u"Coupée à %1 m pour résonner à %2 MHz, la boucle ferait %3 m de large, plus que les %4 m du site."_s
              .arg(f(etude.perimetreM, 3), f(resultat->modele.frequenceMHz, 3),
                   f(triangle.coteHorizontalM, 2), f(*largeurMax, 2)));
    } else {
      paire.recherche->Recevoir(
          boucle, Conception::TMesure{etude.gainViseeDbi, etude.adaptation.tosF, etude});
    }
  }
  Distribuer();
}

// The site for the length this orientation and feed resonate at: the middle loop's trim gives a
// first length, whose widest loop under the mast, trimmed in turn, gives the length the search
// walks the site for. Its widest loops then fit once trimmed, however the trim varies from the
// middle of the site to its edge.
void TImplantationNec::Reconnaitre(TPaire& paire, const Nec::TResultatAnalyse* resultat) {
  const double essai = std::get<Forme::TPlageSite>(paire.plage).perimetreM;
  const bool derniere = paire.reconnaissances == int(POSITIONS_RECONNAISSANCE.size());
  double perimetre = essai * (1 + (derniere ? MARGE_SANS_AJUSTAGE : MARGE_AJUSTAGE));
  if (resultat && resultat->ajustage) {
    perimetre = resultat->ajustage->perimetreM * (1 + MARGE_AJUSTAGE);
  }
  paire.plage = Forme::PlageSite(perimetre, FDemande->site);
  if (const auto* manque = std::get_if<Forme::TManqueSite>(&paire.plage)) {
    paire.reconnue = true;
    paire.echec = Conception::TEchec{
        paire.sommet, paire.alimentation,
        u"Coupée pour résonner à %1 m : "_s.arg(Noyau::TFormateur{u'.'}(perimetre, 3)) +
            Forme::TexteManque(*manque, FDemande->modele.frequenceMHz, u'.')};
    return;
  }
  if (!derniere) {
    return;
  }
  paire.reconnue = true;
  paire.recherche.emplace(Conception::TDemande{std::get<Forme::TPlageSite>(paire.plage),
                                               FDemande->objectif,
                                               {paire.sommet},
                                               {paire.alimentation}});
}

}  // namespace Implantation
