#include <cmath>
#include <functional>

#include <QClipboard>
#include <QElapsedTimer>

#include "FixtureFenetre.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

const QString F1 = u"Fréquence invalide !\r\nEntrez une valeur numérique (ex: 14.175)"_s;
const QString F2 = u"La fréquence doit être entre 0.1 et 5000 MHz."_s;
const QString V1 =
    u"Coefficient de vélocité invalide !\r\nValeurs courantes : 0.66 (RG-59), 0.75 (RG-6)"_s;

enum class Entree { Frequence, Velocite, Conducteur };

struct CasCollage {
  const char* nom;
  Entree entree;
  QString texte;
  const QString* message;  // null: accepted
};

const QString CENT_MILLE_NEUF(100000, u'9');
const QString CENT_MILLE_LETTRES(100000, u'x');

const CasCollage COLLAGES[] = {
    {"frequence_cent_mille_chiffres", Entree::Frequence, CENT_MILLE_NEUF, &F2},
    {"frequence_cent_mille_lettres", Entree::Frequence, CENT_MILLE_LETTRES, &F1},
    {"frequence_caracteres_de_controle", Entree::Frequence, u"\x01\x02\x1b\t14.175"_s, &F1},
    {"frequence_marques_droite_a_gauche", Entree::Frequence, u"\u200F14.175\u200E"_s, &F1},
    {"frequence_emoji", Entree::Frequence, u"📡14.175"_s, &F1},
    {"frequence_nul", Entree::Frequence, QString::fromUtf16(u"14\u0000.175", 7), nullptr},
    {"frequence_saut_de_ligne", Entree::Frequence, u"14.175\n7.1"_s, nullptr},
    {"velocite_cent_mille_lettres", Entree::Velocite, CENT_MILLE_LETTRES, &V1},
    {"velocite_emoji", Entree::Velocite, u"0.6🔥6"_s, &V1},
    {"conducteur_cent_mille_chiffres", Entree::Conducteur, CENT_MILLE_NEUF, nullptr},
    {"conducteur_controle_et_rtl", Entree::Conducteur, u"\u202E2.0\x07"_s, nullptr},
};

class Collage : public FixtureFenetre, public testing::WithParamInterface<CasCollage> {
 protected:
  QLineEdit* Cible(Entree entree) {
    switch (entree) {
      case Entree::Frequence:
        return a.EditFreq();
      case Entree::Velocite:
        return a.EditVelocite();
      case Entree::Conducteur:
        break;
    }
    return a.EditConducteur();
  }
};

// A hostile paste gets, at most, its one message, fast; nothing unreadable enters the state.
TEST_P(Collage, RepondSansPlanterNiTrainer) {
  const CasCollage& c = GetParam();
  QLineEdit* cible = Cible(c.entree);
  QGuiApplication::clipboard()->setText(c.texte);
  cible->setFocus();
  cible->selectAll();
  QTest::keyClick(cible, Qt::Key_V, Qt::ControlModifier);

  QElapsedTimer chrono;
  chrono.start();
  a.BtnCalculer()->click();
  EXPECT_LT(chrono.elapsed(), 1000);

  if (c.message) {
    ASSERT_EQ(dialogues.messages.size(), 1u);
    EXPECT_EQ(dialogues.messages[0].texte, *c.message);
    EXPECT_EQ(QApplication::focusWidget(), cible);
    EXPECT_FALSE(a.Etat().FCalculValide);
  } else {
    EXPECT_LE(dialogues.messages.size(), 1u);
  }
  const TEtatCalcul& e = a.Etat();
  for (const double v :
       {e.FFrequence, e.FVelocite, e.FDiametreFil, e.FLongueurOnde, e.FCote, e.FSWRResiduel}) {
    EXPECT_TRUE(std::isfinite(v));
  }
  if (e.FCalculValide) {
    EXPECT_GE(e.FFrequence, 0.1);
    EXPECT_LE(e.FFrequence, 5000);
    EXPECT_GE(e.FDiametreFil, 0.1);
    EXPECT_EQ(a.Rapport().count(u"\r\n"_s), 54);
  }
}

INSTANTIATE_TEST_SUITE_P(Robustesse, Collage, testing::ValuesIn(COLLAGES),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
