// The site search through the real nec2c.

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "nec/Nec2cDirect.h"

#include "calc/Constantes.h"
#include "calc/Formules.h"
#include "conception/Lignes.h"
#include "etude/Diagramme.h"
#include "implantation/FaisceauxNec.h"
#include "implantation/ImplantationNec.h"
#include "implantation/TexteImplantation.h"
#include "ligne/Catalogue.h"
#include "ligne/Descente.h"
#include "nec/DeckNec.h"

using namespace Qt::StringLiterals;
using namespace Implantation;

namespace {

class ImplantationReelle : public testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
      GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
    }
    demande.modele = {7.1, Noyau::EtatCalcule(7.1, 0.66, 2, 0).FPerimetre, 2,
                      Nec::TPolarisation::Horizontale, Nec::TSol::Moyen};
    demande.site = {14, 2.5, 22};
    demande.sommets = {Forme::TSommet::Haut};
    demande.alimentations = {Forme::TAlimentation::CoinHorizontal};
  }

  Forme::TPlageSite Plage() const {
    return std::get<Forme::TPlageSite>(PlageDemande(demande, u'.'));
  }

  TDemandeImplantation demande;
  Nec::TLanceurNec2c lanceur;
};

// What the search shows of its best loop is what nec2c gives for that loop as it is cut: the gain
// toward the goal and no direction of the pattern above the maximum.
TEST_F(ImplantationReelle, LesGainsSontCeuxDeLaBoucleCoupee) {
  TImplantationNec recherche(lanceur);
  QSignalSpy terminee(&recherche, &TImplantationNec::Terminee);
  QSignalSpy echouee(&recherche, &TImplantationNec::Echouee);
  recherche.Lancer(demande, Plage());
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 120000));
  ASSERT_EQ(terminee.count(), 1);
  const auto conception = terminee.at(0).at(0).value<Conception::TConception>();
  ASSERT_EQ(conception.candidats.size(), 1u);
  const Conception::TCandidat& candidat = conception.candidats.front();
  const Etude::TEtudeCandidat& etude = EtudeDuCandidat(candidat);

  // The segments are those of the formulas' length, as the trim cuts every length it tries.
  const Nec::TModeleBoucle coupee = ModeleCandidat(demande.modele, candidat);
  const int segments = std::get<int>(Nec::Segmenter(ModeleBoucle(demande.modele, candidat.boucle)));
  const Nec::TGrilleDiagramme visee{90 - 15.0, 1, 0, 90, 1, 0};
  const Nec::TGrilleDiagramme grille = Etude::GrilleGrossiere(coupee);
  const std::vector<Nec::TCalculNec> calculs = {{{7.1, 0, 1}, {visee, grille}}};
  const Nec::TSortieNec sortie = Nec2c(Nec::EcrireDeck(coupee, segments, calculs));
  ASSERT_EQ(sortie.impedances.size(), 1u);
  ASSERT_GT(sortie.diagramme.size(), 1u);
  EXPECT_EQ(sortie.impedances.front().z, etude.z);
  EXPECT_EQ(sortie.diagramme.front().gainDbi, etude.gainViseeDbi);
  double maximum = Nec::GAIN_NUL_DBI;
  for (const Nec::TPointDiagramme& p : sortie.diagramme) {
    maximum = std::max(maximum, p.gainDbi);
  }
  EXPECT_LE(maximum, etude.gainMaxDbi);
  EXPECT_GE(etude.gainMaxDbi, etude.gainViseeDbi);
  EXPECT_NEAR(std::abs(etude.z.imag()), 0, 0.01 * etude.z.real());
  ASSERT_FALSE(etude.coupeTravers.empty());
  EXPECT_EQ(etude.coupeTravers.front().angle, 0);
  EXPECT_EQ(etude.coupeTravers.back().angle, 90);
  // The corner-fed loop's maximum is broadside: its elevation is the cut's best, above the horizon.
  const auto auMieux = std::ranges::max_element(etude.coupeTravers, {}, &Nec::TPointCoupe::gainDbi);
  EXPECT_NEAR(etude.angleDepartDeg, auMieux->angle, 1);
}

