// The analysis with the real nec2c, as the window and the command line run it.

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "nec/Nec2cDirect.h"

#include "calc/Bandes.h"
#include "etude/Adaptations.h"
#include "etude/AnalyseBandes.h"
#include "etude/AnalyseNec.h"
#include "etude/Faisceau.h"
#include "ligne/Catalogue.h"

using namespace Qt::StringLiterals;
using namespace Nec;
using namespace Etude;

namespace {

class AnalyseReelle : public testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
      GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
    }
  }

  // Waits for the one answer of the analysis.
  std::variant<TResultatAnalyse, TErreurNec> Analyser(const TModeleBoucle& modele,
                                                      int delaiMs = 60000) {
    TLanceurNec2c lanceur(delaiMs);
    TAnalyseNec analyse(lanceur);
    QSignalSpy terminee(&analyse, &TAnalyseNec::Terminee);
    QSignalSpy echouee(&analyse, &TAnalyseNec::Echouee);
    analyse.Lancer(modele);
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 60000));
    EXPECT_EQ(terminee.count() + echouee.count(), 1);
    if (!echouee.isEmpty()) {
      return echouee.at(0).at(0).value<TErreurNec>();
    }
    return terminee.at(0).at(0).value<TResultatAnalyse>();
  }
};

TModeleBoucle Boucle14175(TSol sol = TSol::Libre,
                          TPolarisation polarisation = TPolarisation::Horizontale) {
  return {14.175, 312.3954 / 14.175, 2, polarisation, sol, 10};
}

// The loop of the formulas resonates a few percent high, with about 115 Ω and 2.9 dBi.
TEST_F(AnalyseReelle, BoucleDe14175MHzEnEspaceLibre) {
  const auto resultat = Analyser(Boucle14175());
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);

  EXPECT_EQ(r.segmentsParCote, 9);
  ASSERT_EQ(r.balayage.size(), 101u);
  for (size_t i = 1; i < r.balayage.size(); ++i) {
    EXPECT_LT(r.balayage[i - 1].frequenceMHz, r.balayage[i].frequenceMHz);
  }
  EXPECT_NEAR(r.balayage.front().frequenceMHz, 14.175 * 0.95, 1e-9);
  EXPECT_NEAR(r.balayage.back().frequenceMHz, 14.175 * 1.05, 1e-9);
  EXPECT_NEAR(r.auCentre.frequenceMHz, 14.175, 1e-9);

  // A 2:1 band well within the sweep: no sweep past it.
  ASSERT_EQ(r.balayageLarge.size(), r.balayage.size());
  EXPECT_EQ(r.balayageLarge.back().z, r.balayage.back().z);

  ASSERT_TRUE(r.resonance);
  EXPECT_GT(r.resonance->frequenceMHz, 14.175 * 1.01);
  EXPECT_LT(r.resonance->frequenceMHz, 14.175 * 1.04);
  EXPECT_GT(r.resonance->resistance, 110);
  EXPECT_LT(r.resonance->resistance, 125);
  EXPECT_NEAR(r.auCentre.z.real(), 113, 3);
  EXPECT_NEAR(r.auCentre.z.imag(), -54, 4);
  EXPECT_NEAR(r.auCentre.tos, 1.6, 0.1);
  EXPECT_GT(r.auCentre.tosSansStub, r.auCentre.tos);

  EXPECT_GT(r.gainMaxDbi, 2.7);
  EXPECT_LT(r.gainMaxDbi, 3.1);
  EXPECT_NEAR(r.thetaMax, 90, 4);  // broadside, about the horizontal plane
  EXPECT_NEAR(r.phiMax, 90, 1);
  EXPECT_EQ(r.coupeHorizontale.size(), 360u);  // every degree of azimuth
  EXPECT_EQ(r.coupeVerticale.size(), 360u);    // every degree of the great circle
  ASSERT_TRUE(r.ouvertureH);
  EXPECT_GT(*r.ouvertureH, 70);
  EXPECT_LT(*r.ouvertureH, 100);

  // The trimmed loop resonates at F: longer by about the offset of the resonance.
  ASSERT_TRUE(r.ajustage);
  EXPECT_NEAR(r.ajustage->perimetreM / r.modele.perimetreM, r.resonance->frequenceMHz / 14.175,
              0.005);
  EXPECT_DOUBLE_EQ(r.ajustage->coteM, r.ajustage->perimetreM / 3);
  EXPECT_LT(std::abs(r.ajustage->z.imag()), 2);
  EXPECT_LT(r.ajustage->tos, 1.15);
}

