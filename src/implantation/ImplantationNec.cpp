#include "implantation/ImplantationNec.h"

#include <algorithm>
#include <cmath>

#include <QThread>

#include "calc/NombresRegionaux.h"
#include "conception/Lignes.h"

using namespace Qt::StringLiterals;

namespace Implantation {

namespace {

// Each step to the width moves the loop by the change its own trim makes: millimetres after the
// first.
constexpr int ELARGISSEMENTS_MAX = 3;
// The trim of the widest loop stands for that of its neighbours within a few parts in a thousand.
constexpr double MARGE_AJUSTAGE = 0.003;
// A widest loop the trim takes out of the model's angles lengthens by more than a trim elsewhere
// on the goal's first line (1 % at most in the sites of docs/NEC.md).
constexpr double MARGE_SANS_AJUSTAGE = 0.01;
// Along the goal's first line: the middle loop, then the widest for the length the first gave.
constexpr int RECONNAISSANCES = 2;

}  // namespace

std::optional<QString> RefusSol(Nec::TSol sol, const QString& choisir) {
  if (sol != Nec::TSol::Libre) {
    return std::nullopt;
  }
  return u"La recherche d'implantation demande un sol : %1."_s.arg(choisir);
}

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

const Etude::TEtudeCandidat& EtudeDuCandidat(const Conception::TCandidat& candidat) {
  return std::any_cast<const Etude::TEtudeCandidat&>(candidat.mesure.donnees);
}

Forme::TTriangle TriangleCandidat(const Conception::TCandidat& candidat) {
  return Conception::TriangleBoucle(candidat.boucle, EtudeDuCandidat(candidat).perimetreM);
}

void RelierAnalyses(Etude::TAnalyseVisee& visee, Etude::TAnalyseNec& complete, QObject& receveur,
                    const TReponsesAnalyses& reponses) {
  const auto echec = [reponses](const Nec::TErreurNec& erreur, const auto& recevoir) {
    if (erreur.type == Nec::TErreurNec::HorsLimites || erreur.type == Nec::TErreurNec::NonFiable) {
      recevoir(erreur.message);
    } else {
      reponses.solveur(erreur);
    }
  };
  QObject::connect(&visee, &Etude::TAnalyseVisee::Terminee, &receveur,
                   [reponses](const Etude::TAjustageVise& a) { reponses.visee(a); });
  QObject::connect(&visee, &Etude::TAnalyseVisee::Echouee, &receveur,
                   [reponses, echec](const Nec::TErreurNec& erreur) {
                     echec(erreur, [&](const QString& raison) { reponses.visee(raison); });
                   });
  QObject::connect(&complete, &Etude::TAnalyseNec::Terminee, &receveur,
                   [reponses](const Etude::TResultatAnalyse& r) { reponses.complete(r); });
  QObject::connect(&complete, &Etude::TAnalyseNec::Echouee, &receveur,
                   [reponses, echec](const Nec::TErreurNec& erreur) {
                     echec(erreur, [&](const QString& raison) { reponses.complete(raison); });
                   });
}

TImplantationNec::TImplantationNec(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FLanceur(lanceur) {
  DefinirParallelisme(QThread::idealThreadCount());
}

void TImplantationNec::DefinirParallelisme(int analyses) {
  Annuler();
  FPostes.clear();
  for (int i = 0; i < std::max(1, analyses); ++i) {
    auto poste = std::make_unique<TPoste>();
    poste->visee = std::make_unique<Etude::TAnalyseVisee>(FLanceur);
    poste->complete = std::make_unique<Etude::TAnalyseNec>(FLanceur);
    poste->complete->DefinirParallelisme(1);
    TPoste* p = poste.get();
    RelierAnalyses(*p->visee, *p->complete, *this,
                   {[this, p](const auto& r) { RecevoirVisee(*p, r); },
                    [this, p](const auto& r) { RecevoirComplete(*p, r); },
                    [this](const Nec::TErreurNec& erreur) {
                      Annuler();
                      emit Echouee(erreur);
                    }});
    FPostes.push_back(std::move(poste));
  }
}

void TImplantationNec::Lancer(const TDemandeImplantation& demande, const Forme::TPlageSite& plage) {
  Annuler();
  FDemande = demande;
  for (const Forme::TSommet sommet : demande.sommets) {
    for (const Forme::TAlimentation alimentation : demande.alimentations) {
      if (std::none_of(FPaires.begin(), FPaires.end(), [&](const auto& p) {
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
    poste->visee->Annuler();
    poste->complete->Annuler();
    poste->tache.reset();
  }
  FPaires.clear();
  FDemande.reset();
  FDemandees = 0;
}

int TImplantationNec::Evaluations() const {
  int evaluations = 0;
  for (const auto& paire : FPaires) {
    evaluations += paire->reconnaissances + paire->analysees +
                   (paire->recherche ? paire->recherche->Evaluations() : 0);
  }
  return evaluations;
}

// The next loop to analyse, of the first pair that has one, once all it asked before is in.
std::optional<TImplantationNec::TTache> TImplantationNec::Prochaine() {
  for (const auto& p : FPaires) {
    if (p->enVol > 0 || p->echec) {
      continue;
    }
    if (!p->reconnue) {
      const auto plage = std::get<Forme::TPlageSite>(p->plage);
      const Conception::TBut but = FDemande->objectif.but;
      const double s = p->reconnaissances++ == 0 ? 0.5 : Conception::PlusLarge(but);
      ++FDemandees;
      const Conception::TLigne ligne = Conception::PremiereLigne(plage, but);
      return TTache{p.get(),
                    Conception::BouclePour(plage, p->sommet, p->alimentation,
                                           Conception::PositionSur(plage, ligne, s)),
                    false};
    }
    if (!p->meilleure) {
      if (p->file.empty()) {
        const std::vector<Conception::TBoucle> lot = p->recherche->Demandes();
        p->file.assign(lot.begin(), lot.end());
        FDemandees += int(lot.size());
      }
      if (!p->file.empty()) {
        const Conception::TBoucle boucle = p->file.front();
        p->file.pop_front();
        return TTache{p.get(), boucle, false};
      }
      const Conception::TConception fin = p->recherche->Resultat();
      if (fin.candidats.empty()) {
        p->echec = fin.echecs.empty() ? std::nullopt : std::optional(fin.echecs.front());
        continue;
      }
      p->meilleure = fin.candidats.front();
      const double coupe = std::any_cast<double>(p->meilleure->mesure.donnees);
      if (!ContreLaLargeur(p->meilleure->boucle, coupe)) {
        const double vise = std::get<Forme::TPlageSite>(p->plage).perimetreM;
        p->versLaLargeur = {{vise, coupe}};
      }
      p->aAnalyser = Elargie(*p).value_or(std::pair{p->meilleure->boucle, std::nullopt});
    }
    if (p->aAnalyser) {
      ++FDemandees;
      const TTache tache{p.get(), p->aAnalyser->first, true, p->aAnalyser->second};
      p->aAnalyser.reset();
      return tache;
    }
  }
  return std::nullopt;
}

// Each free analysis takes the next loop; once nothing runs and nothing is asked, the answer.
void TImplantationNec::Distribuer() {
  for (const auto& poste : FPostes) {
    if (poste->tache) {
      continue;
    }
    const std::optional<TTache> tache = Prochaine();
    if (!tache) {
      break;
    }
    ++tache->paire->enVol;
    poste->tache = tache;
    emit Essai(tache->boucle, Evaluations(), std::max(FDemandees, Evaluations() + 1));
    if (!FDemande) {
      return;  // cancelled while it was said
    }
    if (tache->complete) {
      // The loop `--nec` analyses, given its heights: the same cut, the same figures.
      poste->complete->Lancer(Nec::ModeleAnalyse(ModeleBoucle(FDemande->modele, tache->boucle)),
                              Etude::TVisee{FDemande->objectif.ElevationDeg()});
    } else {
      Nec::TModeleBoucle modele = ModeleBoucle(FDemande->modele, tache->boucle);
      modele.perimetreM = std::get<Forme::TPlageSite>(tache->paire->plage).perimetreM;
      poste->visee->Lancer(modele, Etude::TVisee{FDemande->objectif.ElevationDeg()});
    }
  }
  if (std::none_of(FPostes.begin(), FPostes.end(),
                   [](const auto& p) { return p->tache.has_value(); })) {
    Terminer();
  }
}

void TImplantationNec::Terminer() {
  Conception::TConception conception;
  conception.evaluations = Evaluations();
  std::vector<Conception::TCandidat> candidats;
  for (const auto& paire : FPaires) {
    if (paire->candidat) {
      candidats.push_back(*paire->candidat);
    } else if (paire->echec) {
      conception.echecs.push_back(*paire->echec);
    }
  }
  conception.candidats = Conception::Classer(std::move(candidats));
  Annuler();
  emit Terminee(conception);
}

// The loop cut to resonate keeps its heights: only its width can leave the site.
std::optional<QString> TImplantationNec::HorsSite(double perimetreM,
                                                  const Conception::TBoucle& boucle) const {
  const auto& largeurMax = FDemande->site.largeurMaxM;
  const Forme::TTriangle triangle = Conception::TriangleBoucle(boucle, perimetreM);
  if (!largeurMax || triangle.coteHorizontalM <= *largeurMax + TOLERANCE_LARGEUR) {
    return std::nullopt;
  }
  const Noyau::TFormateur f{u'.'};
  return u"Coupée à %1 m pour résonner à %2 MHz, la boucle ferait %3 m de large, plus que les %4 m du site."_s
      .arg(f(perimetreM, 3), f(FDemande->modele.frequenceMHz, 3), f(triangle.coteHorizontalM, 2),
           f(*largeurMax, 2));
}

std::optional<TImplantationNec::TTache> TImplantationNec::Reprendre(TPoste& poste) {
  if (!FDemande || !poste.tache) {
    return std::nullopt;
  }
  const TTache tache = *poste.tache;
  poste.tache.reset();
  --tache.paire->enVol;
  return tache;
}

void TImplantationNec::RecevoirVisee(TPoste& poste,
                                     const std::variant<Etude::TAjustageVise, QString>& resultat) {
  const std::optional<TTache> tache = Reprendre(poste);
  if (!tache) {
    return;
  }
  TPaire& paire = *tache->paire;
  const auto* ajustage = std::get_if<Etude::TAjustageVise>(&resultat);
  if (!paire.reconnue) {
    Reconnaitre(paire, ajustage);
  } else if (!ajustage) {
    paire.recherche->Recevoir(tache->boucle, std::get<QString>(resultat));
  } else if (const auto hors = HorsSite(ajustage->perimetreM, tache->boucle)) {
    paire.recherche->Recevoir(tache->boucle, *hors);
  } else {
    // The matches wait for the whole analysis of the best: the band is weighed by the loop's own
    // sharpness, through an ideal match. The length cut rides along, where a step to the width
    // starts.
    const Ligne::TBandeTravail bande =
        Etude::BandeEtudiee(FDemande->modele.frequenceMHz, FDemande->choix).travail;
    paire.recherche->Recevoir(
        tache->boucle,
        Conception::TMesure{ajustage->gainViseeDbi,
                            Ligne::TosAdapteAuBord(ajustage->z.real(), ajustage->penteXOhm,
                                                   FDemande->modele.frequenceMHz, bande),
                            bande.tosMax, 0, ajustage->perimetreM});
  }
  Distribuer();
}

void TImplantationNec::RecevoirComplete(
    TPoste& poste, const std::variant<Etude::TResultatAnalyse, QString>& resultat) {
  const std::optional<TTache> tache = Reprendre(poste);
  if (!tache) {
    return;
  }
  TPaire& paire = *tache->paire;
  ++paire.analysees;
  std::optional<QString> raison;
  bool touche = false;
  if (const auto* r = std::get_if<Etude::TResultatAnalyse>(&resultat)) {
    const Etude::TEtudeCandidat etude = Etude::EtudeCandidat(*r, FDemande->choix);
    raison = HorsSite(etude.perimetreM, tache->boucle);
    if (!raison) {
      // The limits of the loop as it is cut, not of the length the site was walked for.
      paire.candidat = Conception::TCandidat{
          tache->boucle,
          {etude.gainViseeDbi, etude.adaptation.pireBande.tos, etude.bande.travail.tosMax,
           etude.adaptation.largeurTos2KHz, etude},
          Forme::LimitesTouchees(FDemande->site,
                                 Conception::TriangleBoucle(tache->boucle, etude.perimetreM))};
    }
    touche = ContreLaLargeur(tache->boucle, etude.perimetreM);
    if (tache->perimetreVise) {
      paire.versLaLargeur.emplace_back(*tache->perimetreVise, etude.perimetreM);
    }
  } else {
    raison = std::get<QString>(resultat);
  }
  if (tache->perimetreVise && !touche) {
    paire.aAnalyser = Elargie(paire);
    // Where the width cannot be reached (the flattest triangle is short of it), the same loop
    // again: it would give the same figures.
    if (paire.aAnalyser && paire.aAnalyser->first.hauteurBasseM == tache->boucle.hauteurBasseM &&
        paire.aAnalyser->first.hauteurHauteM == tache->boucle.hauteurHauteM) {
      paire.aAnalyser.reset();
    }
  }
  // No step to the width fitted: the search's own best.
  if (!paire.aAnalyser && !paire.candidat && tache->boucle != paire.meilleure->boucle) {
    paire.aAnalyser = {paire.meilleure->boucle, std::nullopt};
  }
  if (!paire.aAnalyser && !paire.candidat) {
    paire.echec = Conception::TEchec{paire.sommet, paire.alimentation, *raison};
  }
  Distribuer();
}

// The site for the length this orientation and feed resonate at: the middle loop's trim gives a
// first length, whose widest loop on the goal's first line, trimmed in turn, gives the length the
// search walks the site for. Its widest loops then fit once trimmed, however the trim varies from
// the middle of the site to its edge.
void TImplantationNec::Reconnaitre(TPaire& paire, const Etude::TAjustageVise* ajustage) {
  const double essai = std::get<Forme::TPlageSite>(paire.plage).perimetreM;
  const bool derniere = paire.reconnaissances == RECONNAISSANCES;
  double perimetre = essai * (1 + (derniere ? MARGE_SANS_AJUSTAGE : MARGE_AJUSTAGE));
  if (ajustage) {
    perimetre = ajustage->perimetreM * (1 + MARGE_AJUSTAGE);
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

bool TImplantationNec::ContreLaLargeur(const Conception::TBoucle& boucle, double perimetreM) const {
  const auto& largeurMax = FDemande->site.largeurMaxM;
  return largeurMax && std::abs(Conception::TriangleBoucle(boucle, perimetreM).coteHorizontalM -
                                *largeurMax) <= TOLERANCE_LARGEUR;
}

// The search's best, held back by the width at the length the site was walked for, falls short of
// it once cut. The next loop built to touch the width, against the mast where the best was, else
// on the same lowest point: for the length the last was cut to, then by the secant through the
// last two. None once the width is touched, or the steps run out.
std::optional<std::pair<Conception::TBoucle, std::optional<double>>> TImplantationNec::Elargie(
    const TPaire& paire) const {
  const Conception::TCandidat& meilleure = *paire.meilleure;
  const auto touche = [&](Forme::TLimite limite) {
    return std::find(meilleure.limites.begin(), meilleure.limites.end(), limite) !=
           meilleure.limites.end();
  };
  const std::vector<std::pair<double, double>>& pas = paire.versLaLargeur;
  if (!touche(Forme::TLimite::Largeur) || pas.empty() || int(pas.size()) > ELARGISSEMENTS_MAX) {
    return std::nullopt;
  }
  const auto [vise, coupe] = pas.back();
  double perimetre = coupe;
  if (pas.size() >= 2) {
    const auto [viseAvant, coupeAvant] = pas[pas.size() - 2];
    const double ecart = coupe - vise, ecartAvant = coupeAvant - viseAvant;
    if (ecart != ecartAvant) {
      perimetre = vise - ecart * (vise - viseAvant) / (ecart - ecartAvant);
    }
  }
  const auto plage = Forme::PlageSite(perimetre, FDemande->site);
  const auto* exacte = std::get_if<Forme::TPlageSite>(&plage);
  if (!exacte) {
    return std::nullopt;
  }
  const double angle = exacte->angleMaxDeg;
  const double bas = touche(Forme::TLimite::Mat)
                         ? meilleure.boucle.hauteurHauteM - exacte->HauteurTriangleM(angle)
                         : meilleure.boucle.hauteurBasseM;
  return std::pair{Conception::BouclePour(*exacte, meilleure.boucle.sommet,
                                          meilleure.boucle.alimentation, {angle, bas}),
                   perimetre};
}

}  // namespace Implantation
