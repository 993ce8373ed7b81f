#include <cmath>
#include <functional>

#include <QClipboard>
#include <QElapsedTimer>

#include "FixtureFenetre.h"
#include "MessagesRefus.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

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
    {"frequence_cent_mille_chiffres", Entree::Frequence, CENT_MILLE_NEUF,
     &MSG_FREQUENCE_HORS_LIMITES},
    {"frequence_cent_mille_lettres", Entree::Frequence, CENT_MILLE_LETTRES,
     &MSG_FREQUENCE_INVALIDE},
    {"frequence_caracteres_de_controle", Entree::Frequence, u"\x01\x02\x1b\t14.175"_s,
     &MSG_FREQUENCE_INVALIDE},
    {"frequence_marques_droite_a_gauche", Entree::Frequence, u"\u200F14.175\u200E"_s,
     &MSG_FREQUENCE_INVALIDE},
    {"frequence_emoji", Entree::Frequence, u"📡14.175"_s, &MSG_FREQUENCE_INVALIDE},
    {"frequence_nul", Entree::Frequence, QString::fromUtf16(u"14\u0000.175", 7), nullptr},
    {"frequence_saut_de_ligne", Entree::Frequence, u"14.175\n7.1"_s, nullptr},
    {"velocite_cent_mille_lettres", Entree::Velocite, CENT_MILLE_LETTRES, &MSG_VELOCITE_INVALIDE},
    {"velocite_emoji", Entree::Velocite, u"0.6🔥6"_s, &MSG_VELOCITE_INVALIDE},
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