// A loop of 300 Ω, flat at 160°, keeps under 2 : 1 past F ± 5 % through a match: its sweep goes on
// to F ± 15 %, the sweep's own points within it; past it, nec2c's own figure of the same loop at
// one frequency.
TEST_F(AnalyseReelle, LeBalayageSePoursuitOuLaBandeTos2LeDemande) {
  TModeleBoucle modele = Boucle14175();
  modele.forme.angleSommetDeg = 160;
  const auto resultat = Analyser(modele);
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);
  ASSERT_GT(r.balayageLarge.size(), r.balayage.size());
  EXPECT_NEAR(r.balayageLarge.front().frequenceMHz, 14.175 * 0.85, 1e-9);
  EXPECT_NEAR(r.balayageLarge.back().frequenceMHz, 14.175 * 1.15, 1e-9);
  for (size_t i = 1; i < r.balayageLarge.size(); ++i) {
    EXPECT_LT(r.balayageLarge[i - 1].frequenceMHz, r.balayageLarge[i].frequenceMHz);
  }
  const auto auCentre = std::find_if(r.balayageLarge.begin(), r.balayageLarge.end(),
                                     [](const auto& p) { return p.frequenceMHz == 14.175; });
  ASSERT_NE(auCentre, r.balayageLarge.end());
  EXPECT_EQ(auCentre->z, r.auCentre.z);
  const auto loin = std::find_if(r.balayageLarge.begin(), r.balayageLarge.end(),
                                 [](const auto& p) { return p.frequenceMHz > 14.175 * 1.12; });
  ASSERT_NE(loin, r.balayageLarge.end());
  const TCalculNec calcul{{loin->frequenceMHz, 0, 1}, {}};
  const auto seul = Nec2c(EcrireDeck(r.modele, r.segmentsParCote, {&calcul, 1})).impedances;
  ASSERT_EQ(seul.size(), 1u);
  EXPECT_LT(std::abs(loin->z - seul.front().z), 0.01 * std::abs(seul.front().z));
}

// The pattern over a grid of the test's own.
std::vector<TPointDiagramme> DiagrammeNec2c(const TModeleBoucle& modele, int segments,
                                            const TGrilleDiagramme& grille) {
  const TCalculNec calcul{{modele.frequenceMHz, 0, 1}, {grille}};
  return Nec2c(EcrireDeck(modele, segments, {&calcul, 1})).diagramme;
}

// A cut every 0.05° of θ at the azimuth given.
std::vector<TPointDiagramme> CoupeFine(const TModeleBoucle& modele, int segments, double phi) {
  const double thetaFin = modele.sol == TSol::Libre ? 180 : 90;
  return DiagrammeNec2c(modele, segments, {0, int(thetaFin / 0.05) + 1, 0.05, phi, 1, 0});
}

struct CasReel {
  const char* nom;
  TModeleBoucle modele;
};

const CasReel CAS_REELS[] = {
    {"f14175_espace_libre", {14.175, 312.3954 / 14.175, 2}},
    {"f440_espace_libre", {440, 312.3954 / 440, 2}},
    {"f14175_sol_moyen_0_1m",
     {14.175, 312.3954 / 14.175, 2, TPolarisation::Horizontale, TSol::Moyen, 0.1}},
    {"f145_sol_moyen_10m", {145, 312.3954 / 145, 2, TPolarisation::Horizontale, TSol::Moyen, 10}},
    {"f14175_sol_moyen_100m",
     {14.175, 312.3954 / 14.175, 2, TPolarisation::Horizontale, TSol::Moyen, 100}},
    // Lobes 0.6° apart: the lowest, the highest gain, is the one to find.
    {"f14175_sol_moyen_1000m",
     {14.175, 312.3954 / 14.175, 2, TPolarisation::Horizontale, TSol::Moyen, 1000}},
    {"f7100_verticale_sol_pauvre_5m",
     {7.1, 312.3954 / 7.1, 2, TPolarisation::Verticale, TSol::Pauvre, 5}},
};

