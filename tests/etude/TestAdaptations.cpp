// The matching of the analysed loop and the other bands' runs, without the solver: a sweep made by
// hand, the stand-in for nec2c.

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "fenetre/LanceurFactice.h"

#include "calc/Presets.h"
#include "etude/Adaptations.h"
#include "etude/TexteAdaptation.h"
#include "mesure/ConseilMesure.h"
#include "mesure/ReleveAuPoste.h"

using namespace Qt::StringLiterals;
using namespace Nec;
using namespace Etude;
using namespace Mesure;

namespace {

constexpr double F = 14.175;
const QString RG_11 = Noyau::CableNoms[0].toString();

// A loop over F ± 5 % that resonates 1.75 % above F, where R is 127 Ω.
TResultatAnalyse Analyse() {
  TResultatAnalyse r;
  r.modele = {F, 312.3954 / F, 2};
  for (int i = 0; i <= 100; ++i) {
    const double ecart = 0.001 * i - 0.05;
    r.balayage.push_back({F * (1 + ecart), {120 + 400 * ecart, -35 + 2000 * ecart}, {}, 0, 0});
  }
  r.auCentre = r.balayage[50];
  return r;
}

const Ligne::TOptionAdaptation& Option(const TAdaptationAnalyse& a, const QString& code) {
  return a.options.at(OptionChoisie(a.options, code));
}

// The loop to cut, k times longer: at f what the analysed one has at k·f, met at F by the trim's
// own figure; past the sweep's top, the line of its last two points carried on.
TEST(Adaptations, LaBoucleCoupeeEstLeBalayageMisASonEchelle) {
  TResultatAnalyse r = Analyse();
  const std::vector<Ligne::TPointZ> sansAjustage = BalayageBoucleCoupee(r);  // the analysed loop
  ASSERT_EQ(sansAjustage.size(), r.balayage.size());
  for (size_t i = 0; i < sansAjustage.size(); ++i) {
    EXPECT_EQ(sansAjustage[i].z, r.balayage[i].z);
  }
  const double k = 1.02;
  const auto analysee = [](double f) {
    const double ecart = f / F - 1;
    return Ligne::Complexe(120 + 400 * ecart, -35 + 2000 * ecart);
  };
  const Ligne::Complexe zCoupee(126, 1.5);
  r.ajustage = TAjustage{r.modele.perimetreM * k, NAN, zCoupee, 1.2};
  const std::vector<Ligne::TPointZ> coupee = BalayageBoucleCoupee(r);
  ASSERT_EQ(coupee.size(), r.balayage.size());
  const Ligne::Complexe decalage = zCoupee - analysee(F * k);
  for (size_t i = 0; i < coupee.size(); ++i) {
    const double f = r.balayage[i].frequenceMHz;
    EXPECT_EQ(coupee[i].frequenceMHz, f);
    EXPECT_NEAR(std::abs(coupee[i].z - (analysee(f * k) + decalage)), 0, 1e-9) << f;
  }
  EXPECT_NEAR(std::abs(coupee[50].z - zCoupee), 0, 1e-9);

  // Matched for that loop: the table's SWR at F is the trimmed loop's through each option.
  const TAdaptationAnalyse a = Adapter(r, RG_11, 0.66, {}, std::nullopt);
  EXPECT_EQ(a.zF, zCoupee);
  EXPECT_EQ(a.perimetreM, r.ajustage->perimetreM);
  for (const Ligne::TOptionAdaptation& o : a.options) {
    EXPECT_NEAR(o.tosF, Ligne::BilanPoste(zCoupee, o, std::nullopt, F).tosAntenne, 1e-9)
        << o.code.toStdString();
  }
}

// Past either end of a curved sweep, the loop to cut follows the line of that end's last two
// points: a longer loop past the top, a shorter one past the bottom.
TEST(Adaptations, LaBoucleCoupeeSePoursuitParLesDeuxDerniersPointsDuBout) {
  TResultatAnalyse r = Analyse();
  for (TPointBalayage& p : r.balayage) {
    const double ecart = p.frequenceMHz / F - 1;
    p.z += Ligne::Complexe(3000 * ecart * ecart, 30000 * ecart * ecart);
  }
  const Ligne::Complexe zCoupee(126, 1.5);
  const struct {
    const char* nom;
    double k;
    size_t point, avant, bout, aF;  // aF: where F·k falls on the sweep
  } cas[] = {{"plus_longue", 1.02, 100, 99, 100, 70}, {"plus_courte", 0.97, 0, 1, 0, 20}};
  for (const auto& c : cas) {
    r.ajustage = TAjustage{r.modele.perimetreM * c.k, NAN, zCoupee, 1.2};
    const std::vector<Ligne::TPointZ> coupee = BalayageBoucleCoupee(r);
    const TPointBalayage& a = r.balayage[c.avant];
    const TPointBalayage& b = r.balayage[c.bout];
    const double f = r.balayage[c.point].frequenceMHz * c.k;
    const Ligne::Complexe surLaLigne =
        b.z + (f - b.frequenceMHz) / (b.frequenceMHz - a.frequenceMHz) * (b.z - a.z);
    EXPECT_NEAR(std::abs(coupee[c.point].z - (surLaLigne + zCoupee - r.balayage[c.aF].z)), 0, 1e-6)
        << c.nom;
  }
}

// The section is cut for the velocity typed in the main window, whatever its cable's datasheet.
TEST(Adaptations, LaSectionDuCalculateurSuitLaVelociteTapee) {
  const TAdaptationAnalyse a = Adapter(Analyse(), RG_11, 0.8, {}, std::nullopt);
  const Ligne::TOptionAdaptation& section = a.options.front();
  ASSERT_TRUE(section.calculateur);
  EXPECT_EQ(section.ligne->nom, u"RG-11"_s);
  EXPECT_EQ(section.ligne->velocite, 0.8);
  EXPECT_NEAR(section.longueursM[0], 4.230, 0.0005);
}

// Without lines named, the catalogue's of least loss at F: Ecoflex 10 at 50 Ω, which starts
// every series section, unless the feeder is a 50 Ω line of its own.
TEST(Adaptations, LesLignesDeMoindrePerteEtLaDescente) {
  const TAdaptationAnalyse sans = Adapter(Analyse(), RG_11, 0.66, {}, std::nullopt);
  const std::vector<Ligne::TLigne>& catalogue = Ligne::Catalogue();
  int series = 0;
  for (const Ligne::TOptionAdaptation& o : sans.options) {
    if (o.calculateur || !o.ligne) {
      continue;
    }
    for (const Ligne::TLigne& l : catalogue) {
      if (l.z0Ohm == o.ligne->z0Ohm) {
        EXPECT_GE(l.PerteDb100m(F), o.ligne->PerteDb100m(F))
            << o.nom.toStdString() << " : " << l.nom.toStdString();
      }
    }
    if (o.type == Ligne::TTypeAdaptation::Serie) {
      ++series;
      EXPECT_EQ(std::get<Ligne::TTroncon>(o.chaine[0]).ligne.nom, u"Ecoflex 10"_s);
    }
  }
  EXPECT_GT(series, 0);

  TChoixAdaptation choix;
  choix.descente = Ligne::TDescente{*Ligne::TrouverLigne(u"RG-213"_s), 30};
  const TAdaptationAnalyse avec = Adapter(Analyse(), RG_11, 0.66, choix, std::nullopt);
  for (const Ligne::TOptionAdaptation& o : avec.options) {
    if (o.type == Ligne::TTypeAdaptation::Serie) {
      EXPECT_EQ(std::get<Ligne::TTroncon>(o.chaine[0]).ligne.nom, u"RG-213"_s);
      EXPECT_TRUE(o.nom.startsWith(u"série RG-213 à la boucle + "_s)) << o.nom.toStdString();
    }
  }
}

// The builder's own line joins the catalogue's options; none of them goes.
TEST(Adaptations, UneLignePersonnelleSAjouteAuxLignesDuCatalogue) {
  TChoixAdaptation choix;
  const TAdaptationAnalyse catalogue = Adapter(Analyse(), RG_11, 0.66, choix, std::nullopt);
  choix.personnelle = TLignePersonnelle{75, 0.8, 2};
  const TAdaptationAnalyse avec = Adapter(Analyse(), RG_11, 0.66, choix, std::nullopt);
  QStringList codes;
  for (const Ligne::TOptionAdaptation& o : avec.options) {
    codes << o.code;
  }
  for (const Ligne::TOptionAdaptation& o : catalogue.options) {
    EXPECT_TRUE(codes.contains(o.code)) << o.code.toStdString();
  }
  EXPECT_TRUE(codes.contains(u"quart:personnelle"_s));
}

// The match picked and 60 m of RG-58: the SWR chart's two curves at F are the table's SWR of the
// match picked and the sentence's SWR at the transmitter; on 15 m the feeder loses more than
// 3 dB, which the bands' verdict tells.
TEST(Adaptations, LaDescenteEtLAdaptationChoisieFontLesCourbesEtLesBandes) {
  const TImpedancesBandes bandes{
      22.51, {{u"15 m"_s, {{21.0, {300, 100}}, {21.225, {320, 140}}, {21.45, {340, 180}}}}}};
  TChoixAdaptation choix;
  choix.choix = u"transformateur:4"_s;
  const TAdaptationAnalyse sans = Adapter(Analyse(), RG_11, 0.66, choix, bandes);
  choix.descente = Ligne::TDescente{*Ligne::TrouverLigne(u"RG-58"_s), 60};
  const TAdaptationAnalyse avec = Adapter(Analyse(), RG_11, 0.66, choix, bandes);

  ASSERT_EQ(avec.Choisie().code, u"transformateur:4"_s);
  ASSERT_EQ(avec.tosAdaptation.size(), 101u);
  EXPECT_NEAR(avec.tosAdaptation[50], avec.Choisie().tosF, 1e-12);
  EXPECT_NE(avec.Choisie().tosF, avec.options.front().tosF);
  ASSERT_EQ(avec.tosAuPoste.size(), 101u);
  EXPECT_NEAR(avec.tosAuPoste[50], avec.bilan.tosPoste, 1e-12);
  EXPECT_LT(avec.bilan.tosPoste, avec.bilan.tosAntenne - 0.1);

  EXPECT_EQ(avec.perimetreBandes, 22.51);
  ASSERT_EQ(avec.bandes.size(), 1u);
  ASSERT_EQ(sans.bandes.size(), 1u);
  ASSERT_TRUE(sans.bandes[0].bilan && avec.bandes[0].bilan);
  EXPECT_EQ(sans.bandes[0].bilan->verdict, Ligne::TVerdict::AvecCoupleur);
  EXPECT_EQ(avec.bandes[0].bilan->verdict, Ligne::TVerdict::Deconseille);
  for (const Ligne::TPointBande& p : avec.bandes[0].bilan->points) {
    EXPECT_GT(p.perteDb, 3) << p.frequenceMHz;
  }
}

// A sweep taken in the shack through the match picked and 30 m of RG-213, made from the feed
// point's sweep (tests/fixtures/mesures) by the line math as the builder cuts the match: carried
// back, it gives the resonance and R the cut is worked from, as the feed point's sweep does.
TEST(Adaptations, UnReleveAuPosteRevientATraversLAdaptationChoisie) {
  const auto lu = LireFichierReleve(QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv"), F);
  ASSERT_TRUE(std::holds_alternative<TReleve>(lu));
  const TReleve& auPoint = std::get<TReleve>(lu);
  const auto attendue = MesureDuReleve(auPoint, F, true, u"releve_rx.csv"_s);
  ASSERT_TRUE(std::holds_alternative<TMesure>(attendue));
  const Ligne::TLigne rg213 = *Ligne::TrouverLigne(u"RG-213"_s);
  for (const QString code : {u"serie:RG-62"_s, u"transformateur:2"_s, u"quart:RG-11"_s}) {
    SCOPED_TRACE(code.toStdString());
    TChoixAdaptation choix;
    choix.choix = code;
    choix.descente = Ligne::TDescente{rg213, 30};
    const TAdaptationAnalyse a = Adapter(Analyse(), RG_11, 0.66, choix, std::nullopt);
    const Ligne::TOptionAdaptation& o = a.Choisie();
    ASSERT_EQ(o.code, code);
    // From the loop: the 50 Ω line (the feeder's own) then the section, or the transformer.
    Ligne::TChaine coupee;
    if (o.type == Ligne::TTypeAdaptation::Transformateur) {
      coupee = {Ligne::TTransformateur{o.rapport}};
    } else if (o.type == Ligne::TTypeAdaptation::Serie) {
      coupee = {Ligne::TTroncon{rg213, o.longueursM[0]},
                Ligne::TTroncon{*o.ligne, o.longueursM[1]}};
    } else {
      coupee = {Ligne::TTroncon{*o.ligne, o.longueursM[0]}};
    }
    coupee.push_back(Ligne::TTroncon{rg213, 30});
    TReleve auPoste{{}, true};
    for (const TPointReleve& p : auPoint.points) {
      const auto z = Ligne::ZEntree(*p.z, coupee, p.frequenceMHz);
      auPoste.points.push_back({p.frequenceMHz, Ligne::TOS(z), z});
    }
    const auto ramene =
        ReleveAuPointAlimentation(auPoste, Ligne::ChaineJusquAuPoste(o, a.descente));
    ASSERT_TRUE(std::holds_alternative<TReleve>(ramene));
    const auto mesure = MesureDuReleve(std::get<TReleve>(ramene), F, true, u"releve_rx.csv"_s);
    ASSERT_TRUE(std::holds_alternative<TMesure>(mesure));
    const TMesure& m = std::get<TMesure>(mesure);
    const TMesure& e = std::get<TMesure>(attendue);
    EXPECT_EQ(m.grandeur, TMesure::TGrandeur::Resonance);
    EXPECT_NEAR(m.frequenceMHz, e.frequenceMHz, 1e-9);
    ASSERT_TRUE(m.resistanceOhm && e.resistanceOhm);
    EXPECT_NEAR(*m.resistanceOhm, *e.resistanceOhm, 1e-9);
  }
}

// Each band is run at its edges and centre, on the loop given, whose perimeter the texts print.
// A band beyond the model says its size in the user's decimals, in the tab, on the sheet and in the
// text alike.
TEST(Adaptations, UneBandeHorsDuModeleDitSaTaille) {
  const TBandeAdaptee bande{u"6 m"_s, std::nullopt, 14.5617, {}};
  EXPECT_EQ(SansBilan(bande, u','), u"hors du modèle (14,6 λ)"_s);
  EXPECT_EQ(RaisonSansBilan(bande, u','),
            u"La boucle y fait 14,6 longueurs d'onde : au-delà de 10, son modèle NEC-2 "
            u"demanderait trop de segments pour répondre vite."_s);
}

struct CasRefusBande {
  const char* nom;
  double f, bas, haut;
  const char16_t* refus;  // a part of the sentence; empty where the band is taken
};

// A band typed to the kilohertz at F ± 15 % exactly is taken, whatever F's rounding; a kilohertz
// past either edge is not.
const CasRefusBande REFUS_BANDE[] = {
    {"au_bord_a_1_9_mhz", 1.9, 1.615, 2.185, u""},
    {"au_bord_a_10_12_mhz", 10.12, 8.602, 11.638, u""},
    {"au_bord_a_50_1_mhz", 50.1, 42.585, 57.615, u""},
    {"f_au_bord_bas", 7.1, 7.1, 7.2, u""},
    {"un_khz_sous_le_bas", 10.12, 8.601, 11.638, u"doit tenir dans F ± 15 %"},
    {"un_khz_sur_le_haut", 7.1, 7.0, 8.166, u"doit tenir dans F ± 15 %"},
    {"a_l_envers", 7.1, 7.2, 7.0, u"du bas vers le haut"},
    {"sans_largeur", 7.1, 7.1, 7.1, u"du bas vers le haut"},
    {"pas_un_nombre", 7.1, NAN, 7.2, u"du bas vers le haut"},
    {"sans_f", 7.1, 7.0, 7.05, u"doit contenir la fréquence"},
};

class RefusDeBande : public testing::TestWithParam<CasRefusBande> {};

TEST_P(RefusDeBande, LaBandeTientFEtLeBalayageLarge) {
  const CasRefusBande& c = GetParam();
  const auto refus = RefusBande({c.bas, c.haut}, c.f, u'.');
  const QString attendu = QString::fromUtf16(c.refus);
  if (attendu.isEmpty()) {
    EXPECT_EQ(refus, std::nullopt);
  } else {
    ASSERT_TRUE(refus);
    EXPECT_TRUE(refus->contains(attendu)) << refus->toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Adaptations, RefusDeBande, testing::ValuesIn(REFUS_BANDE),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(AnalyseBandes, LesBordsEtLeCentreDeChaqueBandeSurLaBoucleDonnee) {
  TLanceurFactice nec;
  TAnalyseBandes analyse(nec);
  QSignalSpy terminee(&analyse, &TAnalyseBandes::Terminee);
  const std::vector<Noyau::TBandeIaru> bandes = Noyau::BandesDepuis(F, FREQUENCE_BANDES_MAX_MHZ);
  analyse.Lancer({F, 22.51, 2}, bandes);
  nec.RepondreTout();
  ASSERT_EQ(terminee.count(), 1);
  const TImpedancesBandes resultat = terminee.at(0).at(0).value<TImpedancesBandes>();
  EXPECT_EQ(resultat.perimetreM, 22.51);
  for (const TLanceurFactice::TDemande& d : nec.demandes) {
    EXPECT_TRUE(d.deck.contains(u"perimetre 22.51 m"_s)) << d.deck.toStdString();
  }
  ASSERT_EQ(resultat.bandes.size(), bandes.size());
  for (size_t i = 0; i < bandes.size(); ++i) {
    const TImpedancesBande& b = resultat.bandes[i];
    EXPECT_EQ(b.bande, bandes[i].nom.toString());
    ASSERT_EQ(b.points.size(), 3u) << b.bande.toStdString();
    const double attendues[] = {bandes[i].basMHz, bandes[i].CentreMHz(), bandes[i].hautMHz};
    for (size_t j = 0; j < 3; ++j) {
      EXPECT_NEAR(b.points[j].frequenceMHz, attendues[j], 1e-9) << b.bande.toStdString();
    }
  }
}

}  // namespace

namespace {

struct CasBande {
  const char* nom;
  double frequenceMHz;
  std::optional<Etude::TPlageFrequences> nommee;
  bool coupleur;
  const char16_t* texte;  // what the views say of it and what it asks
};

class BandeEtudiee : public testing::TestWithParam<CasBande> {};

// The band named, else the amateur band of F, else F ± 1 %, said so; 2 at the transmitter, 10
// with a tuner.
TEST_P(BandeEtudiee, LaBandeEtCeQuElleDemande) {
  const CasBande& c = GetParam();
  Etude::TChoixAdaptation choix;
  choix.bande = c.nommee;
  choix.coupleur = c.coupleur;
  const Etude::TBandeEtudiee b = Etude::BandeEtudiee(c.frequenceMHz, choix);
  EXPECT_EQ(Etude::TexteExigenceBande(b, u','), QString::fromUtf16(c.texte));
  EXPECT_LE(b.travail.basMHz, c.frequenceMHz);
  EXPECT_GE(b.travail.hautMHz, c.frequenceMHz);
}

INSTANTIATE_TEST_SUITE_P(
    Etude, BandeEtudiee,
    testing::Values(
        CasBande{"bande_amateur", 7.1, std::nullopt, false,
                 u"40 m (7,000–7,200 MHz), SWR au poste 2 au plus"},
        CasBande{"avec_coupleur", 7.1, std::nullopt, true,
                 u"40 m (7,000–7,200 MHz), SWR au poste 10 au plus (coupleur au poste)"},
        CasBande{"nommee", 7.05, Etude::TPlageFrequences{7.0, 7.1}, false,
                 u"7,000–7,100 MHz, SWR au poste 2 au plus"},
        CasBande{"nommee_comme_la_bande_amateur", 7.05, Etude::TPlageFrequences{7.0, 7.2}, false,
                 u"40 m (7,000–7,200 MHz), SWR au poste 2 au plus"},
        CasBande{"hors_des_bandes", 5.0, std::nullopt, false,
                 u"4,950–5,050 MHz (F ± 1 %, hors des bandes), SWR au poste 2 au plus"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
