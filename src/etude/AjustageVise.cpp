#include "etude/AjustageVise.h"

#include "etude/Faisceau.h"
#include "nec/DeckNec.h"

using namespace Qt::StringLiterals;

namespace Etude {

namespace {

// X of a loop near its resonance moves by about 3 kΩ for a change of 1 in f / F (2.9 kΩ over
// average ground on 40 m and in free space on 20 m): where the length given resonates.
constexpr double PENTE_X_OHM = 3000;

}  // namespace

TAnalyseVisee::TAnalyseVisee(Nec::TLanceurNec& lanceur, QObject* parent)
    : QObject(parent), FOrdonnanceur(lanceur) {
  FOrdonnanceur.DefinirParallelisme(1);
  connect(&FOrdonnanceur, &Nec::TOrdonnanceurNec::Echoue, this,
          [this](const Nec::TErreurNec& erreur) {
            FAjustage.reset();
            emit Echouee(erreur);
          });
}

void TAnalyseVisee::Annuler() {
  FOrdonnanceur.Annuler();
  FAjustage.reset();
}

void TAnalyseVisee::Lancer(const Nec::TModeleBoucle& modele, const TVisee& visee) {
  Annuler();
  FModele = modele;
  FVisee = visee;
  const Nec::TSegmentation segmentation = Nec::Segmenter(modele);
  if (const auto* refus = std::get_if<Nec::TRefusModele>(&segmentation)) {
    FOrdonnanceur.Refuser({Nec::TErreurNec::HorsLimites, refus->message, refus->resume});
    return;
  }
  FSegments = std::get<int>(segmentation);
  Essayer(modele.perimetreM);
}

void TAnalyseVisee::Essayer(double perimetreM) {
  Nec::TModeleBoucle m = FModele;
  m.perimetreM = perimetreM;
  Nec::TGrilleDiagramme grille = GrilleVisee(FVisee);
  if (m.reflecteur) {
    grille.nombrePhi = 2;
    grille.pasPhi = PHI_ARRIERE - PHI_AVANT;
  }
  const std::vector<Nec::TCalculNec> calculs = {{{m.frequenceMHz, 0, 1}, {grille}}};
  FOrdonnanceur.Executer(Nec::EcrireDeck(m, FSegments, calculs),
                         [this](const Nec::TSortieNec& s) { Recevoir(s); });
}

void TAnalyseVisee::Recevoir(const Nec::TSortieNec& s) {
  const size_t directions = FModele.reflecteur ? 2 : 1;
  if (s.impedances.size() != 1 || s.diagramme.size() != directions) {
    Annuler();
    emit Echouee(
        {Nec::TErreurNec::Echec, u"le calcul de nec2c est incomplet"_s, u"nec2c a échoué"_s});
    return;
  }
  const std::complex<double> z = s.impedances.front().z;
  FGainDernierDbi = s.diagramme.front().gainDbi;
  if (FModele.reflecteur) {
    FAvantArriereDernierDb = s.diagramme[0].gainDbi - s.diagramme[1].gainDbi;
  }
  if (!FAjustage) {
    const double f0 = FModele.frequenceMHz;
    FAjustage.emplace(FModele, z, f0 * (1 - z.imag() / PENTE_X_OHM));
  } else {
    FAjustage->Recevoir(z);
  }
  if (const auto essai = FAjustage->Essai()) {
    Essayer(*essai);
    return;
  }
  const std::optional<TAjustage> ajustage = FAjustage->Resultat();
  FAjustage.reset();
  if (!ajustage) {
    emit Echouee(ErreurSansResonance(FModele.frequenceMHz));
    return;
  }
  if (const auto refus = RefusFormeAjustee(FModele, ajustage)) {
    emit Echouee({Nec::TErreurNec::HorsLimites, *refus, u"Forme impossible une fois ajustée"_s});
    return;
  }
  emit Terminee({ajustage->perimetreM, ajustage->z, FGainDernierDbi, ajustage->penteXOhm,
                 FAvantArriereDernierDb});
}

}  // namespace Etude