class AnalyseReelleParCas : public AnalyseReelle, public testing::WithParamInterface<CasReel> {};

// The trimmed loop resonates within the search's tolerance, and the maximum of the pattern is the
// one a cut ten times finer than the analysis ever asks for finds: to 0.1 dB, and to 0.25° of
// elevation where the top of the lobe is sharper than that.
TEST_P(AnalyseReelleParCas, AjustageDansLaToleranceEtMaximumDuDiagramme) {
  const auto resultat = Analyser(GetParam().modele);
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);

  ASSERT_TRUE(r.ajustage);
  EXPECT_LE(std::abs(r.ajustage->z.imag()), 0.01 * r.ajustage->z.real());

  const auto coupe = CoupeFine(r.modele, r.segmentsParCote, r.phiMax);
  ASSERT_FALSE(coupe.empty());
  double gainMax = -1000;
  for (const TPointDiagramme& p : coupe) {
    gainMax = std::max(gainMax, p.gainDbi);
  }
  double plateauBas = 1000, plateauHaut = -1000;
  for (const TPointDiagramme& p : coupe) {
    if (p.gainDbi == gainMax) {
      plateauBas = std::min(plateauBas, 90 - p.theta);
      plateauHaut = std::max(plateauHaut, 90 - p.theta);
    }
  }
  EXPECT_NEAR(r.gainMaxDbi, gainMax, 0.1);
  EXPECT_NEAR(90 - r.thetaMax, (plateauBas + plateauHaut) / 2,
              std::max(0.25, (plateauHaut - plateauBas) / 2));
}

INSTANTIATE_TEST_SUITE_P(AnalyseReelle, AnalyseReelleParCas, testing::ValuesIn(CAS_REELS),
                         [](const auto& info) { return std::string(info.param.nom); });

// The jacket slows the wave: 2 mm copper in PVC to 3 mm resonates lower than the bare wire, by
// what published measurements and NEC-4's insulated wire give for such a wire.
struct CasFaisceau {
  const char* nom;
  TSol sol;
  std::optional<double> stubRg58CourtM;
};

class FaisceauReel : public AnalyseReelle, public testing::WithParamInterface<CasFaisceau> {};

// Two loops 0.15 λ apart, trimmed with the reflector in place: the figures are those nec2c gives
// for the trimmed beam's own deck, and a beam it is, several dB up on one loop with the back cut.
TEST_P(FaisceauReel, SesChiffresSontCeuxDuDeckDuFaisceauAjuste) {
  TModeleBoucle m = Boucle14175(GetParam().sol);
  m.reflecteur = TReflecteur{3.172, 1.04 * m.perimetreM, std::nullopt, std::nullopt};
  if (const auto longueur = GetParam().stubRg58CourtM) {
    m.reflecteur->stub =
        Ligne::TStub{*Ligne::TrouverLigne(u"RG-58"_s), Ligne::TExtremite::Court, *longueur};
  }
  const auto resultat = Analyser(m);
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);
  ASSERT_TRUE(r.faisceau && r.ajustage);
  const TFaisceauAnalyse& f = *r.faisceau;
  EXPECT_NEAR(r.ajustage->z.imag(), 0, 1);
  EXPECT_NEAR(f.elevationDeg, 90 - r.thetaMax, 1e-9);
  EXPECT_NEAR(f.gainAvantDbi, r.gainMaxDbi, 0.05);

  TModeleBoucle ajuste = m;
  ajuste.perimetreM = r.ajustage->perimetreM;
  const auto calculs = CalculsFaisceau(m.frequenceMHz, f.elevationDeg);
  const TSortieNec s = Nec2c(EcrireDeck(ajuste, r.segmentsParCote, calculs));
  const auto gain = [&](double phi) {
    for (const TPointDiagramme& p : s.diagramme) {
      if (p.phi == phi) {
        return p.gainDbi;
      }
    }
    return double(NAN);
  };
  EXPECT_EQ(f.gainAvantDbi, gain(90));
  EXPECT_EQ(f.avantArriereDb, gain(90) - gain(270));
  EXPECT_GT(f.avantArriereDb, 12);
  EXPECT_GE(f.avantArriereDb, f.arrierePireDb);
  const double seule = std::get<TResultatAnalyse>(Analyser(Boucle14175(GetParam().sol))).gainMaxDbi;
  EXPECT_GT(f.gainAvantDbi, seule + 2.5);
}

