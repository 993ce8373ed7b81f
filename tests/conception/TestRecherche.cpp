// The search on stand-ins for the solver: cheap functions of the loop whose best in the site is
// known. The site is a 40 m one, 44.5 m of wire under a 14 m mast, 2.5 m up at least, 20 m wide:
// apex angles from 70.7° (11.5 m tall, 16.3 m wide) to 109.4° (7.1 m tall, 20 m wide).

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <tuple>
#include <variant>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "conception/Lignes.h"
#include "conception/Parabole.h"
#include "conception/Recherche.h"

using namespace Qt::StringLiterals;
using namespace Conception;
using Forme::TAlimentation;
using Forme::TLimite;
using Forme::TSommet;

namespace {

const Forme::TPlageSite PLAGE = std::get<Forme::TPlageSite>(Forme::PlageSite(44.5, {14, 2.5, 20}));

double Radians(double degres) {
  return degres * std::numbers::pi / 180;
}

// A gain that falls away from a best apex angle, not as a parabola does.
double Ecart(double angle, double meilleur, double dbParRadian2) {
  return dbParRadian2 * (1 - std::cos(Radians(angle - meilleur)));
}

using TGain = std::function<double(const TBoucle&)>;

// The solver's stand-in: it counts its analyses and any loop analysed twice. By default every loop
// covers the band with the same 2:1 band.
struct TBanc {
  TGain gain;
  std::function<double(const TBoucle&)> largeur = [](const TBoucle&) { return 100.0; };
  std::function<double(const TBoucle&)> tosBande = [](const TBoucle&) { return 1.5; };
  double tosBandeMax = 2;
  std::set<std::tuple<int, int, long long, long long>> vues;
  int analyses = 0, repetitions = 0;

