#include "nec/AnalyseNec.h"

#include <algorithm>
#include <cmath>

#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Nec {

namespace {

// Degrees, in θ and in φ. The loop lies in the plane y = 0, so its pattern is the same at φ and
// at 360° − φ: half the directions are computed, the others mirrored.
constexpr double PAS_DIAGRAMME = 2;
constexpr int NOMBRE_PHI = int(180 / PAS_DIAGRAMME) + 1;
constexpr double PRECISION_AJUSTAGE = 0.001;  // of the perimeter
constexpr int ESSAIS_AJUSTAGE_MAX = 8;

TFrequences FrequencesBalayage(double frequenceMHz) {
  const double pas = 2 * DEMI_LARGEUR_BALAYAGE * frequenceMHz / (POINTS_BALAYAGE - 1);
  return {frequenceMHz * (1 - DEMI_LARGEUR_BALAYAGE), pas, POINTS_BALAYAGE};
}

// Over a ground only the upper half-space radiates.
TGrilleDiagramme GrilleDiagramme(const TModeleBoucle& modele) {
  const double thetaFin = modele.sol == TSol::Libre ? 180 : 90;
  return {0, int(thetaFin / PAS_DIAGRAMME) + 1, NOMBRE_PHI, PAS_DIAGRAMME};
}

// `total` items in `parts` runs of consecutive items: the first index and the count of each.
std::vector<std::pair<int, int>> Partager(int total, int parts) {
  parts = std::clamp(parts, 1, total);
  std::vector<std::pair<int, int>> tranches;
  int debut = 0;
  for (int i = 0; i < parts; ++i) {
    const int nombre = total / parts + (i < total % parts ? 1 : 0);
    tranches.push_back({debut, nombre});
    debut += nombre;
  }
  return tranches;
}

TPointBalayage PointBalayage(const TPointImpedance& p, double frequenceMHz) {
  const auto zStub = ZATraversLigne(p.z, Z_LIGNE_STUB, p.frequenceMHz, frequenceMHz);
  return {p.frequenceMHz, p.z, zStub, TOS(zStub), TOS(p.z)};
}

bool Egal(double a, double b) {
  return std::abs(a - b) < 1e-6;
}

}  // namespace

std::vector<TCalculNec> CalculsAnalyse(const TModeleBoucle& modele) {
  return {{FrequencesBalayage(modele.frequenceMHz), std::nullopt},
          {{modele.frequenceMHz, 0, 1}, GrilleDiagramme(modele)}};
}