const CasFaisceau FAISCEAUX[] = {
    {"reflecteur_ferme_sol_moyen", TSol::Moyen, std::nullopt},
    {"commutable_espace_libre", TSol::Libre, 2.78},
};
INSTANTIATE_TEST_SUITE_P(AnalyseReelle, FaisceauReel, testing::ValuesIn(FAISCEAUX),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(AnalyseReelle, LeFilSousPvcResonnePlusBas) {
  TModeleBoucle isole = Boucle14175();
  isole.fil = {TConducteur::Cuivre, TIsolant::Pvc, 3.0, std::nullopt};
  const auto nu = Analyser(Boucle14175());
  const auto pvc = Analyser(isole);
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(nu));
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(pvc))
      << std::get<TErreurNec>(pvc).message.toStdString();
  const auto& rNu = std::get<TResultatAnalyse>(nu);
  const auto& rPvc = std::get<TResultatAnalyse>(pvc);
  ASSERT_TRUE(rNu.resonance && rPvc.resonance);
  const double raccourci = 1 - rPvc.resonance->frequenceMHz / rNu.resonance->frequenceMHz;
  EXPECT_GT(raccourci, 0.015);
  EXPECT_LT(raccourci, 0.022);
  ASSERT_TRUE(rPvc.ajustage);
  EXPECT_LT(rPvc.ajustage->perimetreM, rNu.ajustage->perimetreM);
  EXPECT_LE(std::abs(rPvc.ajustage->z.imag()), 0.01 * rPvc.ajustage->z.real());
}

TEST_F(AnalyseReelle, AuDessusDUnSolMoyenLeLobeSEleve) {
  const auto resultat = Analyser(Boucle14175(TSol::Moyen));
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);
  EXPECT_GT(r.gainMaxDbi, 6);
  EXPECT_GT(90 - r.thetaMax, 10);
  EXPECT_LT(90 - r.thetaMax, 45);
  for (const TPointCoupe& p : r.coupeVerticale) {
    EXPECT_LE(std::abs(p.angle), 90);
  }
  EXPECT_TRUE(r.ouvertureV);
  EXPECT_TRUE(r.ajustage);
}

// The loop to cut, as the matching takes it from the analysed loop's sweep, against nec2c's own
// sweep of that loop: in free space, and the 40 m loop on a 12 m mast whose trim keeps its heights
// and widens it (no longer a scaled copy).
TEST_F(AnalyseReelle, LaBoucleCoupeeSuitSonPropreBalayage) {
  TModeleBoucle mat{7.1, 312.3954 / 7.1, 2, TPolarisation::Horizontale, TSol::Moyen, 2.5};
  mat.forme = {Forme::TSommet::Haut, 60, 12.0, Forme::TAlimentation::QuartOnde};
  for (const auto& [nom, modele] :
       {std::pair{"espace_libre", Boucle14175()}, std::pair{"mat_12m_quart", mat}}) {
    const auto formules = Analyser(modele);
    ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(formules)) << nom;
    const TResultatAnalyse& r = std::get<TResultatAnalyse>(formules);
    ASSERT_TRUE(r.ajustage) << nom;
    TModeleBoucle coupe = modele;
    coupe.perimetreM = r.ajustage->perimetreM;
    const auto propre = Analyser(coupe);
    ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(propre)) << nom;
    const TResultatAnalyse& r2 = std::get<TResultatAnalyse>(propre);
    const std::vector<Ligne::TPointZ> estime = BalayageBoucleCoupee(r);
    ASSERT_EQ(estime.size(), r2.balayage.size());
    double pire = 0;
    for (size_t i = 0; i < estime.size(); ++i) {
      // Over F ± 2 %, where a match's 2:1 band lies.
      if (std::abs(estime[i].frequenceMHz / modele.frequenceMHz - 1) <= 0.02) {
        pire =
            std::max(pire, std::abs(estime[i].z - r2.balayage[i].z) / std::abs(r2.balayage[i].z));
      }
    }
    // Measured: 0.12 % in both.
    EXPECT_LT(pire, 0.005) << nom;
    EXPECT_LT(std::abs(r.ajustage->z - r2.auCentre.z) / std::abs(r2.auCentre.z), 1e-3) << nom;
  }
}

