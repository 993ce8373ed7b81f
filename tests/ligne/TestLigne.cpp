// The feed lines' library on its own: sections, the lossy line, the catalogue, the way back from
// the shack, the verdict on other bands.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "ligne/Adaptation.h"
#include "ligne/Descente.h"
#include "ligne/Transmission.h"

using namespace Qt::StringLiterals;
using namespace Ligne;

namespace {

// A line with no loss, of impedance z0 and velocity 1.
TLigne SansPerte(double z0) {
  return {u"sans perte"_s, z0, 1, 1, 0, 2, 0, u"test"_s, {}};
}

// A quarter wave of z0 at f, with no loss.
TChaine QuartOnde(double z0, double f) {
  return {TTroncon{SansPerte(z0), LongueurOndeM(SansPerte(z0), f) / 4}};
}

struct CasSerie {
  const char* nom;
  Complexe charge;
  double z1;
  double theta1, theta2;  // degrees; 0 and 0: no solution
};

// Published checks of Regier's series section, and a load that Z1 cannot match: a resistive load
// R needs Z1 ≥ √(50 R).
const CasSerie SERIES[] = {
    {"charge_35_moins_j10_section_75", {35, -10}, 75, 138.6, 31.1},
    {"charge_25_moins_j25_section_450", {25, -25}, 450, 153.1, 6.5},
    {"charge_100_section_75", {100, 0}, 75, 0, 0},
    {"charge_100_section_60_impossible", {100, 0}, 60, -1, -1},
};

class Serie : public testing::TestWithParam<CasSerie> {};

// The two lengths bring the load to 50 Ω within 0.01 Ω.
TEST_P(Serie, LesDeuxLongueursDonnent50Ohms) {
  const CasSerie& c = GetParam();
  const auto s = SectionSerie(c.charge, 50, c.z1);
  if (c.theta1 < 0) {
    EXPECT_FALSE(s);
    return;
  }
  ASSERT_TRUE(s);
  if (c.theta1 > 0) {
    EXPECT_NEAR(s->theta1Deg, c.theta1, 0.1);
    EXPECT_NEAR(s->theta2Deg, c.theta2, 0.1);
  }
  const double f = 10;
  const TChaine chaine = {
      TTroncon{SansPerte(50), LongueurOndeM(SansPerte(50), f) * s->theta1Deg / 360},
      TTroncon{SansPerte(c.z1), LongueurOndeM(SansPerte(c.z1), f) * s->theta2Deg / 360}};
  const Complexe z = ZEntree(c.charge, chaine, f);
  EXPECT_NEAR(z.real(), 50, 0.01);
  EXPECT_NEAR(z.imag(), 0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Ligne, Serie, testing::ValuesIn(SERIES),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Ligne, UnQuartDOndeDonneZ0CarreSurZEtUnTransformateurDivise) {
  const Complexe quart = ZEntree({112.5, 0}, QuartOnde(75, 14.175), 14.175);
  EXPECT_NEAR(quart.real(), 50, 1e-9);
  EXPECT_NEAR(quart.imag(), 0, 1e-9);
  const Complexe charge(180, 40);
  const Complexe transforme = ZEntree(charge, {TTransformateur{4}}, 7.1);
  EXPECT_NEAR(std::abs(transforme - charge / 4.0), 0, 1e-12);
  EXPECT_NEAR(PerteDb(charge, {TTransformateur{4}}, 7.1), 0, 1e-12);
}

// A loop of 19 Ω, as a low one fed near a sharp corner shows: step-up transformers are offered,
// named and coded as a builder reads their ratio, and raise it toward 50 Ω, where the step-down
// ones lower it.
TEST(Ligne, UneBoucleBasseSeVoitProposerLesTransformateursElevateurs) {
  TDemandeAdaptation d{{}, 7.1, SansPerte(75), {}, SansPerte(50)};
  for (int i = -5; i <= 5; ++i) {
    const double f = 7.1 * (1 + 0.01 * i);
    d.balayage.push_back({f, Complexe(19, 40 * (f - 7.1))});
  }
  const std::vector<TOptionAdaptation> options = OptionsAdaptation(d);
  const struct {
    const char16_t* code;
    const char16_t* nom;
    double zVue;  // at F on the 50 Ω side
  } attendus[] = {
      {u"directe", u"directe", 19},
      {u"transformateur:2", u"transformateur 2:1 (idéal)", 9.5},
      {u"transformateur:4", u"transformateur 4:1 (idéal)", 4.75},
      {u"transformateur:1:2", u"transformateur 1:2 (idéal)", 38},
      {u"transformateur:1:4", u"transformateur 1:4 (idéal)", 76},
  };
  for (const auto& a : attendus) {
    const QString code = QString::fromUtf16(a.code);
    SCOPED_TRACE(code.toStdString());
    const auto o = std::find_if(options.begin(), options.end(),
                                [&](const TOptionAdaptation& o) { return o.code == code; });
    ASSERT_NE(o, options.end());
    EXPECT_EQ(o->nom, QString::fromUtf16(a.nom));
    EXPECT_NEAR(std::abs(ZEntree({19, 0}, o->chaine, 7.1) - a.zVue), 0, 1e-9);
    EXPECT_NEAR(o->tosF, TOS({a.zVue, 0}), 1e-9);
  }
  // Without a band, its worst SWR is at F: 1:2 (1.32) ahead of 1:4 (1.52), both ahead of the bare
  // loop (2.63).
  const auto rang = [&](const char16_t* code) {
    return std::find_if(
               options.begin(), options.end(),
               [&](const TOptionAdaptation& o) { return o.code == QString::fromUtf16(code); }) -
           options.begin();
  };
  EXPECT_LT(rang(u"transformateur:1:2"), rang(u"transformateur:1:4"));
  EXPECT_LT(rang(u"transformateur:1:4"), rang(u"directe"));
}

// A stub is the chain's line with its far end shorted or open: jZ0·tan βl or −jZ0·cot βl with a
// little loss, whose R is the line's α·l seen through the same tangent.
struct CasStub {
  const char* nom;
  TExtremite extremite;
  double fractionOnde;  // of a wavelength on the line
  double xAttendu;      // Ω, the lossless formula
};

class Stub : public testing::TestWithParam<CasStub> {};

TEST_P(Stub, EstLaLigneCourtCircuiteeOuOuverte) {
  const TLigne rg58{u"RG-58"_s, 50, 0.66, 10, 4.6, 100, 16.1, u"test"_s, {}};
  const double f = 14.175;
  const CasStub& c = GetParam();
  const TStub stub{rg58, c.extremite, c.fractionOnde * LongueurOndeM(rg58, f)};
  const Complexe z = ZStub(stub, f);
  const Complexe charge = c.extremite == TExtremite::Court ? Complexe(0) : Complexe(1e15);
  const Complexe chaine = ZEntree(charge, {TTroncon{rg58, stub.longueurM}}, f);
  EXPECT_NEAR(z.real(), chaine.real(), 1e-6 * std::abs(z));
  EXPECT_NEAR(z.imag(), chaine.imag(), 1e-6 * std::abs(z));
  EXPECT_NEAR(z.imag(), c.xAttendu, 0.01 * std::abs(c.xAttendu));
  EXPECT_GT(z.real(), 0);
}

const CasStub STUBS[] = {
    {"court_huitieme", TExtremite::Court, 0.125, 50},
    {"ouvert_huitieme", TExtremite::Ouvert, 0.125, -50},
    {"court_un_dixieme", TExtremite::Court, 0.1, 50 * 0.7265425280053609},
    {"ouvert_trois_huitiemes", TExtremite::Ouvert, 0.375, 50},
};
INSTANTIATE_TEST_SUITE_P(Ligne, Stub, testing::ValuesIn(STUBS),
                         [](const auto& info) { return std::string(info.param.nom); });

// Matched, a line loses its α·l whatever its length; short and lossy, it is the lossless formula.
TEST(Ligne, LaLigneAPertes) {
  const TLigne rg213{u"RG-213"_s, 50, 0.66, 10, 2.0, 100, 6.9, u"test"_s, {}};
  for (const double longueur : {1.0, 20.0, 137.0}) {
    EXPECT_NEAR(PerteDb({50, 0}, {TTroncon{rg213, longueur}}, 14),
                rg213.PerteDb100m(14) * longueur / 100, 1e-9);
  }
  const Complexe charge(112, -55);
  const double f = 14.175;
  const auto sansPerte = [&](double longueur) {
    const double bl = 2 * std::numbers::pi / LongueurOndeM(rg213, f) * longueur;
    const Complexe jt(0, std::tan(bl));
    return 50.0 * (charge + 50.0 * jt) / (50.0 + charge * jt);
  };
  TLigne parfaite = rg213;
  parfaite.perte1Db100m = parfaite.perte2Db100m = 0;
  EXPECT_LT(std::abs(ZEntree(charge, {TTroncon{parfaite, 7.3}}, f) - sansPerte(7.3)), 1e-9);
  EXPECT_LT(std::abs(ZEntree(charge, {TTroncon{rg213, 0.05}}, f) - sansPerte(0.05)),
            1e-3 * std::abs(sansPerte(0.05)));
  // The two points of the datasheet stand on the fitted curve.
  EXPECT_NEAR(rg213.PerteDb100m(10), 2.0, 1e-12);
  EXPECT_NEAR(rg213.PerteDb100m(100), 6.9, 1e-12);
}

struct CasPerte {
  const char* nom;
  TLigne (*ligne)();
  double longueurM, frequenceMHz;
  Complexe charge;
};

TLigne DuCatalogue(const char16_t* nom) {
  const TLigne* ligne = TrouverLigne(QString::fromUtf16(nom));
  EXPECT_NE(ligne, nullptr);
  return ligne ? *ligne : SansPerte(50);
}

// docs/NEC.md's three loads, a reactive one on window line, and a line with no loss, whose
// mismatch then loses nothing.
const CasPerte PERTES[] = {
    {"rg58_30m_3650_500ohms", [] { return DuCatalogue(u"RG-58"); }, 30, 3.65, {500, 0}},
    {"rg58_30m_28500_500ohms", [] { return DuCatalogue(u"RG-58"); }, 30, 28.5, {500, 0}},
    {"rg213_30m_14200_260_j77", [] { return DuCatalogue(u"RG-213"); }, 30, 14.2, {260, 77}},
    {"echelle_20m_7100_45_moins_j300",
     [] { return DuCatalogue(u"Échelle 450"); },
     20,
     7.1,
     {45, -300}},
    {"sans_perte_112_moins_j55", [] { return SansPerte(75); }, 7.3, 14.175, {112, -55}},
};

class Perte : public testing::TestWithParam<CasPerte> {};

// With a real Z0 the ARRL's total loss is exact: 10 log[(a² − |Γ|²) / (a (1 − |Γ|²))], a the
// matched loss as a ratio and Γ the load's.
TEST_P(Perte, DUneLigneDesadapteeEstCelleDeLArrl) {
  const CasPerte& c = GetParam();
  const TLigne ligne = c.ligne();
  const double a = std::pow(10, ligne.PerteDb100m(c.frequenceMHz) * c.longueurM / 100 / 10);
  const double g2 = std::norm((c.charge - ligne.z0Ohm) / (c.charge + ligne.z0Ohm));
  const double arrl = 10 * std::log10((a * a - g2) / (a * (1 - g2)));
  EXPECT_NEAR(PerteDb(c.charge, {TTroncon{ligne, c.longueurM}}, c.frequenceMHz), arrl, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ligne, Perte, testing::ValuesIn(PERTES),
                         [](const auto& info) { return std::string(info.param.nom); });

// A line of the builder's own loses as its conductors do, in √f: the loss typed at F, twice that
// at 4F.
TEST(Ligne, UneLignePersonnellePerdEnRacineDeF) {
  const TLigne ligne = LignePersonnelle(75, 0.8, 2, 7.1);
  for (const auto& [frequence, perte] : {std::pair{7.1, 2.0}, {28.4, 4.0}, {1.775, 1.0}}) {
    EXPECT_NEAR(PerteDb({75, 0}, {TTroncon{ligne, 100}}, frequence), perte, 1e-9) << frequence;
  }
}

// What reaches the loop of the transmitter's 100 W: a tenth through 10 dB of line.
TEST(Ligne, LaPuissanceALaBoucle) {
  const TLigne rg213 = DuCatalogue(u"RG-213");
  TOptionAdaptation transformateur;
  transformateur.chaine = {TTransformateur{1}};
  const double longueur = 10 / rg213.PerteDb100m(14.175) * 100;
  const TBilanPoste bilan = BilanPoste({50, 0}, transformateur, TDescente{rg213, longueur}, 14.175);
  EXPECT_NEAR(bilan.perteDb, 10, 1e-9);
  EXPECT_NEAR(bilan.puissanceBoucleW, 10, 1e-9);
}

const TOptionAdaptation& OptionDeCode(const std::vector<TOptionAdaptation>& options,
                                      const QString& code) {
  const auto it = std::find_if(options.begin(), options.end(),
                               [&](const TOptionAdaptation& o) { return o.code == code; });
  EXPECT_NE(it, options.end()) << code.toStdString();
  return it == options.end() ? options.front() : *it;
}

// Lines with their loss, as the sweep carried back meets them.
const TLigne RG58{u"RG-58"_s, 50, 0.66, 10, 4.5, 100, 15.7, u"test"_s, {}};
const TLigne RG11{u"RG-11"_s, 75, 0.66, 10, 2.2, 100, 7.2, u"test"_s, {}};
const TLigne RG62{u"RG-62"_s, 93, 0.84, 10, 3.2, 100, 10.4, u"test"_s, {}};

// The chain as the builder cuts it from what the option says, the feeder after it: each line at
// its length, in the order its name gives them from the loop.
TChaine CommeCoupee(const TOptionAdaptation& o, const TDescente& descente) {
  TChaine chaine;
  switch (o.type) {
    case TTypeAdaptation::QuartOnde:
      chaine = {TTroncon{*o.ligne, o.longueursM[0]}};
      break;
    case TTypeAdaptation::Serie:
      chaine = {TTroncon{RG58, o.longueursM[0]}, TTroncon{*o.ligne, o.longueursM[1]}};
      break;
    case TTypeAdaptation::Transformateur:
      chaine = {TTransformateur{o.rapport}};
      break;
  }
  chaine.push_back(TTroncon{descente.ligne, descente.longueurM});
  return chaine;
}

class ReleveAuPoste : public testing::TestWithParam<const char16_t*> {};

// A loop's sweep pushed to the shack through the match picked, cut as its option says, and 30 m
// of RG-58, then carried back through the match and the feeder: the same sweep.
TEST_P(ReleveAuPoste, RevientAuPointDAlimentationATraversLAdaptationChoisie) {
  std::vector<TPointZ> auPoint;
  for (int i = 0; i <= 20; ++i) {
    auPoint.push_back({6.745 + i * 0.0355, Complexe(130 + 2 * i, -60 + 6 * i)});
  }
  const std::vector<TOptionAdaptation> options =
      OptionsAdaptation({auPoint, 7.1, RG11, {RG11, RG62}, RG58});
  const TOptionAdaptation& option = OptionDeCode(options, QString::fromUtf16(GetParam()));
  const TDescente descente{RG58, 30};
  std::vector<TPointZ> auPoste;
  for (const TPointZ& p : auPoint) {
    auPoste.push_back(
        {p.frequenceMHz, ZEntree(p.z, CommeCoupee(option, descente), p.frequenceMHz)});
  }
  const auto ramene = RamenerAuPointAlimentation(auPoste, ChaineJusquAuPoste(option, descente));
  ASSERT_TRUE(std::holds_alternative<std::vector<TPointZ>>(ramene));
  for (size_t i = 0; i < auPoint.size(); ++i) {
    EXPECT_LT(std::abs(std::get<std::vector<TPointZ>>(ramene)[i].z - auPoint[i].z), 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ligne, ReleveAuPoste,
    testing::Values(u"quart:RG-11", u"serie:RG-62", u"transformateur:2", u"transformateur:1:2"),
    [](const auto& info) {
      return QString::fromUtf16(info.param).replace(u':', u'_').remove(u'-').toStdString();
    });

// A reflection at the shack larger than 100 m of RG-58 lets through: |Γ| beyond 1 at the loop.
TEST(Ligne, UnReleveAuPosteImpossibleEstRefuse) {
  std::vector<TPointZ> faux;
  for (int i = 0; i <= 20; ++i) {
    faux.push_back({6.745 + i * 0.0355, Complexe(5, 0)});
  }
  const auto refus = RamenerAuPointAlimentation(faux, {TTroncon{RG58, 100}});
  ASSERT_TRUE(std::holds_alternative<QString>(refus));
  EXPECT_TRUE(std::get<QString>(refus).contains(u"probablement faux"_s));
}

struct CasVerdict {
  const char* nom;
  Complexe charge;
  double longueurRg58;
  TVerdict verdict;
  TCritere critere;  // what set it, which the reason says
  const char16_t* raison;
  const char16_t* seuil;  // the limit the reason quotes
};

const CasVerdict VERDICTS[] = {
    {"adaptee",
     {60, 0},
     20,
     TVerdict::SansCoupleur,
     TCritere::TosSansCoupleur,
     u"SWR au poste jusqu'à 1,",
     u" (2 au plus)"},
    {"swr_4_peu_de_pertes",
     {200, 0},
     5,
     TVerdict::AvecCoupleur,
     TCritere::TosCoupleur,
     u"SWR au poste jusqu'à 3,",
     u" : dans la portée d'un coupleur (10)"},
    {"swr_4_trop_de_pertes",
     {200, 0},
     100,
     TVerdict::Deconseille,
     TCritere::Perte,
     u"pertes jusqu'à ",
     u" (3 dB ou plus)"},
    {"hors_du_coupleur",
     {2000, 0},
     5,
     TVerdict::Deconseille,
     TCritere::Perte,
     u"pertes jusqu'à ",
     u" (3 dB ou plus)"},
    // SWR 13 in the shack, 0.5 dB lost: beyond what a shack's tuner matches.
    {"swr_13_peu_de_pertes",
     {750, 0},
     1,
     TVerdict::Deconseille,
     TCritere::TosAuDelaDuCoupleur,
     u"SWR au poste jusqu'à 13,",
     u" : au-delà d'un coupleur (10)"},
    // The feeder shows SWR 1.5 and 3.0 in the shack, but no power reaches the loop, or the loss
    // has no meaning: neither is a small loss.
    {"perte_infinie",
     {0, 50},
     100,
     TVerdict::Deconseille,
     TCritere::Perte,
     u"pertes jusqu'à ∞ dB",
     u" (3 dB ou plus)"},
    {"perte_indefinie",
     {-20, 0},
     100,
     TVerdict::Deconseille,
     TCritere::Perte,
     u"pertes jusqu'à ∞ dB",
     u" (3 dB ou plus)"},
};

class Verdict : public testing::TestWithParam<CasVerdict> {};

TEST_P(Verdict, SansAvecCoupleurOuDeconseille) {
  const CasVerdict& c = GetParam();
  const TLigne rg58{u"RG-58"_s, 50, 0.66, 10, 4.5, 100, 15.7, u"test"_s, {}};
  const TBilanBande b = BilanBande(u"15 m"_s, {{21.2, c.charge}}, {TTroncon{rg58, c.longueurRg58}});
  EXPECT_EQ(b.verdict, c.verdict) << b.points[0].tosPoste << " " << b.points[0].perteDb;
  EXPECT_EQ(b.critere, c.critere);
  const QString raison = RaisonVerdict(b, u',');
  EXPECT_TRUE(raison.startsWith(QString::fromUtf16(c.raison))) << raison.toStdString();
  EXPECT_TRUE(raison.endsWith(QString::fromUtf16(c.seuil))) << raison.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ligne, Verdict, testing::ValuesIn(VERDICTS),
                         [](const auto& info) { return std::string(info.param.nom); });

// F ± 5 % around 7.1 MHz, 101 points, Z(f) given.
std::vector<TPointZ> Balayage(const std::function<Complexe(double)>& z) {
  std::vector<TPointZ> balayage;
  for (int i = 0; i <= 100; ++i) {
    const double f = 7.1 * (0.95 + 0.001 * i);
    balayage.push_back({f, z(f)});
  }
  return balayage;
}

// Each option's SWR at F is the loop's at F: 112.5 Ω there, which the calculator's quarter wave
// of 75 Ω brings to 50, whatever the loop does across the sweep.
TEST(Ligne, LeTosAFEstCeluiDeLImpedanceAF) {
  const auto z = [](double f) { return Complexe(112.5 + 600 * (f - 7.1), 900 * (f - 7.1)); };
  const std::vector<TOptionAdaptation> options =
      OptionsAdaptation({Balayage(z), 7.1, SansPerte(75), {SansPerte(300)}, SansPerte(50)});
  EXPECT_NEAR(options.front().tosF, 1, 1e-9);
  EXPECT_NEAR(OptionDeCode(options, u"serie:sans perte"_s).tosF, 1, 1e-9);
  EXPECT_NEAR(OptionDeCode(options, u"transformateur:2"_s).tosF, 112.5 / 2 / 50, 1e-9);
}

struct CasLargeur {
  const char* nom;
  Complexe (*z)(double f);
  double largeurKHz;
  bool ouverte;
};

// Fed directly the SWR is R / 50: 2 where R is 100 Ω, at F ± 200 kHz; on the
// flat side of the last two it stays under 2 to the sweep's edge, 355 kHz from F.
const CasLargeur LARGEURS[] = {
    {"deux_bords", [](double f) { return Complexe(50 + 250 * std::abs(f - 7.1), 0); }, 400, false},
    {"ouverte_en_haut", [](double f) { return Complexe(50 + 250 * std::max(0.0, 7.1 - f), 0); },
     555, true},
    {"ouverte_en_bas", [](double f) { return Complexe(50 + 250 * std::max(0.0, f - 7.1), 0); }, 555,
     true},
};

class Largeur : public testing::TestWithParam<CasLargeur> {};

TEST_P(Largeur, DeLaBandeSwr2EnKHzEtOuverteAuBordDuBalayage) {
  const CasLargeur& c = GetParam();
  const std::vector<TOptionAdaptation> options =
      OptionsAdaptation({Balayage(c.z), 7.1, SansPerte(75), {}, SansPerte(50)});
  const TOptionAdaptation& o = OptionDeCode(options, u"directe"_s);
  ASSERT_TRUE(o.bandeTos2);
  EXPECT_NEAR(o.largeurTos2KHz, c.largeurKHz, 1e-6);
  EXPECT_EQ(o.largeurOuverte, c.ouverte);
}

INSTANTIATE_TEST_SUITE_P(Ligne, Largeur, testing::ValuesIn(LARGEURS),
                         [](const auto& info) { return std::string(info.param.nom); });

// The catalogue as built in: read, every line with a source, the lines the options need.
TEST(Catalogue, LeCatalogueDuProgrammeSeLitEtCiteSesSources) {
  const std::vector<TLigne>& catalogue = Catalogue();
  ASSERT_FALSE(catalogue.empty());
  for (const TLigne& l : catalogue) {
    EXPECT_FALSE(l.source.trimmed().isEmpty()) << l.nom.toStdString();
    // A line with no source says so, and says where its figures come from.
    if (l.source == u"aucune source trouvée"_s) {
      EXPECT_FALSE(l.remarque.isEmpty()) << l.nom.toStdString();
    }
    EXPECT_GT(l.PerteDb100m(7.1), 0) << l.nom.toStdString();
  }
  for (const char* nom :
       {"RG-11", "RG-59", "RG-6", "RG-179", "RG-6 Quad", "KX6", "KX4", "17 VATC", "RG-58", "RG-213",
        "H155", "Aircell 7", "Ecoflex 10", "RG-62", "Bifilaire 300", "Échelle 450"}) {
    EXPECT_NE(TrouverLigne(QString::fromUtf8(nom)), nullptr) << nom;
  }
  // The calculator's five cables are there, by the names its list gives them; RG-6 Quad is not
  // RG-6.
  for (const auto& [cable, nom] : {std::pair{u"RG-11   75Ω  Vf=0.66"_s, u"RG-11"_s},
                                   {u"RG-59   75Ω  Vf=0.66"_s, u"RG-59"_s},
                                   {u"RG-6    75Ω  Vf=0.75"_s, u"RG-6"_s},
                                   {u"RG-179  75Ω  Vf=0.67"_s, u"RG-179"_s},
                                   {u"RG-6 Quad 75Ω Vf=0.82"_s, u"RG-6 Quad"_s}}) {
    const TLigne* ligne = LigneDuCable(cable);
    ASSERT_NE(ligne, nullptr) << cable.toStdString();
    EXPECT_EQ(ligne->nom, nom);
  }
  EXPECT_EQ(LigneDuCable(u"Personnalisé"_s), nullptr);
  EXPECT_EQ(TrouverLigne(u"echelle-450"_s), TrouverLigne(u"Échelle 450"_s));
}

struct CasCatalogue {
  const char* nom;
  const char* contenu;
  const char16_t* debut;
};

#define ENTETE "nom;z0_ohm;velocite;f1_mhz;perte1_db_100m;f2_mhz;perte2_db_100m;source;remarque\n"

const CasCatalogue CATALOGUES_ABIMES[] = {
    {"sans_en_tete", "RG-58;50;0.66;10;4.5;100;15.7;Belden;\n",
     u"Catalogue des lignes, ligne 1 : en-tête attendu"},
    {"champ_manquant", ENTETE "RG-58;50;0.66;10;4.5;100;15.7;Belden\n",
     u"Catalogue des lignes, ligne 2 : 9 champs attendus, 8 lus."},
    {"pas_un_nombre", ENTETE "RG-58;50;0,66;10;4.5;100;15.7;Belden;\n",
     u"Catalogue des lignes, ligne 2 : « 0,66 » n'est pas un nombre."},
    {"sans_source", ENTETE "RG-58;50;0.66;10;4.5;100;15.7; ;\n",
     u"Catalogue des lignes, ligne 2 : source manquante."},
    {"pertes_incoherentes", ENTETE "RG-58;50;0.66;10;9;100;2;Belden;\n",
     u"Catalogue des lignes, ligne 2 : pertes incohérentes"},
    {"frequences_a_l_envers", ENTETE "RG-58;50;0.66;100;15.7;10;4.5;Belden;\n",
     u"Catalogue des lignes, ligne 2 : deux fréquences croissantes"},
    {"nom_en_double",
     ENTETE "RG-58;50;0.66;10;4.5;100;15.7;Belden;\nrg 58;50;0.66;10;4.5;100;15.7;B;\n",
     u"Catalogue des lignes, ligne 3 : « rg 58 » est déjà au catalogue."},
    {"vide", "# rien\n", u"Catalogue des lignes vide."},
};

class CatalogueAbime : public testing::TestWithParam<CasCatalogue> {};

TEST_P(CatalogueAbime, EstRefuseAvecSaLigne) {
  const auto lu = LireCatalogue(QByteArray(GetParam().contenu));
  ASSERT_TRUE(std::holds_alternative<QString>(lu));
  EXPECT_TRUE(std::get<QString>(lu).startsWith(QString::fromUtf16(GetParam().debut)))
      << std::get<QString>(lu).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueAbime, testing::ValuesIn(CATALOGUES_ABIMES),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