TAnalyseNec::TAnalyseNec(TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FLanceur(lanceur), FParallelisme(std::max(1, QThread::idealThreadCount())) {
  connect(&FLanceur, &TLanceurNec::Termine, this, &TAnalyseNec::Recevoir);
}

void TAnalyseNec::Annuler() {
  FLanceur.Annuler();
  FAttente.clear();
  FEnVol.clear();
  // A new generation even where no run was numbered: a refusal waiting in the event loop is
  // dropped too.
  FPremierNumero = ++FProchainNumero;
  FEnCours = false;
}

void TAnalyseNec::Lancer(const TModeleBoucle& modele) {
  Annuler();
  FEnCours = true;
  FResultat = TResultatAnalyse{};
  FResultat.modele = modele;
  FImpedances.clear();
  FDiagramme.clear();
  FEssaisAjustage.clear();
  FAjustageFini = false;
  FEssais = 0;

  const TSegmentation segmentation = Segmenter(modele);
  if (const auto* refus = std::get_if<TRefusModele>(&segmentation)) {
    const int generation = FPremierNumero;
    QTimer::singleShot(0, this, [this, generation, refus = *refus] {
      if (generation == FPremierNumero && FEnCours) {
        Echouer({TErreurNec::HorsLimites, refus.message, refus.resume});
      }
    });
    return;
  }
  FResultat.segmentsParCote = std::get<int>(segmentation);

  // One run per core, each with its share of both: fewer processes than one per task.
  FFrequences = FrequencesBalayage(modele.frequenceMHz);
  FImpedances.resize(size_t(FFrequences.nombre));
  FGrille = GrilleDiagramme(modele);
  const auto tranchesBalayage = Partager(FFrequences.nombre, FParallelisme);
  const auto tranchesDiagramme = Partager(FGrille.nombreTheta, int(tranchesBalayage.size()));
  for (size_t i = 0; i < tranchesBalayage.size(); ++i) {
    const auto [debut, nombre] = tranchesBalayage[i];
    TGrilleDiagramme tranche = FGrille;
    tranche.thetaDebut = tranchesDiagramme[i].first * FGrille.pas;
    tranche.nombreTheta = tranchesDiagramme[i].second;
    const TCalculNec calculs[] = {
        {{FFrequences.debutMHz + debut * FFrequences.pasMHz, FFrequences.pasMHz, nombre},
         std::nullopt},
        {{modele.frequenceMHz, 0, 1}, tranche}};
    Ajouter(
        {TRole::Partage, EcrireDeck(modele, FResultat.segmentsParCote, calculs), debut, nombre});
  }
  FPartagesAttendus = int(tranchesBalayage.size());
  Demarrer();
}

void TAnalyseNec::Ajouter(TTravail travail, bool prioritaire) {
  auto numerote = std::pair{FProchainNumero++, std::move(travail)};
  if (prioritaire) {
    FAttente.insert(FAttente.begin(), std::move(numerote));
  } else {
    FAttente.push_back(std::move(numerote));
  }
}

void TAnalyseNec::Demarrer() {
  while (!FAttente.empty() && int(FEnVol.size()) < FParallelisme) {
    auto [numero, travail] = std::move(FAttente.front());
    FAttente.erase(FAttente.begin());
    FLanceur.Lancer(numero, travail.deck);
    FEnVol[numero] = std::move(travail);
  }
}

void TAnalyseNec::Recevoir(int numero, const TResultatRun& resultat) {
  const auto it = FEnVol.find(numero);
  if (numero < FPremierNumero || it == FEnVol.end()) {
    return;
  }
  const TTravail travail = std::move(it->second);
  FEnVol.erase(it);
  if (const auto* erreur = std::get_if<TErreurNec>(&resultat)) {
    Echouer(*erreur);
    return;
  }
  const TSortieNec& sortie = std::get<TSortieNec>(resultat);
  switch (travail.role) {
    case TRole::Partage:
      // Its share of the sweep, then the impedance at F of the pattern's run.
      if (int(sortie.impedances.size()) != travail.nombrePoints + 1) {
        Echouer({TErreurNec::Echec, u"le balayage de nec2c est incomplet"_s, u"nec2c a échoué"_s});
        return;
      }
      // nec2c prints five digits of the frequency: the ones asked for are exact.
      for (int i = 0; i < travail.nombrePoints; ++i) {
        const int point = travail.premierPoint + i;
        FImpedances[size_t(point)] = {FFrequences.debutMHz + point * FFrequences.pasMHz,
                                      sortie.impedances[size_t(i)].z};
      }
      FDiagramme.insert(FDiagramme.end(), sortie.diagramme.begin(), sortie.diagramme.end());
      if (--FPartagesAttendus == 0) {
        FinirDiagramme();
        if (FEnCours) {
          FinirBalayage();
        }
      }
      break;
    case TRole::Ajustage:
      RecevoirAjustage(sortie);
      break;
  }
  if (FEnCours) {
    Demarrer();
    TerminerSiFini();
  }
}

void TAnalyseNec::Echouer(const TErreurNec& erreur) {
  Annuler();
  emit Echouee(erreur);
}

void TAnalyseNec::FinirBalayage() {
  const double f0 = FResultat.modele.frequenceMHz;
  std::vector<double> frequences, tos;
  for (const TPointImpedance& p : FImpedances) {
    FResultat.balayage.push_back(PointBalayage(p, f0));
    frequences.push_back(p.frequenceMHz);
    tos.push_back(FResultat.balayage.back().tos);
  }
  FResultat.auCentre = FResultat.balayage[POINTS_BALAYAGE / 2];
  FResultat.resonance = Resonance(FImpedances, f0);
  FResultat.bandeTos2 = BandeSousSeuil(frequences, tos, 2);

  // A loop resonates where its perimeter is about one wavelength: scaling the perimeter by the
  // offset of the resonance lands next to the answer, and the secant search finishes it.
  const double p0 = FResultat.modele.perimetreM;
  FEssaisAjustage.push_back({p0, FResultat.auCentre.z});
  const double rapport = FResultat.resonance ? FResultat.resonance->frequenceMHz / f0
                                             : (FResultat.auCentre.z.imag() < 0 ? 1.02 : 0.98);
  EssayerPerimetre(p0 * rapport);
}

void TAnalyseNec::EssayerPerimetre(double perimetreM) {
  TModeleBoucle modele = FResultat.modele;
  modele.perimetreM = perimetreM;
  const TSegmentation segmentation = Segmenter(modele);
  if (!std::holds_alternative<int>(segmentation) || !(perimetreM > 0) ||
      ++FEssais > ESSAIS_AJUSTAGE_MAX) {
    FAjustageFini = true;
    return;
  }
  FEssaisAjustage.push_back({perimetreM, {}});
  const TCalculNec calcul{{modele.frequenceMHz, 0, 1}, std::nullopt};
  Ajouter({TRole::Ajustage, EcrireDeck(modele, std::get<int>(segmentation), {&calcul, 1})}, true);
}

void TAnalyseNec::RecevoirAjustage(const TSortieNec& sortie) {
  auto& [p1, z1] = FEssaisAjustage.back();
  z1 = sortie.impedances.front().z;
  const auto& [p0, z0] = FEssaisAjustage[FEssaisAjustage.size() - 2];
  const double pas = PasSecante(p0, z0.imag(), p1, z1.imag());
  if (std::abs(pas) < PRECISION_AJUSTAGE * p1) {
    const double f0 = FResultat.modele.frequenceMHz;
    FResultat.ajustage = TAjustage{p1, p1 / 3, z1, TOS(ZATraversLigne(z1, Z_LIGNE_STUB, f0, f0))};
    FAjustageFini = true;
    return;
  }
  EssayerPerimetre(p1 + pas);
}

void TAnalyseNec::FinirDiagramme() {
  if (int(FDiagramme.size()) != FGrille.nombreTheta * FGrille.nombrePhi) {
    Echouer({TErreurNec::Echec, u"le diagramme de nec2c est incomplet"_s, u"nec2c a échoué"_s});
    return;
  }
  // NEC prints gains with two decimals, so several directions of a broad lobe tie for the
  // maximum: the one in the middle of them stands for it, whatever order the shares came in.
  const double gainMax =
      std::max_element(FDiagramme.begin(), FDiagramme.end(), [](const auto& a, const auto& b) {
        return a.gainDbi < b.gainDbi;
      })->gainDbi;
  double thetaMoyen = 0, phiMoyen = 0;
  int egaux = 0;
  for (const TPointDiagramme& p : FDiagramme) {
    if (p.gainDbi == gainMax) {
      thetaMoyen += p.theta;
      phiMoyen += p.phi;
      ++egaux;
    }
  }
  thetaMoyen /= egaux;
  phiMoyen /= egaux;
  const TPointDiagramme max =
      *std::min_element(FDiagramme.begin(), FDiagramme.end(), [&](const auto& a, const auto& b) {
        const auto distance = [&](const TPointDiagramme& p) {
          return p.gainDbi != gainMax ? 1e9 : std::hypot(p.theta - thetaMoyen, p.phi - phiMoyen);
        };
        return distance(a) < distance(b);
      });
  for (size_t i = 0, n = FDiagramme.size(); i < n; ++i) {
    const TPointDiagramme p = FDiagramme[i];
    if (p.phi > 0 && p.phi < 180) {
      FDiagramme.push_back({p.theta, 360 - p.phi, p.gainDbi});
    }
  }
  FResultat.gainMaxDbi = max.gainDbi;
  FResultat.thetaMax = max.theta;
  FResultat.phiMax = max.phi;
  const double phiOppose = std::fmod(max.phi + 180, 360);
  for (const TPointDiagramme& p : FDiagramme) {
    if (Egal(p.theta, max.theta)) {
      FResultat.coupeHorizontale.push_back({p.phi, p.gainDbi});
    }
    // Along the great circle: θ toward the maximum, −θ on the other side; the zenith once.
    if (Egal(p.phi, max.phi)) {
      FResultat.coupeVerticale.push_back({p.theta, p.gainDbi});
    } else if (Egal(p.phi, phiOppose) && p.theta > 0 && !Egal(p.theta, 180)) {
      FResultat.coupeVerticale.push_back({-p.theta, p.gainDbi});
    }
  }
  const auto parAngle = [](const TPointCoupe& a, const TPointCoupe& b) {
    return a.angle < b.angle;
  };
  std::sort(FResultat.coupeHorizontale.begin(), FResultat.coupeHorizontale.end(), parAngle);
  std::sort(FResultat.coupeVerticale.begin(), FResultat.coupeVerticale.end(), parAngle);
  FResultat.ouvertureH = Ouverture(FResultat.coupeHorizontale, max.phi, true);
  FResultat.ouvertureV =
      Ouverture(FResultat.coupeVerticale, max.theta, FResultat.modele.sol == TSol::Libre);
}

void TAnalyseNec::TerminerSiFini() {
  if (FEnCours && FPartagesAttendus == 0 && FAjustageFini && FEnVol.empty() && FAttente.empty()) {
    FEnCours = false;
    emit Terminee(FResultat);
  }
}

}  // namespace Nec
