#include "etude/AnalyseBandes.h"

#include <QTimer>

#include "calc/Constantes.h"
#include "nec/DeckNec.h"

using namespace Qt::StringLiterals;

namespace Etude {

TAnalyseBandes::TAnalyseBandes(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FOrdonnanceur(lanceur) {
  connect(&FOrdonnanceur, &Nec::TOrdonnanceurNec::Echoue, this,
          [this](const Nec::TErreurNec& erreur) {
            FAttendus = 0;
            emit Echouee(erreur);
          });
}

void TAnalyseBandes::Annuler() {
  FOrdonnanceur.Annuler();
  FAttendus = 0;
  ++FGeneration;
}

namespace {

double LongueursOnde(double perimetreM, double frequenceMHz) {
  return perimetreM * frequenceMHz / Noyau::C_LUMIERE;
}

}  // namespace

void TAnalyseBandes::Lancer(const Nec::TModeleBoucle& boucle,
                            const std::vector<Noyau::TBandeIaru>& bandes) {
  Annuler();
  FResultat = {boucle.perimetreM, {}};
  if (bandes.empty()) {
    FOrdonnanceur.Refuser(
        {Nec::TErreurNec::HorsLimites, u"Aucune bande de F à 54 MHz."_s, u"Aucune autre bande"_s});
    return;
  }
  std::vector<Noyau::TBandeIaru> calculees;
  for (const Noyau::TBandeIaru& b : bandes) {
    const double taille = LongueursOnde(boucle.perimetreM, b.CentreMHz());
    if (taille > LONGUEURS_ONDE_BANDES_MAX) {
      FResultat.bandes.push_back({b.nom.toString(), {}, taille, {}});
    } else {
      FResultat.bandes.push_back({b.nom.toString(), {}, std::nullopt, {}});
      calculees.push_back(b);
    }
  }
  if (calculees.empty()) {
    QTimer::singleShot(0, this, [this, generation = FGeneration] {
      if (generation == FGeneration) {
        emit Terminee(FResultat);
      }
    });
    return;
  }
  // Segments of λ/20 at the highest frequency asked, where the analysis cut them at F + 5 %.
  Nec::TModeleBoucle pourSegments = boucle;
  pourSegments.frequenceMHz = calculees.back().hautMHz / (1 + Nec::DEMI_LARGEUR_BALAYAGE);
  const Nec::TSegmentation segmentation = Nec::Segmenter(pourSegments);
  if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
    FOrdonnanceur.Refuser({Nec::TErreurNec::HorsLimites, refus->message, refus->resume});
    return;
  }
  const int segments = std::get<int>(segmentation);
  // One run a band: its three frequencies in one deck.
  FAttendus = int(calculees.size());
  for (size_t indice = 0; indice < FResultat.bandes.size(); ++indice) {
    if (FResultat.bandes[indice].horsModele) {
      continue;
    }
    const Noyau::TBandeIaru& b = bandes[indice];
    std::vector<Nec::TCalculNec> calculs;
    for (const double f : {b.basMHz, b.CentreMHz(), b.hautMHz}) {
      calculs.push_back({{f, 0, 1}, {}});
    }
    // A jacket's loads follow the frequency: they are taken at the band's centre.
    Nec::TModeleBoucle dansLaBande = boucle;
    dansLaBande.frequenceMHz = b.CentreMHz();
    FOrdonnanceur.Executer(
        Nec::EcrireDeck(dansLaBande, segments, calculs),
        [this, indice](const Nec::TSortieNec& s) {
          if (s.impedances.size() != 3) {
            Annuler();
            emit Echouee({Nec::TErreurNec::Echec,
                          u"le calcul des autres bandes par nec2c est incomplet"_s,
                          u"nec2c a échoué"_s});
            return;
          }
          Recevoir(indice, s.impedances, {});
        },
        [this, indice](const QString& raison) { Recevoir(indice, {}, raison); });
  }
}

void TAnalyseBandes::Recevoir(size_t indice, std::vector<Nec::TPointImpedance> points,
                              const QString& nonFiable) {
  TImpedancesBande& bande = FResultat.bandes[indice];
  bande.points = std::move(points);
  bande.nonFiable = nonFiable;
  if (--FAttendus == 0) {
    emit Terminee(FResultat);
  }
}

}  // namespace Etude