// The great circle through the maximum, from nec2c run here: the maximum's side at +θ, the
// opposite one at −θ.
std::vector<TPointCoupe> GrandCercle(const TResultatAnalyse& r) {
  std::vector<TPointCoupe> cercle;
  for (const TPointDiagramme& p : CoupeFine(r.modele, r.segmentsParCote, r.phiMax)) {
    cercle.push_back({p.theta, p.gainDbi});
  }
  for (const TPointDiagramme& p : CoupeFine(r.modele, r.segmentsParCote, r.phiMax + 180)) {
    if (p.theta > 0 && p.theta < 180) {
      cercle.push_back({-p.theta, p.gainDbi});
    }
  }
  std::sort(cercle.begin(), cercle.end(), [](auto& a, auto& b) { return a.angle < b.angle; });
  return cercle;
}

class CoupeVerticale : public AnalyseReelle, public testing::WithParamInterface<CasReel> {};

// The vertical cut and its beamwidth against the great circle's own, both sides of it: over a
// ground the cut ends at the horizon on each side (at most 180°), and where the gain does not fall
// by 3 dB before the horizon there is no beamwidth.
TEST_P(CoupeVerticale, EstLeGrandCercleDeNec2c) {
  const auto resultat = Analyser(GetParam().modele);
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);
  const std::vector<TPointCoupe> cercle = GrandCercle(r);
  ASSERT_FALSE(cercle.empty());
  const auto gain = [&](double angle) {
    const auto apres = std::lower_bound(cercle.begin(), cercle.end(), angle,
                                        [](const TPointCoupe& p, double a) { return p.angle < a; });
    if (apres == cercle.begin() || apres == cercle.end()) {
      return apres == cercle.end() ? cercle.back().gainDbi : apres->gainDbi;
    }
    const auto avant = apres - 1;
    return avant->gainDbi + (apres->gainDbi - avant->gainDbi) * (angle - avant->angle) /
                                (apres->angle - avant->angle);
  };
  EXPECT_GE(r.coupeVerticale.front().angle, -90);
  EXPECT_LE(r.coupeVerticale.back().angle, 90);
  for (const TPointCoupe& p : r.coupeVerticale) {
    if (p.gainDbi > r.gainMaxDbi - 20) {
      EXPECT_NEAR(p.gainDbi, gain(p.angle), 0.1) << "à " << p.angle << "°";
    }
  }
  const auto attendue = Ouverture(cercle, r.thetaMax, false);
  ASSERT_EQ(r.ouvertureV.has_value(), attendue.has_value())
      << (attendue ? *attendue : *r.ouvertureV);
  if (attendue) {
    EXPECT_NEAR(*r.ouvertureV, *attendue, 1);
    EXPECT_LE(*r.ouvertureV, 180);
  }
}

const CasReel COUPES_VERTICALES[] = {
    {"f3650_verticale_sol_moyen_2m",
     {3.65, 312.3954 / 3.65, 2, TPolarisation::Verticale, TSol::Moyen, 2}},
    {"f3650_horizontale_sol_moyen_10m",
     {3.65, 312.3954 / 3.65, 2, TPolarisation::Horizontale, TSol::Moyen, 10}},
    // Vertical polarisation over a perfect ground radiates most along it: no −3 dB on that side.
    {"f3650_verticale_sol_parfait_5m",
     {3.65, 312.3954 / 3.65, 2, TPolarisation::Verticale, TSol::Parfait, 5}},
    // Along a perfect ground on one side, a −3 dB point on the other: still no beamwidth.
    {"f14175_verticale_sol_parfait_10m",
     {14.175, 312.3954 / 14.175, 2, TPolarisation::Verticale, TSol::Parfait, 10}},
};

INSTANTIATE_TEST_SUITE_P(AnalyseReelle, CoupeVerticale, testing::ValuesIn(COUPES_VERTICALES),
                         [](const auto& info) { return std::string(info.param.nom); });

