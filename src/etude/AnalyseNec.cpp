#include "etude/AnalyseNec.h"

#include <algorithm>
#include <cmath>

#include "calc/Bandes.h"
#include "calc/NombresRegionaux.h"
#include "etude/Faisceau.h"

using namespace Qt::StringLiterals;

namespace Etude {

namespace {

constexpr double PAS_DIAGRAMME_DECK = 2;
// nec2c's last printed digit at one frequency depends on the frequencies run before it in the same
// deck: the sweep is cut into the same decks whatever the machine's cores, so that every machine,
// and a site search's one run at a time, give the same figures.
constexpr int DECKS_BALAYAGE = 2;

// `total` items in `parts` runs of items taken in turn: never more runs than items.
std::vector<std::vector<int>> Partager(const std::vector<int>& items, int parts) {
  const size_t n = size_t(std::clamp(parts, 1, std::max(1, int(items.size()))));
  std::vector<std::vector<int>> parties(n);
  for (size_t i = 0; i < items.size(); ++i) {
    parties[i % n].push_back(items[i]);
  }
  return parties;
}

constexpr int INDICE_CENTRE = Nec::POINTS_BALAYAGE / 2;

Nec::TCalculNec A(double frequenceMHz, std::vector<Nec::TGrilleDiagramme> diagrammes = {}) {
  return {{frequenceMHz, 0, 1}, std::move(diagrammes)};
}

// The sweep goes on to F ± 15 % only where something may lie past it: the band of F, or a 2:1
// band as wide as the sweep. Through an ideal match a loop of R at resonance whose X moves by S per
// unit of f / F keeps under 2 : 1 over ± R / (S √2); half as wide again allows for a match that
// does better, a quarter wave a little. A 112 Ω loop with S = 3 kΩ: ± 2.6 %, within the sweep.
constexpr double MARGE_BANDE_TOS2 = 1.5;

bool BalayageLargeUtile(const std::vector<Nec::TPointImpedance>& balayage, double frequenceMHz) {
  const Nec::TPointImpedance& debut = balayage.front();
  const Nec::TPointImpedance& fin = balayage.back();
  const auto bande = Noyau::BandeIaru(frequenceMHz);
  if (bande && (bande->basMHz < debut.frequenceMHz || bande->hautMHz > fin.frequenceMHz)) {
    return true;
  }
  const auto resonance = Nec::Resonance(balayage, frequenceMHz);
  const double r = resonance ? resonance->resistance : balayage[INDICE_CENTRE].z.real();
  const double pente = std::abs((fin.z.imag() - debut.z.imag()) /
                                ((fin.frequenceMHz - debut.frequenceMHz) / frequenceMHz));
  return r > 0 && !(MARGE_BANDE_TOS2 * r / (pente * std::sqrt(2.0)) <= Nec::DEMI_LARGEUR_BALAYAGE);
}

}  // namespace

Nec::TFrequences FrequencesBalayage(double frequenceMHz, double demiLargeur) {
  const double pas = 2 * demiLargeur * frequenceMHz / (Nec::POINTS_BALAYAGE - 1);
  return {frequenceMHz * (1 - demiLargeur), pas, Nec::POINTS_BALAYAGE};
}

std::vector<Nec::TCalculNec> CalculsAnalyse(const Nec::TModeleBoucle& modele) {
  // Over a ground only the upper half-space radiates.
  const double thetaFin = modele.sol == Nec::TSol::Libre ? 180 : 90;
  // A beam's pattern goes all round.
  const int nombrePhi =
      modele.reflecteur ? int(360 / PAS_DIAGRAMME_DECK) : int(180 / PAS_DIAGRAMME_DECK) + 1;
  const Nec::TGrilleDiagramme grille{0,
                                     int(thetaFin / PAS_DIAGRAMME_DECK) + 1,
                                     PAS_DIAGRAMME_DECK,
                                     0,
                                     nombrePhi,
                                     PAS_DIAGRAMME_DECK};
  return {{FrequencesBalayage(modele.frequenceMHz), {}}, A(modele.frequenceMHz, {grille})};
}

TAnalyseNec::TAnalyseNec(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FOrdonnanceur(lanceur) {
  connect(&FOrdonnanceur, &Nec::TOrdonnanceurNec::Echoue, this,
          [this](const Nec::TErreurNec& erreur) {
            FTravail.reset();
            emit Echouee(erreur);
          });
}

void TAnalyseNec::Annuler() {
  FOrdonnanceur.Annuler();
  FTravail.reset();
}

void TAnalyseNec::Lancer(const Nec::TModeleBoucle& modele, std::optional<TVisee> visee) {
  Annuler();
  Nec::TSegmentation segmentation = Nec::Segmenter(modele);
  if (const auto refus = Nec::RefusReflecteur(modele)) {
    segmentation = Nec::TRefusModele{*refus, u"Réflecteur hors des limites"_s};
  }
  if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
    FTravail.emplace(TTravail{modele, 0, visee, TBalayageInterpole(FrequencesBalayage(1))});
    FOrdonnanceur.Refuser({Nec::TErreurNec::HorsLimites, refus->message, refus->resume});
    return;
  }
  FTravail.emplace(TTravail{modele, std::get<int>(segmentation), visee,
                            TBalayageInterpole(FrequencesBalayage(modele.frequenceMHz))});
  // A goal's pattern, and a beam's, wait for the trimmed loop.
  if (!DiagrammeAjuste()) {
    DemanderDiagramme(modele);
  }
  DemanderBalayage(FTravail->balayage.Demandes());
}

QString TAnalyseNec::Deck(const Nec::TModeleBoucle& modele,
                          const std::vector<Nec::TCalculNec>& calculs) const {
  return Nec::EcrireDeck(modele, FTravail->segments, calculs);
}

void TAnalyseNec::DemanderBalayage(const std::vector<int>& indices) {
  FTravail->pointsAttendus += int(indices.size());
  // F runs first in a deck of its own: with the coarse pattern, or alone where a goal's pattern
  // waits for the trimmed loop. Its figure is then the same either way.
  std::vector<int> aCalculer;
  std::copy_if(indices.begin(), indices.end(), std::back_inserter(aCalculer),
               [](int i) { return i != INDICE_CENTRE; });
  if (DiagrammeAjuste() && aCalculer.size() != indices.size()) {
    DemanderCentre();
  }
  for (const std::vector<int>& partie : Partager(aCalculer, DECKS_BALAYAGE)) {
    std::vector<Nec::TCalculNec> calculs;
    for (const int i : partie) {
      calculs.push_back(A(FTravail->balayage.Frequence(i)));
    }
    FOrdonnanceur.Executer(Deck(FTravail->modele, calculs),
                           [this, partie](const Nec::TSortieNec& s) {
                             if (s.impedances.size() != partie.size()) {
                               Echouer(u"le balayage de nec2c est incomplet"_s);
                               return;
                             }
                             for (size_t k = 0; k < partie.size() && FTravail; ++k) {
                               RecevoirPoint(partie[k], s.impedances[k].z);
                             }
                           });
  }
}

void TAnalyseNec::DemanderBalayageLarge(const std::vector<int>& indices) {
  FTravail->pointsLargesAttendus += int(indices.size());
  for (const std::vector<int>& partie : Partager(indices, DECKS_BALAYAGE)) {
    std::vector<Nec::TCalculNec> calculs;
    for (const int i : partie) {
      calculs.push_back(A(FTravail->large->Frequence(i)));
    }
    FOrdonnanceur.Executer(Deck(FTravail->modele, calculs),
                           [this, partie](const Nec::TSortieNec& s) {
                             if (s.impedances.size() != partie.size()) {
                               Echouer(u"le balayage de nec2c est incomplet"_s);
                               return;
                             }
                             for (size_t k = 0; k < partie.size() && FTravail; ++k) {
                               RecevoirPointLarge(partie[k], s.impedances[k].z);
                             }
                           });
  }
}

void TAnalyseNec::RecevoirPointLarge(int indice, std::complex<double> z) {
  TBalayageInterpole& b = *FTravail->large;
  b.Recevoir(indice, z);
  if (--FTravail->pointsLargesAttendus > 0) {
    return;
  }
  b.Avancer();
  if (!b.Fini()) {
    DemanderBalayageLarge(b.Demandes());
    return;
  }
  FTravail->mesures.balayageLarge = b.Balayage();
  TerminerSiFini();
}

void TAnalyseNec::DemanderCentre() {
  const Nec::TModeleBoucle& m = FTravail->modele;
  FOrdonnanceur.Executer(Deck(m, {A(m.frequenceMHz)}), [this](const Nec::TSortieNec& s) {
    if (s.impedances.size() != 1) {
      Echouer(u"le calcul de nec2c est incomplet"_s);
      return;
    }
    RecevoirPoint(INDICE_CENTRE, s.impedances.front().z);
  });
}

void TAnalyseNec::RecevoirPoint(int indice, std::complex<double> z) {
  TBalayageInterpole& b = FTravail->balayage;
  b.Recevoir(indice, z);
  if (--FTravail->pointsAttendus > 0) {
    return;
  }
  b.Avancer();
  if (!b.Fini()) {
    DemanderBalayage(b.Demandes());
    return;
  }
  FTravail->mesures.balayage = b.Balayage();
  FTravail->mesures.balayageComplet = b.Complet();
  if (BalayageLargeUtile(FTravail->mesures.balayage, FTravail->modele.frequenceMHz)) {
    FTravail->large.emplace(
        FrequencesBalayage(FTravail->modele.frequenceMHz, Nec::DEMI_LARGEUR_BALAYAGE_LARGE));
    DemanderBalayageLarge(FTravail->large->Demandes());
  }
  const std::complex<double> zF = FTravail->mesures.balayage[INDICE_CENTRE].z;
  const auto resonance = Nec::Resonance(FTravail->mesures.balayage, FTravail->modele.frequenceMHz);
  FTravail->ajustage.emplace(FTravail->modele, zF,
                             resonance ? std::optional(resonance->frequenceMHz) : std::nullopt);
  EssayerPerimetre();
}

void TAnalyseNec::EssayerPerimetre() {
  const std::optional<double> essai = FTravail->ajustage->Essai();
  if (!essai) {
    FTravail->mesures.ajustage = FTravail->ajustage->Resultat();
    if (const auto refus = RefusFormeAjustee(FTravail->modele, FTravail->mesures.ajustage)) {
      Annuler();
      emit Echouee({Nec::TErreurNec::HorsLimites, *refus, u"Forme impossible une fois ajustée"_s});
      return;
    }
    if (DiagrammeAjuste()) {
      DemanderDiagrammeAjuste();
      return;
    }
    TerminerSiFini();
    return;
  }
  Nec::TModeleBoucle modele = FTravail->modele;
  modele.perimetreM = *essai;
  FOrdonnanceur.Executer(Deck(modele, {A(modele.frequenceMHz)}), [this](const Nec::TSortieNec& s) {
    if (s.impedances.size() != 1) {
      Echouer(u"le calcul de nec2c est incomplet"_s);
      return;
    }
    FTravail->ajustage->Recevoir(s.impedances.front().z);
    EssayerPerimetre();
  });
}

void TAnalyseNec::DemanderDiagrammeAjuste() {
  const std::optional<TAjustage>& ajustage = FTravail->mesures.ajustage;
  if (!ajustage) {
    Annuler();
    emit Echouee(ErreurSansResonance(FTravail->modele.frequenceMHz));
    return;
  }
  Nec::TModeleBoucle ajuste = FTravail->modele;
  ajuste.perimetreM = ajustage->perimetreM;
  DemanderDiagramme(ajuste);
}

void TAnalyseNec::DemanderDiagramme(const Nec::TModeleBoucle& m) {
  std::vector<Nec::TGrilleDiagramme> grilles = {GrilleGrossiere(m)};
  if (const auto& visee = FTravail->visee) {
    grilles.push_back(GrilleTravers());
    grilles.push_back(GrilleVisee(*visee));
  }
  size_t points = 0;
  for (const Nec::TGrilleDiagramme& g : grilles) {
    points += size_t(g.nombreTheta) * size_t(g.nombrePhi);
  }
  const size_t grossiere = size_t(grilles[0].nombreTheta) * size_t(grilles[0].nombrePhi);
  FOrdonnanceur.Executer(Deck(m, {A(m.frequenceMHz, grilles)}),
                         [this, m, points, grossiere](const Nec::TSortieNec& s) {
                           if (s.impedances.size() != 1 || s.diagramme.size() != points) {
                             Echouer(u"le diagramme de nec2c est incomplet"_s);
                             return;
                           }
                           TMesuresNec& mesures = FTravail->mesures;
                           const auto finGrille = s.diagramme.begin() + std::ptrdiff_t(grossiere);
                           mesures.grilles.assign(s.diagramme.begin(), finGrille);
                           DemanderGrillesFines(m);
                           if (FTravail->visee) {
                             mesures.travers.assign(finGrille, s.diagramme.end() - 1);
                             mesures.visee = s.diagramme.back();
                           }
                           if (!DiagrammeAjuste()) {
                             RecevoirPoint(INDICE_CENTRE, s.impedances.front().z);
                           }
                         });
}

void TAnalyseNec::DemanderGrillesFines(const Nec::TModeleBoucle& m) {
  const std::vector<Nec::TGrilleDiagramme> fines = GrillesFines(m, FTravail->mesures.grilles);
  size_t points = 0;
  for (const Nec::TGrilleDiagramme& g : fines) {
    points += size_t(g.nombreTheta) * size_t(g.nombrePhi);
  }
  FOrdonnanceur.Executer(Deck(m, {A(m.frequenceMHz, fines)}),
                         [this, m, points](const Nec::TSortieNec& s) {
                           if (s.diagramme.size() != points) {
                             Echouer(u"le diagramme de nec2c est incomplet"_s);
                             return;
                           }
                           auto& grilles = FTravail->mesures.grilles;
                           grilles.insert(grilles.end(), s.diagramme.begin(), s.diagramme.end());
                           // A goal needs the maximum, not the cuts the charts draw.
                           if (FTravail->visee) {
                             TerminerDiagramme(m);
                             return;
                           }
                           DemanderCoupes(m);
                         });
}

void TAnalyseNec::DemanderCoupes(const Nec::TModeleBoucle& m) {
  const TGrillesCoupes coupes = GrillesCoupes(m, Maximum(FTravail->mesures.grilles));
  const size_t horizontale = size_t(coupes.horizontale.nombreTheta * coupes.horizontale.nombrePhi);
  const size_t verticale = size_t(coupes.verticale.nombreTheta * coupes.verticale.nombrePhi);
  FOrdonnanceur.Executer(Deck(m, {A(m.frequenceMHz, {coupes.horizontale, coupes.verticale})}),
                         [this, m, horizontale, verticale](const Nec::TSortieNec& s) {
                           if (s.diagramme.size() != horizontale + verticale) {
                             Echouer(u"le diagramme de nec2c est incomplet"_s);
                             return;
                           }
                           const auto milieu = s.diagramme.begin() + std::ptrdiff_t(horizontale);
                           FTravail->mesures.horizontale.assign(s.diagramme.begin(), milieu);
                           FTravail->mesures.verticale.assign(milieu, s.diagramme.end());
                           TerminerDiagramme(m);
                         });
}

void TAnalyseNec::TerminerDiagramme(const Nec::TModeleBoucle& m) {
  if (!m.reflecteur) {
    FTravail->diagrammeFini = true;
    TerminerSiFini();
    return;
  }
  // A beam is judged where the goal looks, else at its take-off angle.
  const double elevation =
      FTravail->visee
          ? FTravail->visee->elevationDeg
          : m.reflecteur->elevationDeg.value_or(90 - Maximum(FTravail->mesures.grilles).theta);
  const std::vector<Nec::TCalculNec> calculs = CalculsFaisceau(m.frequenceMHz, elevation);
  const size_t azimut = size_t(calculs[0].diagrammes[0].nombrePhi);
  const size_t frequences = size_t(calculs[1].frequences.nombre);
  FOrdonnanceur.Executer(Deck(m, calculs), [this, elevation, azimut,
                                            frequences](const Nec::TSortieNec& s) {
    if (s.impedances.size() != 1 + frequences || s.diagramme.size() != azimut + 2 * frequences) {
      Echouer(u"le diagramme de nec2c est incomplet"_s);
      return;
    }
    TMesuresNec& mesures = FTravail->mesures;
    const auto milieu = s.diagramme.begin() + std::ptrdiff_t(azimut);
    mesures.azimut.assign(s.diagramme.begin(), milieu);
    mesures.avantArriere.assign(milieu, s.diagramme.end());
    mesures.elevationFaisceau = elevation;
    FTravail->diagrammeFini = true;
    TerminerSiFini();
  });
}

void TAnalyseNec::Echouer(const QString& message) {
  Annuler();
  emit Echouee({Nec::TErreurNec::Echec, message, u"nec2c a échoué"_s});
}

void TAnalyseNec::TerminerSiFini() {
  if (!FTravail || !FTravail->diagrammeFini || !FTravail->ajustage ||
      !FTravail->ajustage->Finie() || (FTravail->large && !FTravail->large->Fini())) {
    return;
  }
  const TResultatAnalyse resultat =
      SyntheseAnalyse(FTravail->modele, FTravail->segments, FTravail->mesures);
  FTravail.reset();
  emit Terminee(resultat);
}

}  // namespace Etude