  TEvaluateur Evaluateur() {
    return [this](const TBoucle& b) -> TResultatBoucle {
      ++analyses;
      const auto cle =
          std::tuple{int(b.sommet), int(b.alimentation), std::llround(b.hauteurBasseM * 1000),
                     std::llround(b.hauteurHauteM * 1000)};
      repetitions += !vues.insert(cle).second;
      return TMesure{gain(b), tosBande(b), tosBandeMax, largeur(b), {}};
    };
  }
};

TDemande DemandeUne(TBut but, TSommet sommet = TSommet::Haut,
                    TAlimentation alimentation = TAlimentation::MilieuHorizontal) {
  return {PLAGE, {but}, {sommet}, {alimentation}};
}

struct CasRecherche {
  const char* nom;
  TBut but;
  TGain gain;
  double meilleurGain;  // the stand-in's best in the site, worked by hand
  std::vector<TLimite> limites;
  int analysesMax;
};

const CasRecherche CAS[] = {
    // Far stations like it high: on the mast, at 80°.
    {"dx_au_mat_angle_interieur",
     TBut::Dx,
     [](const TBoucle& b) { return 2 + 0.25 * b.hauteurHauteM - Ecart(b.angleSommetDeg, 80, 10); },
     2 + 0.25 * 14,
     {TLimite::Mat},
     6},
    // Flatter is better all the way: the widest triangle on the mast.
    {"dx_au_mat_et_a_la_largeur",
     TBut::Dx,
     [](const TBoucle& b) { return 1 + 0.2 * b.hauteurHauteM + 0.02 * b.angleSommetDeg; },
     1 + 0.2 * 14 + 0.02 * 109.43747634546794,
     {TLimite::Mat, TLimite::Largeur},
     5},
    // Against the goal's habit: the best hangs low, within the site.
    {"dx_au_milieu",
     TBut::Dx,
     [](const TBoucle& b) {
       return 4 - 0.1 * std::pow(b.hauteurBasseM - 3.5, 2) - Ecart(b.angleSommetDeg, 100, 10);
     },
     4,
     {},
     12},
    // Near stations: 5 m up, at 95°, 8.65 m tall, within the site.
    {"proche_au_milieu",
     TBut::Proche,
     [](const TBoucle& b) {
       return 6 - 2 * std::log1p(std::pow((b.hauteurBasseM - 5) / 2, 2)) -
              Ecart(b.angleSommetDeg, 95, 4);
     },
     6,
     {},
     10},
    {"proche_au_plus_bas",
     TBut::Proche,
     [](const TBoucle& b) { return 3 - 0.3 * b.hauteurBasseM - Ecart(b.angleSommetDeg, 90, 6); },
     3 - 0.3 * 2.5,
     {TLimite::HauteurMin},
     8},
};

class RechercheParCas : public testing::TestWithParam<CasRecherche> {};

TEST_P(RechercheParCas, TrouveLeMeilleurAUnDixiemeDeDecibelPres) {
  const CasRecherche& c = GetParam();
  TBanc banc{c.gain};
  const TConception conception = Concevoir(DemandeUne(c.but), banc.Evaluateur());
  ASSERT_EQ(conception.candidats.size(), 1u);
  const TCandidat& meilleur = conception.candidats.front();
  EXPECT_GE(meilleur.mesure.gainDbi, c.meilleurGain - TOLERANCE_DB);
  EXPECT_LE(meilleur.mesure.gainDbi, c.meilleurGain + 1e-9);
  EXPECT_EQ(meilleur.limites, c.limites);
  EXPECT_EQ(banc.repetitions, 0);
  EXPECT_EQ(conception.evaluations, banc.analyses);
  EXPECT_LE(banc.analyses, c.analysesMax);
  // What is proposed hangs in the site.
  const Forme::TTriangle t = TriangleBoucle(meilleur.boucle, PLAGE.perimetreM);
  EXPECT_LE(t.hauteurHauteM, 14);
  EXPECT_GE(t.hauteurBasseM, 2.5);
  EXPECT_LE(t.coteHorizontalM, 20.001);
}

INSTANTIATE_TEST_SUITE_P(Recherche, RechercheParCas, testing::ValuesIn(CAS),
                         [](const auto& info) { return std::string(info.param.nom); });

// Every orientation and feed, each with its own best angle (the last beyond the span: it stops at
// the width), the gains close enough for the SWR to part some of them.
struct TSiteComplet : testing::Test {
  static double Decalage(const TBoucle& b) {
    return 0.5 * int(b.alimentation) + (b.sommet == TSommet::Bas ? 0.15 : 0);
  }
  TBanc banc{[](const TBoucle& b) {
               const double meilleurAngle = 75 + 10 * int(b.alimentation);
               return Decalage(b) + 0.25 * b.hauteurHauteM -
                      Ecart(b.angleSommetDeg, meilleurAngle, 10);
             },
             [](const TBoucle& b) { return b.sommet == TSommet::Bas ? 80.0 : 120.0; }};
  TDemande demande{PLAGE, {TBut::Dx}};
};

TEST_F(TSiteComplet, ChaquePaireUneFoisSansRienAnalyserDeuxFois) {
  const TConception conception = Concevoir(demande, banc.Evaluateur());
  ASSERT_EQ(conception.candidats.size(), 10u);
  EXPECT_EQ(banc.repetitions, 0);
  EXPECT_EQ(conception.evaluations, banc.analyses);
  EXPECT_LE(banc.analyses, 45);
  for (const TCandidat& c : conception.candidats) {
    // The best angle is in the site up to 105°; 115° is beyond the 109.4° of the span.
    const double attendu =
        Decalage(c.boucle) + 0.25 * 14 -
        (c.boucle.alimentation == TAlimentation::QuartOnde ? Ecart(109.43747634546794, 115, 10)
                                                           : 0);
    EXPECT_GE(c.mesure.gainDbi, attendu - TOLERANCE_DB) << int(c.boucle.alimentation);
  }
}

// Apex down is 0.15 dB better for each feed, but its 2:1 band is narrower: apex up goes first. The
// feeds stand 0.5 dB apart, too far for the band to sway.
TEST_F(TSiteComplet, APeuPresLaBandeDepartage) {
  const TConception conception = Concevoir(demande, banc.Evaluateur());
  ASSERT_EQ(conception.candidats.size(), 10u);
  const auto rang = [&](TSommet sommet, TAlimentation alimentation) {
    return std::ranges::find_if(conception.candidats,
                                [&](const TCandidat& c) {
                                  return c.boucle.sommet == sommet &&
                                         c.boucle.alimentation == alimentation;
                                }) -
           conception.candidats.begin();
  };
  EXPECT_EQ(rang(TSommet::Haut, TAlimentation::QuartOnde), 0);
  EXPECT_EQ(rang(TSommet::Bas, TAlimentation::QuartOnde), 1);
  EXPECT_EQ(rang(TSommet::Haut, TAlimentation::Sommet), 2);
  EXPECT_EQ(rang(TSommet::Bas, TAlimentation::Sommet), 3);
}

TCandidat Candidat(double gain, double largeur, double tosBande = 1.5) {
  return TCandidat{{}, {gain, tosBande, 2, largeur, {}}, {}};
}

std::vector<double> Gains(const std::vector<TCandidat>& candidats) {
  std::vector<double> gains;
  for (const TCandidat& c : candidats) {
    gains.push_back(c.mesure.gainDbi);
  }
  return gains;
}

TEST(Classement, LaBandeNeDepartageQuAuPlusPresDuMeilleur) {
  // 4.75 is with 5.0; 4.6 is more than 0.3 dB below 5.0, though within 0.3 dB of 4.75.
  EXPECT_EQ(Gains(Classer(
                {Candidat(4.6, 900), Candidat(4.75, 300), Candidat(5.0, 100), Candidat(3, 500)})),
            (std::vector{4.75, 5.0, 4.6, 3.0}));
}

// The loops that miss the band follow those that cover it, however strong, each part by gain and
// within 0.3 dB by its 2:1 band; a wide 2:1 band does not carry a loop that misses the band past
// one that covers it.
TEST(Classement, CellesQuiTiennentLaBandeDAbord) {
  EXPECT_EQ(Gains(Classer({Candidat(5.0, 80, 3.9), Candidat(3.6, 700), Candidat(4.8, 90, 2.4),
                           Candidat(3.5, 750, 2.01), Candidat(3.0, 800)})),
            (std::vector{3.6, 3.0, 4.8, 5.0, 3.5}));
}

// The stand-in's best gain, on the mast at 80°, misses the band: only triangles of 90° and flatter
// keep the SWR under 2 across it. The search finds the best of those, 0.15 dB down; with a tuner
// in the shack every loop covers the band, and it finds the 80° one.
TEST(Recherche, LaMeilleureQuiTientLaBande) {
  TBanc banc{[](const TBoucle& b) {
    return 2 + 0.25 * b.hauteurHauteM - Ecart(b.angleSommetDeg, 80, 10);
  }};
  banc.tosBande = [](const TBoucle& b) { return 1 + (100 - b.angleSommetDeg) / 10; };
  const TConception bande = Concevoir(DemandeUne(TBut::Dx), banc.Evaluateur());
  ASSERT_EQ(bande.candidats.size(), 1u);
  const TCandidat& tenue = bande.candidats.front();
  EXPECT_TRUE(tenue.mesure.CouvreBande());
  EXPECT_GE(tenue.boucle.angleSommetDeg, 90 - 1e-9);
  const double meilleurDansLaBande = 2 + 0.25 * 14 - Ecart(90, 80, 10);
  EXPECT_GE(tenue.mesure.gainDbi, meilleurDansLaBande - TOLERANCE_DB);
  EXPECT_LE(banc.analyses, 12);

  TBanc coupleur = banc;
  coupleur.tosBandeMax = 10;
  const TConception libre = Concevoir(DemandeUne(TBut::Dx), coupleur.Evaluateur());
  ASSERT_EQ(libre.candidats.size(), 1u);
  EXPECT_NEAR(libre.candidats.front().boucle.angleSommetDeg, 80, 3);
  EXPECT_GE(libre.candidats.front().mesure.gainDbi, 2 + 0.25 * 14 - TOLERANCE_DB);
}

// Just wide enough for the tallest triangle under the mast: one loop hangs there, one analysis for
// each orientation and feed however the search walks.
TEST(Recherche, UnSeulTriangleTient) {
  const auto plage = std::get<Forme::TPlageSite>(Forme::PlageSite(44.5, {12, 2.5, 18.1938202248}));
  for (const TBut but : {TBut::Dx, TBut::Proche}) {
    TBanc banc{[](const TBoucle& b) { return b.angleSommetDeg / 10; }};
    const TConception conception = Concevoir({plage, {but}}, banc.Evaluateur());
    EXPECT_EQ(conception.candidats.size(), 10u);
    EXPECT_EQ(banc.analyses, 10);
    EXPECT_EQ(banc.repetitions, 0);
  }
}

// The search asks in batches; the answers can come in any order and give the same result.
TEST_F(TSiteComplet, LesReponsesDUnLotDansNImporteQuelOrdre) {
  const TConception enOrdre = Concevoir(demande, banc.Evaluateur());
  TRecherche recherche(demande);
  TBanc autreBanc{banc.gain, banc.largeur};  // the evaluator keeps a pointer to its bench
  const TEvaluateur evaluer = autreBanc.Evaluateur();
  std::vector<size_t> tailles;
  for (auto lot = recherche.Demandes(); !lot.empty(); lot = recherche.Demandes()) {
    tailles.push_back(lot.size());
    for (auto boucle = lot.rbegin(); boucle != lot.rend(); ++boucle) {
      recherche.Recevoir(*boucle, evaluer(*boucle));
    }
  }
  // Three loops along the mast for each of the ten, at once.
  ASSERT_FALSE(tailles.empty());
  EXPECT_EQ(tailles.front(), 30u);
  const TConception desordre = recherche.Resultat();
  EXPECT_EQ(desordre.evaluations, enOrdre.evaluations);
  ASSERT_EQ(desordre.candidats.size(), enOrdre.candidats.size());
  for (size_t i = 0; i < enOrdre.candidats.size(); ++i) {
    EXPECT_EQ(desordre.candidats[i].boucle, enOrdre.candidats[i].boucle);
  }
}

TEST_F(TSiteComplet, DitCeQuIlEssaieEtSArreteQuandOnLeDemande) {
  std::vector<TBoucle> essais;
  const TConception conception = Concevoir(
      demande, banc.Evaluateur(),
      {[&](const TBoucle& b) { essais.push_back(b); }, [&] { return essais.size() == 12; }});
  EXPECT_TRUE(conception.annulee);
  EXPECT_EQ(conception.evaluations, 12);
  EXPECT_EQ(banc.analyses, 12);
  // The first twelve loops are those of the first four pairs along the mast: each has a best so
  // far.
  EXPECT_EQ(conception.candidats.size(), 4u);
}

// A loop the solver cannot analyse is never proposed; an orientation and feed with none says why.
TEST(Recherche, LesBouclesSansChiffres) {
  TDemande demande = DemandeUne(TBut::Dx);
  demande.alimentations = {TAlimentation::MilieuHorizontal, TAlimentation::Sommet};
  const TConception conception = Concevoir(demande, [](const TBoucle& b) -> TResultatBoucle {
    if (b.alimentation == TAlimentation::Sommet) {
      return u"calcul NEC-2 non fiable ici"_s;
    }
    // The flattest loops have no figures: the candidate is one of the others.
    if (b.angleSommetDeg > 100) {
      return u"calcul NEC-2 non fiable ici"_s;
    }
    return TMesure{b.angleSommetDeg / 10};
  });
  ASSERT_EQ(conception.candidats.size(), 1u);
  EXPECT_LE(conception.candidats.front().boucle.angleSommetDeg, 100);
  ASSERT_EQ(conception.echecs.size(), 1u);
  EXPECT_EQ(conception.echecs.front().alimentation, TAlimentation::Sommet);
  EXPECT_EQ(conception.echecs.front().raison, u"calcul NEC-2 non fiable ici"_s);
}

// What the caller carries with its figures comes back with the candidate.
TEST(Recherche, LesDonneesDeLAppelantReviennent) {
  const TConception conception = Concevoir(DemandeUne(TBut::Proche), [](const TBoucle& b) {
    return TResultatBoucle{TMesure{-b.hauteurBasseM, 1.5, 2, 0, b.hauteurBasseM * 1000}};
  });
  ASSERT_EQ(conception.candidats.size(), 1u);
  EXPECT_EQ(std::any_cast<double>(conception.candidats.front().mesure.donnees), 2500);
}

// A feed whose loops fail for several reasons says the one most of them gave.
TEST(Recherche, LaRaisonLaPlusFrequente) {
  const TConception conception =
      Concevoir(DemandeUne(TBut::Proche), [](const TBoucle& b) -> TResultatBoucle {
        return b.hauteurBasseM < 2.6 ? u"trop bas"_s : u"calcul NEC-2 non fiable ici"_s;
      });
  ASSERT_EQ(conception.echecs.size(), 1u);
  EXPECT_EQ(conception.echecs.front().raison, u"calcul NEC-2 non fiable ici"_s);
}

// The next point on a line: where the parabola through the best and its neighbours peaks, within
// the points known; nothing where it promises too little or cannot be drawn.
TEST(Parabole, LeProchainPointSurUneLigne) {
  const double inf = std::numeric_limits<double>::infinity();
  struct TCas {
    const char* nom;
    std::vector<TPointLigne> points;
    std::optional<double> s;
  };
  const TCas cas[] = {
      // g = 1 − 4 (s − 0.4)²: the summit at 0.4.
      {"sommet_entre_deux", {{0, 0.36}, {0.5, 0.96}, {1, -0.44}}, 0.4},
      {"points_dans_le_desordre", {{1, -0.44}, {0, 0.36}, {0.5, 0.96}}, 0.4},
      // Rising to the end of the line, the summit far beyond it: not past the last point.
      {"sommet_au_dela", {{0, 0}, {0.5, 0.9}, {1, 1.7}}, std::nullopt},
      {"creux", {{0, 1}, {0.5, 0}, {1, 1}}, std::nullopt},
      {"deux_points", {{0, 1}, {1, 2}}, std::nullopt},
      {"sans_chiffres", {{0, -inf}, {0.5, 1}, {1, 0.5}}, std::nullopt},
      // The parabola promises under a quarter of the tolerance over the best point.
      {"presque_plat", {{0, 1}, {0.5, 1.01}, {1, 1}}, std::nullopt},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::optional<TProchain> prochain = ProchainSurLigne(c.points, TOLERANCE_DB);
    ASSERT_EQ(prochain.has_value(), c.s.has_value());
    if (prochain) {
      EXPECT_NEAR(prochain->s, *c.s, 1e-9);
    }
  }
}

// Across a line through one of its points, and back: the same point.
TEST(Lignes, LaTraverseePasseParLePoint) {
  for (const TLigne ligne :
       {TLigne{TSens::Mat}, TLigne{TSens::Hauteur, 90}, TLigne{TSens::Angle, 3.5}}) {
    for (const double s : {0.2, 0.5, 0.9}) {
      const TPosition position = PositionSur(PLAGE, ligne, s);
      const auto [travers, t] = Traverse(PLAGE, ligne, position);
      EXPECT_NE(travers.sens, ligne.sens);
      const TPosition retour = PositionSur(PLAGE, travers, t);
      EXPECT_NEAR(retour.angleDeg, position.angleDeg, 1e-9) << int(ligne.sens) << " " << s;
      EXPECT_NEAR(retour.hauteurBasseM, position.hauteurBasseM, 1e-9)
          << int(ligne.sens) << " " << s;
    }
  }
}

// Rounded to the millimetre, a loop stays in the site: its lowest point is never under the
// site's, nor its highest over the mast.
TEST(Recherche, AuMillimetreSansSortirDuSite) {
  const Forme::TPlageSite plage =
      std::get<Forme::TPlageSite>(Forme::PlageSite(44.5, {13.9996, 2.5304, 20}));
  for (const double s : {0.0, 0.5, 1.0}) {
    for (const TLigne ligne : {TLigne{TSens::Mat}, TLigne{TSens::Hauteur, plage.angleMaxDeg}}) {
      const TBoucle b = BouclePour(plage, TSommet::Haut, TAlimentation::MilieuHorizontal,
                                   PositionSur(plage, ligne, s));
      EXPECT_GE(b.hauteurBasseM, 2.5304);
      EXPECT_LE(b.hauteurHauteM, 13.9996);
    }
  }
}

TEST(Objectif, ElevationPourLesStationsLointaines) {
  EXPECT_FALSE(RefusObjectif({TBut::Dx, 5}));
  EXPECT_FALSE(RefusObjectif({TBut::Dx, 45}));
  EXPECT_EQ(RefusObjectif({TBut::Dx, 50}).value_or(QString()),
            u"L'élévation visée doit être entre 5 et 45°."_s);
  EXPECT_TRUE(RefusObjectif({TBut::Dx, NAN}));
  EXPECT_FALSE(RefusObjectif({TBut::Proche, 50}));
  EXPECT_EQ(TObjectif{TBut::Proche}.ElevationDeg(), 90);
}

}  // namespace
