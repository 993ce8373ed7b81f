// The NEC-2 panel of the main window, with a stand-in for nec2c that answers when told.

#include "FixtureFenetre.h"
#include "calc/NombresRegionaux.h"
#include "nec/CalculsNec.h"
#include "nec/ExecuteurNec.h"
#include "verification/TextesPanneau.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;

namespace {

class Verification : public FixtureFenetre {
 protected:
  QStringList Panneau() const {
    // The match's name may be elided: its tooltip holds it whole.
    return {a.EditNecSol()->text(), a.EditNecAdaptation()->toolTip(), a.EditNecSWR()->text(),
            a.EditNecPerimetre()->text(), a.LabelNecEtat()->text()};
  }
  int DernierNumero() const { return nec.demandes.back().numero; }
};

// The stand-in puts the resonance of the formula's loop 2 % above F, with R = 115 Ω: the figures
// the panel must show for 14.175 MHz.
// The stand-in solver's loop resonates 2 % above F with R = 115 Ω: cut 2 % longer, it shows
// 115 Ω at F, which the calculator's RG-11 quarter wave brings to 49 Ω.
QStringList PanneauAttendu14175() {
  return {u"Espace libre"_s, u"λ/4 RG-11 (75 Ω) (calculateur)"_s, u"1.01 : 1"_s,
          Noyau::FormaterFixe(312.3954 / 14.175 * 1.02, 3, u'.') + u" m"_s,
          u"✓ La boucle à couper, selon NEC-2 (F6 : détails)"_s};
}

TEST_F(Verification, EnAttenteAvantToutCalcul) {
  EXPECT_EQ(Panneau(), QStringList({u"Espace libre"_s, {}, {}, {}, u"En attente d'un calcul"_s}));
  EXPECT_TRUE(nec.demandes.empty());
}

TEST_F(Verification, CalculerLanceLAnalyseEnArrierePlanPuisAfficheLeResultat) {
  Calculer();
  EXPECT_EQ(Panneau(), QStringList({u"Espace libre"_s, {}, {}, {}, u"Analyse NEC-2 en cours…"_s}));
  ASSERT_FALSE(nec.demandes.empty());
  EXPECT_TRUE(nec.demandes[0].deck.contains(u"GE 0"_s));
  EXPECT_TRUE(dialogues.messages.empty());

  nec.RepondreTout();
  EXPECT_EQ(Panneau(), PanneauAttendu14175());
  // The trim search ran its own single-frequency deck.
  EXPECT_TRUE(std::any_of(nec.demandes.begin(), nec.demandes.end(),
                          [](const auto& d) { return d.deck.contains(u"perimetre 22.479"_s); }));
}

TEST_F(Verification, EffacerVideLePanneau) {
  Calculer();
  nec.RepondreTout();
  a.BtnEffacer()->click();
  EXPECT_EQ(Panneau(), QStringList({u"Espace libre"_s, {}, {}, {}, u"En attente d'un calcul"_s}));
}

TEST_F(Verification, UnCalculRefuseLaisseLePanneauCommeIlEtait) {
  Calculer();
  nec.RepondreTout();
  const size_t demandes = nec.demandes.size();
  Calculer(u"0"_s);
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(Panneau(), PanneauAttendu14175());
  EXPECT_EQ(nec.demandes.size(), demandes);
}

// Results of a first calculation that arrive after a second one started are dropped.
TEST_F(Verification, SeulsLesResultatsDuDernierCalculSAffichent) {
  Calculer();
  const size_t premier = nec.demandes.size();
  Calculer(u"7.1"_s);
  EXPECT_GE(nec.annulations, 1);
  const size_t second = nec.demandes.size();
  for (size_t i = 0; i < premier; ++i) {
    nec.Repondre(nec.demandes[i].numero);
  }
  EXPECT_EQ(a.LabelNecEtat()->text(), u"Analyse NEC-2 en cours…"_s);
  EXPECT_TRUE(a.EditNecAdaptation()->text().isEmpty());

  // The loop to cut for 7.1 MHz: 2 % longer than the formulas' for that frequency.
  const QString perimetre = Noyau::FormaterFixe(312.3954 / 7.1 * 1.02, 3, u'.') + u" m"_s;
  nec.RepondreTout(premier);
  EXPECT_EQ(a.EditNecPerimetre()->text(), perimetre);
  for (size_t i = 0; i < second; ++i) {
    nec.Repondre(nec.demandes[i].numero);
  }
  EXPECT_EQ(a.EditNecPerimetre()->text(), perimetre);
}

struct CasEchec {
  const char* nom;
  Nec::TErreurNec erreur;
  const char16_t* etat;
};

const CasEchec ECHECS[] = {
    {"solveur_absent", Nec::ErreurNecAbsent(), u"nec2c absent : installez le paquet nec2c"},
    {"solveur_en_echec",
     {Nec::TErreurNec::Echec, u"nec2c a échoué (code 255) : NO SEGMENT HAS AN ITAG OF 4"_s,
      u"nec2c a échoué"_s},
     u"nec2c a échoué"},
    {"solveur_muet",
     {Nec::TErreurNec::DelaiDepasse, u"nec2c n'a pas répondu en 60 s : le calcul est abandonné."_s,
      u"nec2c n'a pas répondu à temps"_s},
     u"nec2c n'a pas répondu à temps"},
};

class EchecVerification : public Verification, public testing::WithParamInterface<CasEchec> {};

// One line in the panel, the whole sentence in its tooltip, no dialog box.
TEST_P(EchecVerification, UneLigneDansLePanneau) {
  Calculer();
  nec.Echouer(nec.demandes.front().numero, GetParam().erreur);
  EXPECT_EQ(Panneau(),
            QStringList({u"Espace libre"_s, {}, {}, {}, QString::fromUtf16(GetParam().etat)}));
  EXPECT_EQ(a.LabelNecEtat()->toolTip(), GetParam().erreur.message);
  EXPECT_TRUE(dialogues.messages.empty());
  // Everything else still works.
  a.BtnCopier()->click();
  EXPECT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].titre, u"Copié !"_s);
}

