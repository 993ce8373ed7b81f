// The model against itself with every segment cut in three, nec2c run here: fed at a corner, at
// the apex, a quarter wave down or on a side, the loop's R at resonance and its trimmed perimeter
// must not move by 1 % and 0.1 %, or the model would need more segments than it has.

#include <QStandardPaths>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "Nec2cDirect.h"

#include "etude/RechercheAjustage.h"
#include "nec/DeckNec.h"
#include "nec/FilsBoucle.h"
#include "nec/ModeleNec.h"

using namespace Qt::StringLiterals;
using namespace Nec;
using namespace Etude;

namespace {

// Every segment cut in `facteur`, the source on the middle one of its own segment's.
TFilsBoucle Affiner(TFilsBoucle boucle, int facteur) {
  for (TFilNec& f : boucle.fils) {
    f.segments *= facteur;
  }
  boucle.segmentAlimente = (boucle.segmentAlimente - 1) * facteur + (facteur + 1) / 2;
  return boucle;
}

struct CasConvergence {
  const char* nom;
  double frequence;
  Forme::TForme forme;
  TSol sol;  // the lowest point at 4.6 m over a ground
};

void PrintTo(const CasConvergence& c, std::ostream* os) {
  *os << c.nom;
}

using Forme::TAlimentation;
using Forme::TSommet;

const CasConvergence CONVERGENCE[] = {
    {"equilateral_au_sommet",
     7.1,
     {TSommet::Haut, 60, std::nullopt, TAlimentation::Sommet},
     TSol::Moyen},
    {"angle_20_au_sommet_160m",
     1.85,
     {TSommet::Haut, 20, std::nullopt, TAlimentation::Sommet},
     TSol::Moyen},
    {"mat_12m_au_coin", 7.1, {TSommet::Haut, 60, 12.0, TAlimentation::CoinHorizontal}, TSol::Moyen},
    {"angle_droit_quart",
     7.1,
     {TSommet::Haut, 90, std::nullopt, TAlimentation::QuartOnde},
     TSol::Moyen},
    // Two corners of 10°, one of them fed.
    {"angle_160_au_coin",
     14.175,
     {TSommet::Haut, 160, std::nullopt, TAlimentation::CoinHorizontal},
     TSol::Libre},
    // The quarter-wave point 3 % of a side from a corner of 20°, about the nearest the model takes.
    {"angle_140_quart",
     14.175,
     {TSommet::Bas, 140, std::nullopt, TAlimentation::QuartOnde},
     TSol::Libre},
    {"angle_20_cote",
     14.175,
     {TSommet::Haut, 20, std::nullopt, TAlimentation::MilieuOblique},
     TSol::Libre},
};

class Convergence : public testing::TestWithParam<CasConvergence> {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
      GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
    }
  }
};

// Both models trimmed side by side, to |X| ≤ 0.1 % of R at F: a few millimetres of wire on 40 m.
TEST_P(Convergence, RAResonanceEtPerimetreAjusteBougentPeuAvecTroisFoisPlusDeSegments) {
  const CasConvergence& c = GetParam();
  TModeleBoucle modele{c.frequence, 312.3954 / c.frequence, 2, TPolarisation::Horizontale, c.sol,
                       4.6};
  modele.forme = c.forme;
  const TSegmentation segmentation = Segmenter(modele);
  ASSERT_TRUE(std::holds_alternative<int>(segmentation))
      << std::get<TRefusModele>(segmentation).message.toStdString();
  const int segments = std::get<int>(segmentation);
  const TCalculNec aF{{c.frequence, 0, 1}, {}};
  const int facteurs[] = {1, 3};
  const auto deck = [&](double perimetreM, int facteur) {
    TModeleBoucle m = modele;
    m.perimetreM = perimetreM;
    return EcrireDeck(m, {Affiner(FilsBoucle(m, segments), facteur), std::nullopt}, {&aF, 1});
  };

  const std::vector<TSortieNec> depart =
      Nec2c({deck(modele.perimetreM, facteurs[0]), deck(modele.perimetreM, facteurs[1])});
  std::vector<TRechercheAjustage> recherches;
  for (const TSortieNec& s : depart) {
    ASSERT_EQ(s.impedances.size(), 1u);
    recherches.emplace_back(modele, s.impedances[0].z, std::nullopt, std::nullopt, 0.001);
  }
  while (!recherches[0].Finie() || !recherches[1].Finie()) {
    std::vector<QString> decks;
    std::vector<size_t> quelles;
    for (size_t k = 0; k < recherches.size(); ++k) {
      if (const auto essai = recherches[k].Essai()) {
        decks.push_back(deck(*essai, facteurs[k]));
        quelles.push_back(k);
      }
    }
    const std::vector<TSortieNec> sorties = Nec2c(decks);
    for (size_t i = 0; i < quelles.size(); ++i) {
      ASSERT_EQ(sorties[i].impedances.size(), 1u);
      recherches[quelles[i]].Recevoir(sorties[i].impedances[0].z);
    }
  }
  const auto& modeleAnalyse = recherches[0].Resultat();
  const auto& plusFin = recherches[1].Resultat();
  ASSERT_TRUE(modeleAnalyse && plusFin);
  EXPECT_NEAR(modeleAnalyse->z.real() / plusFin->z.real(), 1, 0.01)
      << modeleAnalyse->z.real() << " Ω, " << plusFin->z.real() << " Ω";
  EXPECT_NEAR(modeleAnalyse->perimetreM / plusFin->perimetreM, 1, 0.001)
      << modeleAnalyse->perimetreM << " m, " << plusFin->perimetreM << " m";
}

INSTANTIATE_TEST_SUITE_P(ModeleNec, Convergence, testing::ValuesIn(CONVERGENCE),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