// A row of the search is its analysis's figures, each where it belongs, and what reaches the
// transmitter through the match and the feeder.
TEST_F(ImplantationReelle, LaLigneDUnCandidatEstSonAnalyse) {
  const Forme::TPlageSite plage = Plage();
  const Conception::TBoucle boucle =
      Conception::BouclePour(plage, Forme::TSommet::Haut, Forme::TAlimentation::CoinHorizontal,
                             Conception::PositionSur(plage, {Conception::TSens::Mat}, 0.5));
  Etude::TAnalyseNec analyse(lanceur);
  QSignalSpy terminee(&analyse, &Etude::TAnalyseNec::Terminee);
  analyse.Lancer(ModeleBoucle(demande.modele, boucle), Etude::TVisee{15});
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() > 0; }, 60000));
  const auto r = terminee.at(0).at(0).value<Etude::TResultatAnalyse>();
  Etude::TChoixAdaptation choix;
  choix.descente = Ligne::TDescente{*Ligne::TrouverLigne(u"RG-213"_s), 30};
  const Etude::TEtudeCandidat e = Etude::EtudeCandidat(r, choix);
  // The corner-fed loop radiates vertically: the two components tell each other apart.
  ASSERT_GT(r.gainVerticalDbi, r.gainHorizontalDbi + 10);
  EXPECT_EQ(e.gainVerticalDbi, r.gainVerticalDbi);
  EXPECT_EQ(e.gainHorizontalDbi, r.gainHorizontalDbi);
  EXPECT_EQ(e.gainMaxDbi, r.gainMaxDbi);
  EXPECT_EQ(e.gainViseeDbi, r.gainViseeDbi);
  EXPECT_EQ(e.angleDepartDeg, 90 - r.thetaMax);
  EXPECT_EQ(e.perimetreM, r.ajustage->perimetreM);
  ASSERT_TRUE(e.tosPoste);
  EXPECT_EQ(*e.tosPoste, Ligne::BilanPoste(e.z, e.adaptation, choix.descente, 7.1).tosPoste);
}

// A loop of the search is weighed once, by the length it is cut to and nec2c's gain toward the
// goal for the loop cut there, not for a length tried on the way.
TEST_F(ImplantationReelle, UneBoucleEstPeseeCoupee) {
  const Forme::TPlageSite plage = Plage();
  const Conception::TBoucle boucle =
      Conception::BouclePour(plage, Forme::TSommet::Haut, Forme::TAlimentation::CoinHorizontal,
                             Conception::PositionSur(plage, {Conception::TSens::Mat}, 0.5));
  const Nec::TModeleBoucle modele = ModeleBoucle(demande.modele, boucle);
  Etude::TAnalyseVisee visee(lanceur);
  QSignalSpy terminee(&visee, &Etude::TAnalyseVisee::Terminee);
  QSignalSpy echouee(&visee, &Etude::TAnalyseVisee::Echouee);
  visee.Lancer(modele, Etude::TVisee{15});
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 60000));
  QTest::qWait(0);
  ASSERT_EQ(terminee.count(), 1);
  EXPECT_EQ(echouee.count(), 0);
  const auto ajustage = terminee.at(0).at(0).value<Etude::TAjustageVise>();
  EXPECT_GT(std::abs(ajustage.perimetreM - modele.perimetreM), 0.1);

  Nec::TModeleBoucle coupee = modele;
  coupee.perimetreM = ajustage.perimetreM;
  const std::vector<Nec::TCalculNec> calculs = {{{7.1, 0, 1}, {Etude::GrilleVisee({15})}}};
  const Nec::TSortieNec sortie =
      Nec2c(Nec::EcrireDeck(coupee, std::get<int>(Nec::Segmenter(modele)), calculs));
  ASSERT_EQ(sortie.impedances.size(), 1u);
  ASSERT_EQ(sortie.diagramme.size(), 1u);
  EXPECT_EQ(sortie.impedances.front().z, ajustage.z);
  EXPECT_EQ(sortie.diagramme.front().gainDbi, ajustage.gainViseeDbi);
}

// A beam is weighed by its front-to-back as nec2c gives it for the beam cut to resonance: the
// goal's direction less straight behind, the closed reflector sending it forward.
TEST_F(ImplantationReelle, UnFaisceauEstPeseParSonAvantArriere) {
  const Forme::TPlageSite plage = Plage();
  const Conception::TBoucle boucle =
      Conception::BouclePour(plage, Forme::TSommet::Haut, Forme::TAlimentation::CoinHorizontal,
                             Conception::PositionSur(plage, {Conception::TSens::Mat}, 0.5));
  Nec::TModeleBoucle modele = ModeleBoucle(demande.modele, boucle);
  modele.reflecteur =
      Nec::TReflecteur{0.15 * Noyau::C_LUMIERE / 7.1, 1.05 * modele.perimetreM, std::nullopt, 15};
  Etude::TAnalyseVisee visee(lanceur);
  QSignalSpy terminee(&visee, &Etude::TAnalyseVisee::Terminee);
  QSignalSpy echouee(&visee, &Etude::TAnalyseVisee::Echouee);
  visee.Lancer(modele, Etude::TVisee{15});
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 120000));
  QTest::qWait(0);
  ASSERT_EQ(terminee.count(), 1);
  const auto ajustage = terminee.at(0).at(0).value<Etude::TAjustageVise>();
  ASSERT_TRUE(ajustage.avantArriereDb);

  Nec::TModeleBoucle coupee = modele;
  coupee.perimetreM = ajustage.perimetreM;
  Nec::TGrilleDiagramme avantArriere = Etude::GrilleVisee({15});
  avantArriere.nombrePhi = 2;
  avantArriere.pasPhi = 180;
  const std::vector<Nec::TCalculNec> calculs = {{{7.1, 0, 1}, {avantArriere}}};
  const Nec::TSortieNec sortie =
      Nec2c(Nec::EcrireDeck(coupee, std::get<int>(Nec::Segmenter(modele)), calculs));
  ASSERT_EQ(sortie.diagramme.size(), 2u);
  EXPECT_EQ(sortie.diagramme[0].phi, 90);
  EXPECT_EQ(*ajustage.avantArriereDb, sortie.diagramme[0].gainDbi - sortie.diagramme[1].gainDbi);
  EXPECT_GT(*ajustage.avantArriereDb, 3);
}