INSTANTIATE_TEST_SUITE_P(Verification, EchecVerification, testing::ValuesIn(ECHECS),
                         [](const auto& info) { return std::string(info.param.nom); });

// Under a comma, as a French system shows the panel.
TEST_F(Verification, LesTextesDuPanneauSousLaVirgule) {
  Calculer();
  nec.RepondreTout();
  TEtatVerification etat = fenetre.findChild<TVerificationNec*>()->Etat();
  etat.reglage.sol = Nec::TSol::Moyen;
  const TTextesPanneau t = TextesPanneau(etat, u',');
  EXPECT_EQ(t.sol, u"moyen, 10,0 m"_s);
  EXPECT_EQ(t.adaptation, a.EditNecAdaptation()->toolTip());
  EXPECT_EQ(t.tos, a.EditNecSWR()->text().replace(u'.', u','));
  EXPECT_EQ(t.perimetre, a.EditNecPerimetre()->text().replace(u'.', u','));
  // The calculator's own section until another match is chosen.
  EXPECT_TRUE(t.adaptation.endsWith(u"(calculateur)"_s)) << t.adaptation.toStdString();
  // A beam's second loop is said beside the ground.
  etat.reglage.reflecteur = Nec::TReflecteur{3.172, 22.7, std::nullopt, std::nullopt};
  EXPECT_EQ(TextesPanneau(etat, u',').sol, u"moyen, 10,0 m · 2 boucles"_s);
  etat.reglage.reflecteur->stub =
      Ligne::TStub{*Ligne::TrouverLigne(u"RG-213"_s), Ligne::TExtremite::Court, 2.7};
  EXPECT_EQ(TextesPanneau(etat, u',').sol, u"moyen, 10,0 m · 2 boucles commutables"_s);
}

TEST_F(Verification, HorsDesLimitesDuModeleSansLancerNec) {
  a.EditConducteur()->setText(u"25"_s);
  Calculer(u"5000"_s);
  QTest::qWait(10);
  EXPECT_TRUE(nec.demandes.empty());
  EXPECT_EQ(a.LabelNecEtat()->text(), u"Fil trop épais pour NEC-2 : Ø 1.0 mm au plus"_s);
  EXPECT_TRUE(a.LabelNecEtat()->toolTip().startsWith(
      u"Fil trop épais pour le modèle NEC-2 : à 5000.000 MHz"_s));
  EXPECT_EQ(a.EditResLongueurOnde()->text(), u"0.060 m"_s);  // the formulas still answer
}

}  // namespace
