#include "implantation/ImplantationNec.h"

#include <algorithm>

#include <QThread>

#include "calc/NombresRegionaux.h"

using namespace Qt::StringLiterals;

namespace Implantation {

namespace {

constexpr double TOLERANCE_LARGEUR = 0.002;  // m, as the site's limits are read

// A model refused or an answer no loop gives is that loop's; anything else is the solver's.
bool PropreALaBoucle(const Nec::TErreurNec& erreur) {
  return erreur.type == Nec::TErreurNec::HorsLimites || erreur.type == Nec::TErreurNec::NonFiable;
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
            [this, p](const Nec::TResultatAnalyse& r) { Recevoir(*p, Mesure(r)); });
    connect(p->analyse.get(), &Nec::TAnalyseNec::Echouee, this,
            [this, p](const Nec::TErreurNec& erreur) {
              if (PropreALaBoucle(erreur)) {
                Recevoir(*p, erreur.message);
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
  FRecherche.emplace(
      Conception::TDemande{plage, demande.objectif, demande.sommets, demande.alimentations});
  Distribuer();
}

void TImplantationNec::Annuler() {
  for (const auto& poste : FPostes) {
    poste->analyse->Annuler();
    poste->boucle.reset();
  }
  FFile.clear();
  FRecherche.reset();
  FDemandees = 0;
}

// Each free analysis takes the next loop; once a batch is all in, the search asks again.
void TImplantationNec::Distribuer() {
  const auto occupe = [](const auto& poste) { return poste->boucle.has_value(); };
  if (FFile.empty() && std::ranges::none_of(FPostes, occupe)) {
    const std::vector<Conception::TBoucle> lot = FRecherche->Demandes();
    if (lot.empty()) {
      const Conception::TConception conception = FRecherche->Resultat();
      Annuler();
      emit Terminee(conception);
      return;
    }
    FFile.assign(lot.begin(), lot.end());
    FDemandees += int(lot.size());
  }
  for (const auto& poste : FPostes) {
    if (FFile.empty()) {
      return;
    }
    if (occupe(poste)) {
      continue;
    }
    poste->boucle = FFile.front();
    FFile.pop_front();
    emit Essai(*poste->boucle, FRecherche->Evaluations(), FDemandees);
    if (!FRecherche) {
      return;  // cancelled while it was said
    }
    poste->analyse->Lancer(ModeleBoucle(FDemande->modele, *poste->boucle),
                           Nec::TVisee{FDemande->objectif.ElevationDeg()});
  }
}

void TImplantationNec::Recevoir(TPoste& poste, Conception::TResultatBoucle resultat) {
  if (!FRecherche || !poste.boucle) {
    return;
  }
  FRecherche->Recevoir(*poste.boucle, std::move(resultat));
  poste.boucle.reset();
  Distribuer();
}

// The loop cut to resonate keeps its heights: only its width can leave the site.
Conception::TResultatBoucle TImplantationNec::Mesure(const Nec::TResultatAnalyse& r) const {
  const Nec::TEtudeCandidat etude = Nec::EtudeCandidat(r, FDemande->choix);
  const Forme::TTriangle triangle = Nec::TriangleModele(r.modele, etude.perimetreM);
  const auto& largeurMax = FDemande->site.largeurMaxM;
  if (largeurMax && triangle.coteHorizontalM > *largeurMax + TOLERANCE_LARGEUR) {
    const Noyau::TFormateur f{u'.'};
    return u"Coupée à %1 m pour résonner à %2 MHz, la boucle ferait %3 m de large, plus que les %4 m du site."_s
        .arg(f(etude.perimetreM, 3), f(r.modele.frequenceMHz, 3), f(triangle.coteHorizontalM, 2),
             f(*largeurMax, 2));
  }
  return Conception::TMesure{etude.gainViseeDbi, etude.adaptation.tosF, etude};
}

}  // namespace Implantation