// Vertical polarisation half a metre over a perfect ground: at the maximum's elevation the gain
// stays within 3 dB over more than half a turn of azimuth; the cut goes round through 0°.
TEST_F(AnalyseReelle, LaCoupeHorizontaleFaitLeTour) {
  const auto resultat =
      Analyser({14.175, 312.3954 / 14.175, 2, TPolarisation::Verticale, TSol::Parfait, 0.5});
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const TResultatAnalyse& r = std::get<TResultatAnalyse>(resultat);
  std::vector<TPointCoupe> coupe;
  for (const TPointDiagramme& p :
       DiagrammeNec2c(r.modele, r.segmentsParCote, {r.thetaMax, 1, 0, 0, 360, 1})) {
    coupe.push_back({p.phi, p.gainDbi});
  }
  const auto attendue = Ouverture(coupe, r.phiMax, true);
  ASSERT_TRUE(attendue);
  ASSERT_TRUE(r.ouvertureH);
  EXPECT_GT(*r.ouvertureH, 180);
  EXPECT_NEAR(*r.ouvertureH, *attendue, 1);
}

// The impedance at the feed at F, from nec2c run here on the deck of the analysis.
std::complex<double> ZNec(const TModeleBoucle& modele) {
  const TCalculNec calcul{{modele.frequenceMHz, 0, 1}, {}};
  const TSortieNec s = Nec2c(EcrireDeck(modele, std::get<int>(Segmenter(modele)), {&calcul, 1}));
  return s.impedances.empty() ? std::complex<double>(NAN, NAN) : s.impedances.front().z;
}

TModeleBoucle Forme40m(Forme::TForme forme, TSol sol = TSol::Moyen) {
  TModeleBoucle modele{7.1, 312.3954 / 7.1, 2, TPolarisation::Horizontale, sol, 4.6};
  modele.forme = forme;
  return modele;
}

// In free space the equilateral loop is the same from each corner: fed at a corner of the
// horizontal side it is the loop fed at the apex turned a third of a turn, and fed at the middle
// of a side the loop fed at the middle of the horizontal side.
TEST_F(AnalyseReelle, LesAlimentationsSymetriquesDonnentLaMemeImpedance) {
  using Forme::TAlimentation;
  const auto z = [](TAlimentation a) {
    return ZNec(Forme40m({Forme::TSommet::Haut, 60, std::nullopt, a}, TSol::Libre));
  };
  const auto coin = z(TAlimentation::CoinHorizontal), sommet = z(TAlimentation::Sommet);
  const auto base = z(TAlimentation::MilieuHorizontal), cote = z(TAlimentation::MilieuOblique);
  EXPECT_LT(std::abs(coin - sommet), 0.001 * std::abs(coin)) << coin << " " << sommet;
  EXPECT_LT(std::abs(base - cote), 0.001 * std::abs(base)) << base << " " << cote;
  // A corner is not the middle of a side.
  EXPECT_GT(std::abs(coin - base), 0.01 * std::abs(base));
}

// Flattened by a low mast, the loop fed a quarter wave down from the apex shows about half the R
// of the equilateral one fed there: published models of the right-angle delta give 68 Ω.
TEST_F(AnalyseReelle, LeDeltaAAngleDroitAUneResistancePlusBasse) {
  using Forme::TAlimentation;
  const auto droit =
      ZNec(Forme40m({Forme::TSommet::Haut, 90, std::nullopt, TAlimentation::QuartOnde}));
  const auto equilateral =
      ZNec(Forme40m({Forme::TSommet::Haut, 60, std::nullopt, TAlimentation::QuartOnde}));
  EXPECT_LT(droit.real(), 0.6 * equilateral.real()) << droit << " " << equilateral;
}

struct CasImpedance {
  const char* nom;
  TModeleBoucle modele;
  std::complex<double> z;  // nec2c at F, on the deck as the analysis cuts it
};

TModeleBoucle AvecForme(TModeleBoucle modele, Forme::TForme forme) {
  modele.forme = forme;
  return modele;
}

const CasImpedance IMPEDANCES[] = {
    // docs/NEC.md's right-angle 40 m delta.
    {"angle_droit_quart_40m_sol_moyen",
     Forme40m({Forme::TSommet::Haut, 90, std::nullopt, Forme::TAlimentation::QuartOnde}),
     {64.925, -66.666}},
    // The quarter-wave point 0.63 of a segment from the corner: the source's segments run on to it.
    {"angle_110_quart_20m_espace_libre",
     AvecForme({14.175, 312.3954 / 14.175, 2},
               {Forme::TSommet::Haut, 110, std::nullopt, Forme::TAlimentation::QuartOnde}),
     {24.328, -83.287}},
};

