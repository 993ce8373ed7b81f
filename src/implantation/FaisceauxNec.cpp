#include "implantation/FaisceauxNec.h"

#include <algorithm>
#include <iterator>

#include "calc/Constantes.h"
#include "calc/NombresRegionaux.h"
#include "conception/Classement.h"

using namespace Qt::StringLiterals;

namespace Implantation {

namespace {

constexpr double ESPACEMENT_MIN_LAMBDA = 0.1;
constexpr double ESPACEMENT_DEPART_LAMBDA = 0.15;
constexpr double ESPACEMENT_MAX_LAMBDA = 0.2;
constexpr double REFLECTEUR_MIN = 0.98;
constexpr double REFLECTEUR_MAX = 1.10;
constexpr double STUB_MIN_LAMBDA = 0.05;
constexpr double STUB_MAX_LAMBDA = 0.24;

}  // namespace

Conception::TDemandeFaisceau DemandeFaisceau(const TDemandeFaisceaux& demande,
                                             double frequenceMHz) {
  const double lambda = Noyau::C_LUMIERE / frequenceMHz;
  const double max = std::min(ESPACEMENT_MAX_LAMBDA * lambda, demande.profondeurMaxM);
  Conception::TDemandeFaisceau d{std::min(ESPACEMENT_MIN_LAMBDA * lambda, max),
                                 std::min(ESPACEMENT_DEPART_LAMBDA * lambda, max), max,
                                 REFLECTEUR_MIN, REFLECTEUR_MAX};
  if (demande.stub) {
    const double onde = Ligne::LongueurOndeM(*demande.stub, frequenceMHz);
    d.accordMin = STUB_MIN_LAMBDA * onde;
    d.accordMax = STUB_MAX_LAMBDA * onde;
  }
  return d;
}

Nec::TModeleBoucle ModeleFaisceau(const TDemandeImplantation& demande,
                                  const Conception::TBoucle& boucle, double perimetreM,
                                  const Conception::TReglageFaisceau& reglage) {
  Nec::TModeleBoucle m = ModeleBoucle(demande.modele, boucle);
  m.perimetreM = perimetreM;
  Nec::TReflecteur r{reglage.espacementM, reglage.accord * perimetreM, std::nullopt,
                     demande.objectif.ElevationDeg()};
  if (const auto& ligne = demande.faisceaux->stub) {
    r.perimetreM = 0;
    r.stub = Ligne::TStub{*ligne, Ligne::TExtremite::Court, reglage.accord};
  }
  m.reflecteur = Nec::AuMillimetre(r);
  return m;
}

std::vector<Conception::TCandidat> BouclesDesFaisceaux(const Conception::TConception& boucles,
                                                       bool reflecteurFerme) {
  const auto sansPlace = [&](const Conception::TCandidat& c) {
    return reflecteurFerme && std::ranges::any_of(c.limites, [](Forme::TLimite l) {
             return l == Forme::TLimite::Largeur || l == Forme::TLimite::AngleMax;
           });
  };
  std::vector<Conception::TCandidat> candidats;
  std::ranges::copy_if(boucles.candidats, std::back_inserter(candidats),
                       [&](const auto& c) { return !sansPlace(c); });
  if (candidats.empty()) {
    candidats = boucles.candidats;
  }
  std::vector<Conception::TCandidat> choisies;
  if (candidats.empty()) {
    return choisies;
  }
  choisies.push_back(candidats.front());
  std::vector<Conception::TCandidat> parGain(candidats.begin() + 1, candidats.end());
  std::stable_sort(parGain.begin(), parGain.end(), [](const auto& a, const auto& b) {
    return a.mesure.gainDbi > b.mesure.gainDbi;
  });
  for (const Conception::TCandidat& c : parGain) {
    if (int(choisies.size()) == BOUCLES_DES_FAISCEAUX) {
      break;
    }
    if (c.mesure.gainDbi > choisies.front().mesure.gainDbi) {
      choisies.push_back(c);
    }
  }
  return choisies;
}

TFaisceauxNec::TFaisceauxNec(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FLanceur(lanceur) {}

void TFaisceauxNec::Lancer(const TDemandeImplantation& demande,
                           const Conception::TConception& boucles) {
  Annuler();
  FDemande = demande;
  FBoucles = boucles;
  const Conception::TDemandeFaisceau recherche =
      DemandeFaisceau(*demande.faisceaux, demande.modele.frequenceMHz);
  for (const Conception::TCandidat& boucle :
       BouclesDesFaisceaux(boucles, !demande.faisceaux->stub)) {
    auto f =
        std::make_unique<TFaisceau>(TFaisceau{boucle, Conception::TRechercheFaisceau(recherche)});
    f->visee = std::make_unique<Etude::TAnalyseVisee>(FLanceur);
    f->complete = std::make_unique<Etude::TAnalyseNec>(FLanceur);
    f->complete->DefinirParallelisme(1);
    TFaisceau* p = f.get();
    RelierAnalyses(*p->visee, *p->complete, *this,
                   {[this, p](const auto& r) { RecevoirVisee(*p, r); },
                    [this, p](const auto& r) { RecevoirComplete(*p, r); },
                    [this](const Nec::TErreurNec& erreur) {
                      Annuler();
                      emit Echouee(erreur);
                    }});
    FFaisceauxEnCours.push_back(std::move(f));
  }
  if (FFaisceauxEnCours.empty()) {
    Terminer();
    return;
  }
  // A beam all of whose settings leave the site ends the whole at once.
  for (size_t i = 0; FDemande && i < FFaisceauxEnCours.size(); ++i) {
    Suivant(*FFaisceauxEnCours[i]);
  }
}

// The analyses may be answering when the search ends: they go once the event loop is back.
void TFaisceauxNec::Annuler() {
  for (const auto& f : FFaisceauxEnCours) {
    for (QObject* analyse :
         {static_cast<QObject*>(f->visee.get()), static_cast<QObject*>(f->complete.get())}) {
      disconnect(analyse, nullptr, this, nullptr);
    }
    f->visee->Annuler();
    f->complete->Annuler();
    f->visee.release()->deleteLater();
    f->complete.release()->deleteLater();
  }
  FFaisceauxEnCours.clear();
  FDemande.reset();
  FDemandees = 0;
}

// The next setting of this beam's search; once it asks for none, the whole analysis of its best.
void TFaisceauxNec::Suivant(TFaisceau& f) {
  if (f.file.empty()) {
    const std::vector<Conception::TReglageFaisceau> lot = f.recherche.Demandes();
    f.file.assign(lot.begin(), lot.end());
    FDemandees += int(lot.size());
  }
  const double coupe = EtudeDuCandidat(f.boucle).perimetreM;
  if (!f.file.empty()) {
    f.enCours = f.file.front();
    f.file.pop_front();
    Signaler();
    if (const auto hors = HorsSite(f, *f.enCours)) {
      RecevoirVisee(f, *hors);
      return;
    }
    f.visee->Lancer(ModeleFaisceau(*FDemande, f.boucle.boucle, coupe, *f.enCours),
                    Etude::TVisee{FDemande->objectif.ElevationDeg()});
    return;
  }
  const auto meilleur = f.recherche.Meilleur();
  if (const auto* raison = std::get_if<QString>(&meilleur)) {
    f.echec = *raison;
    f.fini = true;
    Terminer();
    return;
  }
  const Conception::TReglageFaisceau& reglage =
      std::get<std::pair<Conception::TReglageFaisceau, Conception::TMesure>>(meilleur).first;
  ++FDemandees;
  Signaler();
  // The beam `--nec` analyses, given its heights and its second loop: the same cut, the same
  // figures.
  Nec::TModeleBoucle modele = ModeleFaisceau(*FDemande, f.boucle.boucle, coupe, reglage);
  modele.perimetreM = FDemande->modele.perimetreM;
  f.complete->Lancer(Nec::ModeleAnalyse(modele), Etude::TVisee{FDemande->objectif.ElevationDeg()});
}

std::optional<QString> TFaisceauxNec::HorsSite(const TFaisceau& f,
                                               const Conception::TReglageFaisceau& r) const {
  const auto& largeurMax = FDemande->site.largeurMaxM;
  if (FDemande->faisceaux->stub || !largeurMax) {
    return std::nullopt;
  }
  const double perimetre = r.accord * EtudeDuCandidat(f.boucle).perimetreM;
  const double largeur = Conception::TriangleBoucle(f.boucle.boucle, perimetre).coteHorizontalM;
  if (largeur <= *largeurMax + TOLERANCE_LARGEUR) {
    return std::nullopt;
  }
  const Noyau::TFormateur fmt{u'.'};
  return u"Le réflecteur de %1 m ferait %2 m de large, plus que les %3 m du site."_s.arg(
      fmt(perimetre, 3), fmt(largeur, 2), fmt(*largeurMax, 2));
}

void TFaisceauxNec::RecevoirVisee(TFaisceau& f,
                                  const std::variant<Etude::TAjustageVise, QString>& resultat) {
  if (!FDemande || !f.enCours) {
    return;
  }
  const Conception::TReglageFaisceau reglage = *f.enCours;
  f.enCours.reset();
  if (const auto* a = std::get_if<Etude::TAjustageVise>(&resultat)) {
    const Ligne::TBandeTravail bande =
        Etude::BandeEtudiee(FDemande->modele.frequenceMHz, FDemande->choix).travail;
    Conception::TMesure mesure{
        a->gainViseeDbi,
        Ligne::TosAdapteAuBord(a->z.real(), a->penteXOhm, FDemande->modele.frequenceMHz, bande),
        bande.tosMax, 0, a->perimetreM};
    mesure.avantArriereDb = a->avantArriereDb.value_or(NAN);
    mesure.avantArriereMinDb = FDemande->faisceaux->avantArriereMinDb;
    f.recherche.Recevoir(reglage, mesure);
  } else {
    f.recherche.Recevoir(reglage, std::get<QString>(resultat));
  }
  Suivant(f);
}

void TFaisceauxNec::RecevoirComplete(
    TFaisceau& f, const std::variant<Etude::TResultatAnalyse, QString>& resultat) {
  if (!FDemande) {
    return;
  }
  f.fini = true;
  if (const auto* r = std::get_if<Etude::TResultatAnalyse>(&resultat)) {
    const Etude::TEtudeCandidat etude = Etude::EtudeCandidat(*r, FDemande->choix);
    Conception::TMesure mesure{etude.gainViseeDbi, etude.adaptation.pireBande.tos,
                               etude.bande.travail.tosMax, etude.adaptation.largeurTos2KHz, etude};
    mesure.avantArriereDb = etude.faisceau ? etude.faisceau->avantArriereDb : NAN;
    mesure.avantArriereMinDb = FDemande->faisceaux->avantArriereMinDb;
    f.candidat = Conception::TCandidat{f.boucle.boucle, mesure, f.boucle.limites};
  } else {
    f.echec = std::get<QString>(resultat);
  }
  Terminer();
}

void TFaisceauxNec::Signaler() {
  int faites = 0;
  for (const auto& f : FFaisceauxEnCours) {
    faites += f->recherche.Evaluations() + (f->fini ? 1 : 0);
  }
  emit Essai(faites, std::max(FDemandees, faites + 1));
}

// Once every beam is found or failed: the loops and the beams, ranked together.
void TFaisceauxNec::Terminer() {
  if (std::any_of(FFaisceauxEnCours.begin(), FFaisceauxEnCours.end(),
                  [](const auto& f) { return !f->fini; })) {
    return;
  }
  Conception::TConception conception = FBoucles;
  for (const auto& f : FFaisceauxEnCours) {
    conception.evaluations += f->recherche.Evaluations() + 1;
    if (f->candidat) {
      conception.candidats.push_back(*f->candidat);
    } else if (f->echec) {
      conception.echecs.push_back(
          {f->boucle.boucle.sommet, f->boucle.boucle.alimentation, u"Faisceau : "_s + *f->echec});
    }
  }
  conception.candidats = Conception::Classer(std::move(conception.candidats));
  Annuler();
  emit Terminee(conception);
}

}  // namespace Implantation
