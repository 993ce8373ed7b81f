#include <QSignalSpy>

#include <cmath>
#include <limits>

#include "FixtureFenetre.h"
#include "Version.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

const QStringList RESULTATS_HORIZONTALE = {
    u"21.149 m"_s,
    u"22.038 m"_s,
    u"7.346 m"_s,
    u"6.362 m"_s,
    u"7.346 m"_s,
    u"120.0 Ω"_s,
    u"λ/4 Transfo (Q-Match)"_s,
    u"75 Ω coaxial"_s,
    u"0.660  (66.0 %)"_s,
    u"5.287 m"_s,
    u"3.490 m"_s,
    u"1.07 : 1  (Z=46.9Ω)"_s,
    u"2.1 dBd  /  4.2 dBi"_s,
    u"≈ 70° — 80° (bidirectionnel)"_s,
    u"≈ 1417.5 kHz  (SWR < 2:1)"_s,
    u"22.038 m  (Ø2.0mm)"_s,
    u"23.37 m²"_s,
};

class Affichage : public FixtureFenetre {};

TEST_F(Affichage, CalculerEcritLesDixSeptResultatsEtLeResume) {
  Calculer();
  EXPECT_EQ(TextesResultats(), RESULTATS_HORIZONTALE);
  EXPECT_EQ(a.Statut(0), u" F=14.175 MHz | λ=21.15 m | Z_idéal=77.5Ω | SWR=1.07:1"_s);
  EXPECT_EQ(a.Statut(1), u" Périmètre = 306.27 × K / F(MHz)"_s);
  EXPECT_EQ(a.Statut(2), u" ✓ Calcul OK"_s);
  EXPECT_EQ(a.EditResStubSWR()->palette().color(QPalette::Text), QColor(0, 128, 0));
  EXPECT_TRUE(a.Etat().FCalculValide);
  EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(Affichage, CalculerEnPolarisationVerticale) {
  Calculer(u"14.175"_s, 1);
  QStringList attendu = RESULTATS_HORIZONTALE;
  attendu[5] = u"105.0 Ω"_s;
  attendu[11] = u"1.07 : 1  (Z=53.6Ω)"_s;
  EXPECT_EQ(TextesResultats(), attendu);
  EXPECT_EQ(a.Statut(0), u" F=14.175 MHz | λ=21.15 m | Z_idéal=72.5Ω | SWR=1.07:1"_s);
}

// The beamwidth's field shows « ≈ 70° — 80° (bidirectionn »: the rest is in its tooltip, which
// goes with the text. A field whose text fits has none.
TEST_F(Affichage, UnChampTropEtroitDonneSonTexteEntierEnInfobulle) {
  Calculer();
  const QLineEdit* etroit = a.EditResAngleOuverture();
  ASSERT_GT(etroit->fontMetrics().horizontalAdvance(etroit->text()),
            etroit->contentsRect().width());
  EXPECT_EQ(etroit->toolTip(), u"≈ 70° — 80° (bidirectionnel)"_s);
  EXPECT_EQ(a.EditResSurface()->toolTip(), QString());
  EXPECT_EQ(a.EditResSurface()->text(), u"23.37 m²"_s);

  a.BtnEffacer()->click();
  EXPECT_EQ(etroit->toolTip(), QString());
}

TEST_F(Affichage, LaBandePassanteSansSeparateurDeMilliers) {
  const std::pair<QString, QString> cas[] = {
      {u"7.1"_s, u"≈ 710.0 kHz  (SWR < 2:1)"_s},
      {u"0.1"_s, u"≈ 10.0 kHz  (SWR < 2:1)"_s},
      {u"5000"_s, u"≈ 500000.0 kHz  (SWR < 2:1)"_s},
  };
  for (const auto& [frequence, texte] : cas) {
    Calculer(frequence);
    EXPECT_EQ(TextesResultats()[14], texte);
  }
}

TEST_F(Affichage, UnRefusNeChangeRienALAffichage) {
  Calculer();
  const QStringList avant = TextesResultats();
  const QString statut0 = a.Statut(0);
  const QString statut2 = a.Statut(2);

  Calculer(u"6000"_s);
  a.EditFreq()->setText(u"14.175"_s);
  a.EditVelocite()->setText(u"1.5"_s);
  a.BtnCalculer()->click();

  ASSERT_EQ(dialogues.messages.size(), 2u);
  EXPECT_EQ(dialogues.messages[0].texte, u"La fréquence doit être entre 0.1 et 5000 MHz."_s);
  EXPECT_EQ(dialogues.messages[0].titre, u"Erreur"_s);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Erreur);
  EXPECT_EQ(QApplication::focusWidget(), a.EditVelocite());
  EXPECT_EQ(TextesResultats(), avant);
  EXPECT_EQ(a.Statut(0), statut0);
  EXPECT_EQ(a.Statut(2), statut2);
  EXPECT_TRUE(a.Etat().FCalculValide);
  EXPECT_EQ(a.Etat().FFrequence, 14.175);
}