// The corner feed trims some 3 % longer than the formulas' wire, the base feed of a flat loop some
// 4 % shorter: where 20 m of width holds the best loop back, the loop proposed touches that width
// once trimmed, to the 2 mm its limits are read to: not short of it (19.67 m for « proche » when
// the trim was learnt on the mast's line whatever the goal, 19.91 m by the margin kept on the
// trim) nor past it.
TEST_F(ImplantationReelle, ContreLaLargeurUneFoisCoupee) {
  struct TCas {
    Conception::TBut but;
    Forme::TSommet sommet;
    Forme::TAlimentation alimentation;
  };
  for (const TCas& cas :
       {TCas{Conception::TBut::Dx, Forme::TSommet::Haut, Forme::TAlimentation::CoinHorizontal},
        TCas{Conception::TBut::Proche, Forme::TSommet::Bas,
             Forme::TAlimentation::MilieuHorizontal}}) {
    SCOPED_TRACE(cas.but == Conception::TBut::Dx ? "dx" : "proche");
    demande.site.largeurMaxM = 20;
    // With a tuner every loop here covers 40 m: the width, not the band, holds the best back.
    demande.choix.coupleur = true;
    demande.objectif.but = cas.but;
    demande.sommets = {cas.sommet};
    demande.alimentations = {cas.alimentation};
    TImplantationNec recherche(lanceur);
    QSignalSpy terminee(&recherche, &TImplantationNec::Terminee);
    recherche.Lancer(demande, Plage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() > 0; }, 120000));
    const auto conception = terminee.at(0).at(0).value<Conception::TConception>();
    ASSERT_EQ(conception.candidats.size(), 1u);
    const Conception::TCandidat& candidat = conception.candidats.front();
    const Forme::TTriangle coupee = TriangleCandidat(candidat);
    EXPECT_NEAR(coupee.coteHorizontalM, 20, 0.002);
    EXPECT_NE(std::ranges::find(candidat.limites, Forme::TLimite::Largeur), candidat.limites.end());
  }
}

// Cancelled, the search answers nothing and runs nothing more.
TEST_F(ImplantationReelle, AnnuleeElleNeRepondPlus) {
  TImplantationNec recherche(lanceur);
  QSignalSpy essai(&recherche, &TImplantationNec::Essai);
  QSignalSpy terminee(&recherche, &TImplantationNec::Terminee);
  QSignalSpy echouee(&recherche, &TImplantationNec::Echouee);
  recherche.Lancer(demande, Plage());
  EXPECT_TRUE(recherche.EnCours());
  ASSERT_GE(essai.count(), 1);
  recherche.Annuler();
  EXPECT_FALSE(recherche.EnCours());
  const int essais = int(essai.count());
  // Whatever nec2c still had under way is dropped: a second search, run to its end, is the only
  // one that answers.
  recherche.Lancer(demande, Plage());
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 120000));
  QTest::qWait(0);
  EXPECT_EQ(terminee.count(), 1);
  EXPECT_EQ(echouee.count(), 0);
  EXPECT_GT(essai.count(), essais);
}

// Behind a loop the site's width holds back, the closed reflector, longer than its loop, is held
// back too: every beam proposed hangs within the width, and the best reaches it.
TEST_F(ImplantationReelle, LeReflecteurVaJusquALaLargeur) {
  demande.site.largeurMaxM = 20;
  demande.choix.coupleur = true;
  demande.faisceaux = TDemandeFaisceaux{8};
  TImplantationNec recherche(lanceur);
  QSignalSpy boucles(&recherche, &TImplantationNec::Terminee);
  recherche.Lancer(demande, Plage());
  ASSERT_TRUE(QTest::qWaitFor([&] { return boucles.count() > 0; }, 120000));
  TFaisceauxNec faisceaux(lanceur);
  QSignalSpy terminee(&faisceaux, &TFaisceauxNec::Terminee);
  QSignalSpy echouee(&faisceaux, &TFaisceauxNec::Echouee);
  faisceaux.Lancer(demande, boucles.at(0).at(0).value<Conception::TConception>());
  ASSERT_TRUE(QTest::qWaitFor([&] { return terminee.count() + echouee.count() > 0; }, 240000));
  ASSERT_EQ(terminee.count(), 1);
  std::vector<double> largeurs;
  for (const Conception::TCandidat& c :
       terminee.at(0).at(0).value<Conception::TConception>().candidats) {
    if (const auto& reflecteur = EtudeDuCandidat(c).reflecteur) {
      largeurs.push_back(
          Conception::TriangleBoucle(c.boucle, reflecteur->perimetreM).coteHorizontalM);
    }
  }
  ASSERT_EQ(largeurs.size(), 1u);
  EXPECT_LE(largeurs[0], 20 + TOLERANCE_LARGEUR);
  EXPECT_GE(largeurs[0], 19.9);
}

}  // namespace