class ImpedanceAF : public AnalyseReelle, public testing::WithParamInterface<CasImpedance> {};

// The impedance the panel shows for a loop fed off a side's middle, to a tenth of a percent: a
// segment more or less on the side moves it by 0.3 %.
TEST_P(ImpedanceAF, EstCelleDuModeleDecoupeCommeLAnalyseLeDecoupe) {
  const CasImpedance& c = GetParam();
  const std::complex<double> z = ZNec(c.modele);
  EXPECT_LT(std::abs(z - c.z), 0.001 * std::abs(c.z)) << z;
}

INSTANTIATE_TEST_SUITE_P(AnalyseReelle, ImpedanceAF, testing::ValuesIn(IMPEDANCES),
                         [](const auto& info) { return std::string(info.param.nom); });

// The other bands of a 40 m loop, as the analysis runs them after it: at 6 m, the farthest from F,
// within a quarter of the same loop cut three times finer (19 % at most). Cut for 40 m alone, 6 m
// lands 57 to 136 % off.
TEST_F(AnalyseReelle, LesAutresBandesSontCellesDUneBoucleDecoupeePourLaPlusHaute) {
  const TModeleBoucle boucle{7.1, 44.5, 2};
  const std::vector<Noyau::TBandeIaru> bandes = Noyau::BandesDepuis(7.1, FREQUENCE_BANDES_MAX_MHZ);
  TLanceurNec2c lanceur;
  TAnalyseBandes analyse(lanceur);
  QSignalSpy terminee(&analyse, &TAnalyseBandes::Terminee);
  QSignalSpy echouee(&analyse, &TAnalyseBandes::Echouee);
  analyse.Lancer(boucle, bandes);
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 60000));
  ASSERT_EQ(terminee.count(), 1);
  const TImpedancesBande six = terminee.at(0).at(0).value<TImpedancesBandes>().bandes.back();
  ASSERT_EQ(six.bande, u"6 m"_s);

  // Segments of λ/60 at the band's top, odd.
  const double segment = 299.792458 / bandes.back().hautMHz / 60;
  const int fin = int(std::ceil(CoteM(boucle) / segment)) | 1;
  std::vector<TCalculNec> calculs;
  for (const TPointImpedance& p : six.points) {
    calculs.push_back({{p.frequenceMHz, 0, 1}, {}});
  }
  const TSortieNec reference = Nec2c(EcrireDeck(boucle, fin, calculs));
  ASSERT_EQ(reference.impedances.size(), six.points.size());
  for (size_t i = 0; i < six.points.size(); ++i) {
    const std::complex<double> attendue = reference.impedances[i].z;
    EXPECT_LT(std::abs(six.points[i].z - attendue), 0.25 * std::abs(attendue))
        << six.points[i].frequenceMHz << " MHz : " << six.points[i].z << ", " << attendue;
  }
}

// Hung by its two heights the trimmed loop keeps the mast: at 22.9 m it would hang at 19.6°, past
// what the model answers for, and is refused with the heights that fit it; at 22.8 m it hangs
// within, and the shape it is cut to is one the other bands accept.
TEST_F(AnalyseReelle, UneBoucleAjusteeHorsDesAnglesEstRefuseeAvecSesHauteurs) {
  using Forme::TAlimentation;
  const auto mat = [](double hauteurHaute) {
    return Forme40m({Forme::TSommet::Bas, 60, hauteurHaute, TAlimentation::QuartOnde});
  };
  const auto refus = Analyser(mat(22.9));
  ASSERT_TRUE(std::holds_alternative<TErreurNec>(refus));
  const TErreurNec& e = std::get<TErreurNec>(refus);
  EXPECT_EQ(e.type, TErreurNec::HorsLimites);
  EXPECT_TRUE(e.message.startsWith(u"Pour résonner à 7.100 MHz, la boucle se coupe à 43.5"_s))
      << e.message.toStdString();
  EXPECT_TRUE(
      e.message.endsWith(u"point le plus haut entre 6.6 et 22.8 m (angle au sommet de 160 "
                         u"à 20°) : changez la hauteur haute (22.9 m)."_s))
      << e.message.toStdString();

  const TModeleBoucle dedans = mat(22.8);
  const auto resultat = Analyser(dedans);
  ASSERT_TRUE(std::holds_alternative<TResultatAnalyse>(resultat))
      << std::get<TErreurNec>(resultat).message.toStdString();
  const auto& ajustage = std::get<TResultatAnalyse>(resultat).ajustage;
  ASSERT_TRUE(ajustage);
  TModeleBoucle ajustee = dedans;
  ajustee.perimetreM = ajustage->perimetreM;
  EXPECT_TRUE(std::holds_alternative<int>(Segmenter(ajustee)));
  EXPECT_GE(TriangleModele(ajustee, ajustee.perimetreM).angleSommetDeg, Forme::ANGLE_SOMMET_MIN);
}