TEST_F(Affichage, EffacerRestaureLesEntreesSansLancerLesPresets) {
  QSignalSpy bande(a.ComboBoxBande(), &QComboBox::activated);
  QSignalSpy cable(a.ComboBoxCable(), &QComboBox::activated);
  a.ComboBoxBande()->setCurrentIndex(12);
  a.ComboBoxCable()->setCurrentIndex(5);
  a.EditVelocite()->setText(u"0.7"_s);
  a.EditConducteur()->setText(u"3"_s);
  Calculer(u"145"_s, 1);
  const QString statut1 = a.Statut(1);

  a.BtnEffacer()->click();

  EXPECT_EQ(a.EditFreq()->text(), u"14.175"_s);
  EXPECT_EQ(a.EditVelocite()->text(), u"0.66"_s);
  EXPECT_EQ(a.EditConducteur()->text(), u"2.0"_s);
  EXPECT_EQ(a.ComboBoxBande()->currentIndex(), 0);
  EXPECT_EQ(a.ComboBoxCable()->currentIndex(), 0);
  EXPECT_EQ(a.ComboBoxPolarisation()->currentIndex(), 0);
  EXPECT_EQ(bande.count(), 0);
  EXPECT_EQ(cable.count(), 0);
  EXPECT_EQ(TextesResultats(), QStringList(17, QString()));
  EXPECT_FALSE(a.Etat().FCalculValide);
  EXPECT_EQ(a.Statut(0), u" Orvane v2.0 — "_s + QLatin1String(NOM_TOOLKIT) + u" — 73 !"_s);
  EXPECT_EQ(a.Statut(1), statut1);
  EXPECT_EQ(a.Statut(2), u" En attente…"_s);
  EXPECT_EQ(QApplication::focusWidget(), a.EditFreq());

  // The numbers of the last calculation stay in the state.
  EXPECT_EQ(a.Etat().FFrequence, 145);
}

TEST_F(Affichage, EffacerSansCalculEstSansEffetDeBord) {
  a.BtnEffacer()->click();
  a.BtnEffacer()->click();
  EXPECT_EQ(a.EditFreq()->text(), u"14.175"_s);
  EXPECT_EQ(a.Statut(2), u" En attente…"_s);
  EXPECT_TRUE(dialogues.messages.empty());
}

struct CasCouleurSWR {
  const char* nom;
  double swr;
  TCouleur couleur;
};

const CasCouleurSWR COULEURS_SWR[] = {
    {"adaptation_parfaite", 1.0, clVert},
    {"juste_sous_1_1", std::nextafter(1.1, 0.0), clVert},
    {"a_1_1", 1.1, clOrange},
    {"juste_sous_1_5", std::nextafter(1.5, 0.0), clOrange},
    {"a_1_5", 1.5, clRouge},
    {"non_nombre", std::numeric_limits<double>::quiet_NaN(), clRouge},
};

class CouleurDuSWR : public testing::TestWithParam<CasCouleurSWR> {};

// Through the row of the result table that colours the SWR field.
TEST_P(CouleurDuSWR, VertOrangeRouge) {
  const auto ligne =
      std::find_if(TFormDeltaLoop::ChampsResultats.begin(), TFormDeltaLoop::ChampsResultats.end(),
                   [](const auto& l) { return l.champ == AccesFenetre::ChampSWR(); });
  ASSERT_NE(ligne, TFormDeltaLoop::ChampsResultats.end());
  ASSERT_NE(ligne->couleur, nullptr);
  TEtatCalcul etat;
  etat.FSWRResiduel = GetParam().swr;
  EXPECT_EQ(ligne->couleur(etat), GetParam().couleur);
}

INSTANTIATE_TEST_SUITE_P(Affichage, CouleurDuSWR, testing::ValuesIn(COULEURS_SWR),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
