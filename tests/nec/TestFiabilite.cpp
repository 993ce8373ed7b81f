// What a solver answer must be to flow on: a passive loop's. Rows are nec2c's own answers, for
// loops it solved and for the 80 m loop 2 m over average ground where Sommerfeld's solution fails.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "fenetre/LanceurFactice.h"

#include "etude/AnalyseBandes.h"
#include "nec/Fiabilite.h"
#include "nec/OrdonnanceurNec.h"

using namespace Qt::StringLiterals;
using namespace Nec;
using namespace Etude;

namespace {

struct CasFiabilite {
  const char* nom;
  std::vector<TPointImpedance> points;
  const char16_t*
      raison;  // what the sentence says, after « calcul NEC-2 non fiable ici : »; null: fine
};

const CasFiabilite CAS_FIABILITE[] = {
    // The 40 m loop in free space at six wavelengths, its sharpest resonance under 10 m: 50 kHz
    // steps.
    {"resonance_etroite_d_une_boucle",
     {{41.20, {160.34, -51.379}, 1e-3},
      {41.25, {162.75, -33.429}, 1e-3},
      {41.30, {165.49, -15.494}, 1e-3}},
     nullptr},
    // 10 m on the 80 m loop: wild but 3 % apart, nothing to say it is wrong.
    {"ecarts_larges",
     {{28.0, {21.5, -647.1}}, {28.85, {267.5, 194.7}}, {29.7, {1028.3, 672.1}}},
     nullptr},
    // The sweep, then F alone: a new sweep starts, no jump between them.
    {"second_balayage", {{7.4, {400, 900}}, {7.45, {420, 950}}, {7.1, {112, -55}}}, nullptr},
    {"resistance_negative",
     {{21.0, {-1196.9, -1282.4}, -2e-4}, {21.225, {200, 10}, 1e-3}},
     u"nec2c donne -1196.9 − j1282.4 Ω à 21.000 MHz"},
    {"resistance_nulle", {{7.1, {0, -50}, 0}}, u"nec2c donne 0.0 − j50.0 Ω à 7.100 MHz"},
    // No input power read: R alone says it.
    {"resistance_nulle_sans_puissance",
     {{7.1, {0, -50}}},
     u"nec2c donne 0.0 − j50.0 Ω à 7.100 MHz"},
    // A made-up rise from 10 to 100 Ω across 1 %: the jump is measured against the larger |Z|.
    {"montee_vers_la_resonance", {{14.0, {10, 0}}, {14.14, {100, 0}}}, nullptr},
    // R a hair above zero, the power the source puts in below: no loop.
    {"puissance_negative", {{7.1, {1e-9, 20}, -1e-6}}, u"nec2c donne 0.0 + j20.0 Ω à 7.100 MHz"},
    // 12 m on the 80 m loop: 41 → 106 Ω across 50 kHz.
    {"saut_sur_une_bande_etroite",
     {{24.89, {41.2, -111.5}, 1e-3}, {24.94, {105.9, -40.0}, 1e-3}, {24.99, {192, 30}, 1e-3}},
     u"nec2c passe de 41.2 − j111.5 Ω à 105.9 − j40.0 Ω entre 24.890 MHz et 24.940 MHz"},
};

class Fiabilite : public testing::TestWithParam<CasFiabilite> {};

TEST_P(Fiabilite, UneReponseQuAucuneBoucleNeDonneEstDite) {
  const std::optional<QString> raison = RaisonNonFiable(GetParam().points);
  if (!GetParam().raison) {
    EXPECT_EQ(raison, std::nullopt);
    return;
  }
  ASSERT_TRUE(raison);
  EXPECT_TRUE(raison->startsWith(u"calcul NEC-2 non fiable ici : "_s +
                                 QString::fromUtf16(GetParam().raison)))
      << raison->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fiabilite, Fiabilite, testing::ValuesIn(CAS_FIABILITE),
                         [](const auto& info) { return std::string(info.param.nom); });

TSortieNec Sortie(std::vector<TPointImpedance> points) {
  return {std::move(points), {}};
}

// Every step of the analysis takes only a passive loop's answer; a step that asks for them
// gets the reason instead, and the work goes on.
TEST(Fiabilite, LOrdonnanceurNeTransmetQuUneBoucle) {
  TLanceurFactice lanceur;
  TOrdonnanceurNec ordonnanceur(lanceur);
  QSignalSpy echoue(&ordonnanceur, &TOrdonnanceurNec::Echoue);
  int suites = 0;
  QString raison;
  ordonnanceur.DefinirParallelisme(2);
  ordonnanceur.Executer(u"a"_s, [&](const TSortieNec&) { ++suites; });
  ordonnanceur.Executer(
      u"b"_s, [&](const TSortieNec&) { ++suites; }, [&](const QString& r) { raison = r; });
  ordonnanceur.Executer(u"c"_s, [&](const TSortieNec&) { ++suites; });
  ASSERT_EQ(lanceur.demandes.size(), 2u);

  emit lanceur.Termine(lanceur.demandes[1].numero, Sortie({{7.1, {-3, 1}}}));
  EXPECT_TRUE(raison.startsWith(NON_FIABLE)) << raison.toStdString();
  EXPECT_TRUE(echoue.isEmpty());
  EXPECT_EQ(suites, 0);

  emit lanceur.Termine(lanceur.demandes[0].numero, Sortie({{7.1, {-3, 1}}}));
  ASSERT_EQ(echoue.size(), 1);
  const auto erreur = echoue.at(0).at(0).value<TErreurNec>();
  EXPECT_EQ(erreur.type, TErreurNec::NonFiable);
  EXPECT_EQ(erreur.resume, NON_FIABLE);
  EXPECT_EQ(suites, 0);
  EXPECT_FALSE(ordonnanceur.Occupe());
}

TModeleBoucle Boucle(double frequenceMHz) {
  TModeleBoucle modele;
  modele.frequenceMHz = frequenceMHz;
  modele.perimetreM = 306.27 * 1.02 / frequenceMHz;
  modele.diametreMm = 25;
  return modele;
}

// The first frequency a deck asks for.
double PremiereFrequence(const QString& deck) {
  const qsizetype fr = deck.indexOf(u"\nFR "_s);
  return deck.mid(fr + 1).section(u'\n', 0, 0).split(u' ').at(5).toDouble();
}

// A loop of 0.1 MHz is hundreds of wavelengths on every band: nothing is asked of the solver,
// and each band says why.
TEST(AutresBandes, AuDelaDeDixLongueursDOndeRienNEstCalcule) {
  TLanceurFactice lanceur;
  TAnalyseBandes bandes(lanceur);
  QSignalSpy terminee(&bandes, &TAnalyseBandes::Terminee);
  bandes.Lancer(Boucle(0.1), Noyau::BandesDepuis(0.1, FREQUENCE_BANDES_MAX_MHZ));
  ASSERT_TRUE(terminee.wait());
  EXPECT_TRUE(lanceur.demandes.empty());
  const auto r = terminee.at(0).at(0).value<TImpedancesBandes>();
  ASSERT_EQ(r.bandes.size(), 11u);
  EXPECT_EQ(r.bandes.front().bande, u"160 m"_s);
  // 3123.95 m at the centres of 160 m and 6 m.
  EXPECT_NEAR(*r.bandes.front().horsModele, 19.851, 0.001);
  EXPECT_NEAR(*r.bandes.back().horsModele, 531.44, 0.01);
  for (const TImpedancesBande& b : r.bandes) {
    EXPECT_TRUE(b.points.empty()) << b.bande.toStdString();
    EXPECT_TRUE(b.horsModele) << b.bande.toStdString();
  }
}

// A loop 10 wavelengths long within 10 m, at 28.85 MHz: the band goes by its centre, whatever its
// edges are.
struct CasTaille {
  const char* nom;
  double perimetreM;
  bool horsModele;
};

const CasTaille TAILLES[] = {
    {"plus_de_dix_au_centre", 104.5, true},    // 9.76 λ at 28 MHz, 10.06 at the centre
    {"moins_de_dix_au_centre", 103.5, false},  // 9.96 λ at the centre, 10.25 at 29.7 MHz
};

class TailleBande : public testing::TestWithParam<CasTaille> {};

TEST_P(TailleBande, UneBandeSeJugeASonCentre) {
  TLanceurFactice lanceur;
  TAnalyseBandes bandes(lanceur);
  TModeleBoucle boucle = Boucle(28.85);
  boucle.perimetreM = GetParam().perimetreM;
  bandes.Lancer(boucle, {*Noyau::BandeIaru(28.85)});
  EXPECT_EQ(lanceur.demandes.empty(), GetParam().horsModele);
}

INSTANTIATE_TEST_SUITE_P(AutresBandes, TailleBande, testing::ValuesIn(TAILLES),
                         [](const auto& info) { return std::string(info.param.nom); });

// The 80 m loop: 6 m is beyond the model, 15 m a failed solve; the other bands keep their
// figures, and a jacket's loads follow each band.
TEST(AutresBandes, UneBandeNonFiableOuHorsDuModeleLaisseLesAutres) {
  TLanceurFactice lanceur;
  TAnalyseBandes bandes(lanceur);
  QSignalSpy terminee(&bandes, &TAnalyseBandes::Terminee);
  QSignalSpy echouee(&bandes, &TAnalyseBandes::Echouee);
  TModeleBoucle boucle = Boucle(3.65);
  boucle.diametreMm = 2;
  boucle.fil.isolant = TIsolant::Pvc;
  bandes.Lancer(boucle, Noyau::BandesDepuis(3.65, FREQUENCE_BANDES_MAX_MHZ));
  std::vector<QString> charges;
  // By index: each answer lets the next run start.
  for (size_t i = 0; i < lanceur.demandes.size(); ++i) {
    const TLanceurFactice::TDemande d = lanceur.demandes[i];
    const double f = PremiereFrequence(d.deck);
    charges.push_back(d.deck.section(u"\nLD "_s, 1, 1).section(u'\n', 0, 0));
    const double r = f == 21 ? -900 : 150;
    emit lanceur.Termine(d.numero,
                         Sortie({{f, {r, 10}}, {f + 0.01, {r, 11}}, {f + 0.02, {r, 12}}}));
  }
  EXPECT_EQ(lanceur.demandes.size(), 9u);  // 80 m to 10 m
  ASSERT_EQ(terminee.size(), 1);
  EXPECT_TRUE(echouee.isEmpty());
  const auto r = terminee.at(0).at(0).value<TImpedancesBandes>();
  ASSERT_EQ(r.bandes.size(), 10u);
  for (const TImpedancesBande& b : r.bandes) {
    if (b.bande == u"15 m"_s) {
      EXPECT_TRUE(b.nonFiable.startsWith(NON_FIABLE + u" : nec2c donne -900.0"_s))
          << b.nonFiable.toStdString();
      EXPECT_TRUE(b.points.empty());
    } else if (b.bande == u"6 m"_s) {
      ASSERT_TRUE(b.horsModele);
      EXPECT_NEAR(*b.horsModele, 14.56, 0.01);  // 85.59 m at 51 MHz
    } else {
      EXPECT_EQ(b.nonFiable, QString()) << b.bande.toStdString();
      EXPECT_FALSE(b.horsModele) << b.bande.toStdString();
      EXPECT_EQ(b.points.size(), 3u) << b.bande.toStdString();
    }
  }
  // The skin of the copper under the jacket is not the same on 80 m and on 10 m.
  EXPECT_NE(charges.front(), charges.back());
}

}  // namespace