TEST_F(AnalyseReelle, UnFilTropEpaisEstRefuseSansLancerNec) {
  const auto resultat = Analyser({5000, 312.3954 / 5000, 25});
  ASSERT_TRUE(std::holds_alternative<TErreurNec>(resultat));
  EXPECT_EQ(std::get<TErreurNec>(resultat).type, TErreurNec::HorsLimites);
}

TEST_F(AnalyseReelle, UnDelaiDepasseArreteTout) {
  const auto resultat = Analyser(Boucle14175(TSol::Moyen), 1);
  ASSERT_TRUE(std::holds_alternative<TErreurNec>(resultat));
  EXPECT_EQ(std::get<TErreurNec>(resultat).type, TErreurNec::DelaiDepasse);
}

// Only the last analysis asked for answers; a cancelled one never does.
TEST_F(AnalyseReelle, SeulLeDernierCalculRepond) {
  TLanceurNec2c lanceur;
  TAnalyseNec analyse(lanceur);
  QSignalSpy terminee(&analyse, &TAnalyseNec::Terminee);
  QSignalSpy echouee(&analyse, &TAnalyseNec::Echouee);
  analyse.Lancer(Boucle14175());
  QTest::qWait(5);
  TModeleBoucle septMHz{7.1, 312.3954 / 7.1, 2};
  analyse.Lancer(septMHz);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !terminee.isEmpty(); }, 30000));
  QTest::qWait(200);
  ASSERT_EQ(terminee.count(), 1);
  EXPECT_EQ(echouee.count(), 0);
  EXPECT_DOUBLE_EQ(terminee.at(0).at(0).value<TResultatAnalyse>().modele.frequenceMHz, 7.1);

  analyse.Lancer(Boucle14175());
  analyse.Annuler();
  QTest::qWait(500);
  EXPECT_EQ(terminee.count(), 1);
  EXPECT_FALSE(analyse.EnCours());
}

// Two refusals in a row: only the second is told.
TEST(AnalyseSansNec, SeulLeDernierRefusRepond) {
  TLanceurNec2c lanceur;
  TAnalyseNec analyse(lanceur);
  QSignalSpy echouee(&analyse, &TAnalyseNec::Echouee);
  analyse.Lancer({5000, 312.3954 / 5000, 25});
  analyse.Lancer({435, 312.3954 / 435, 25});
  QTest::qWait(50);
  ASSERT_EQ(echouee.count(), 1);
  EXPECT_TRUE(echouee.at(0).at(0).value<TErreurNec>().message.contains(u"à 435.000 MHz"_s));
}

TEST(AnalyseSansNec, UnSolveurAbsentLeDitEtRienDAutre) {
  const QByteArray chemin = qgetenv("PATH");
  qputenv("PATH", "/chemin/sans/nec2c");
  TLanceurNec2c lanceur;
  TAnalyseNec analyse(lanceur);
  QSignalSpy echouee(&analyse, &TAnalyseNec::Echouee);
  QSignalSpy terminee(&analyse, &TAnalyseNec::Terminee);
  analyse.Lancer(Boucle14175());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !echouee.isEmpty(); }, 5000));
  qputenv("PATH", chemin);
  QTest::qWait(50);
  ASSERT_EQ(echouee.count(), 1);
  EXPECT_EQ(terminee.count(), 0);
  const TErreurNec erreur = echouee.at(0).at(0).value<TErreurNec>();
  EXPECT_EQ(erreur.type, TErreurNec::Absent);
  EXPECT_EQ(erreur.message, MessageNecAbsent());
  EXPECT_TRUE(erreur.message.contains(u"apt install nec2c"_s));
}

}  // namespace
