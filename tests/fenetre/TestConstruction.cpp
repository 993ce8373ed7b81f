#include <functional>
#include <optional>

#include <QApplication>
#include <QImage>

#include "FixtureFenetre.h"
#include "Version.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

QColor Rgb(int r, int g, int b) {
  return QColor(r, g, b);
}

const QColor NAVY = Rgb(0, 0, 128);
const QColor NOIR = Rgb(0, 0, 0);
const QColor ROUGE = Rgb(255, 0, 0);
const QColor VERT = Rgb(0, 128, 0);
const QColor MARRON = Rgb(128, 0, 0);
const QColor POURPRE = Rgb(128, 0, 128);
const QColor GRIS = Rgb(128, 128, 128);
const QColor FOND_RESULT = Rgb(232, 255, 232);
const QColor FOND_STUB = Rgb(224, 255, 232);
const QColor FOND_IMPORTANT = Rgb(255, 255, 128);

using Acces = std::function<QWidget*(const AccesFenetre&)>;

struct CasControle {
  const char* nom;
  Acces controle;
  Acces parent;
  QRect geometrie;  // a height of 0 is the toolkit's own
  QString legende;
  int points;
  bool gras;
  std::optional<QColor> texte;
  std::optional<QColor> fond;
};

QString Legende(const QWidget* w) {
  if (auto* groupe = qobject_cast<const QGroupBox*>(w)) {
    return groupe->title();
  }
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    return label->text();
  }
  if (auto* bouton = qobject_cast<const QPushButton*>(w)) {
    return bouton->text();
  }
  if (auto* champ = qobject_cast<const QLineEdit*>(w)) {
    return champ->text();
  }
  return {};
}

QColor CouleurTexte(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QGroupBox*>(w)) {
    return w->palette().color(QPalette::Text);
  }
  if (qobject_cast<const QPushButton*>(w)) {
    return w->palette().color(QPalette::ButtonText);
  }
  return w->palette().color(QPalette::WindowText);
}

QColor CouleurFond(const QWidget* w) {
  return w->palette().color(qobject_cast<const QLineEdit*>(w) ? QPalette::Base : QPalette::Window);
}

#define MEMBRE(m) [](const AccesFenetre& a) -> QWidget* { return a.m(); }
const Acces FENETRE = [](const AccesFenetre& a) -> QWidget* { return &a.fenetre; };

const CasControle CONTROLES[] = {
    {"PanelTitre", MEMBRE(PanelTitre), FENETRE, {8, 4, 964, 42}, {}, 9, false, {}, Rgb(0, 0, 96)},
    {"LabelTitre",
     MEMBRE(LabelTitre),
     MEMBRE(PanelTitre),
     {12, 8, 0, 0},
     u"■  ORVANE  +  STUB ADAPTATION 75Ω (Kervalen)  ■"_s,
     15,
     true,
     Rgb(255, 255, 255),
     {}},
    {"GroupBoxPresets",
     MEMBRE(GroupBoxPresets),
     FENETRE,
     {8, 50, 310, 52},
     u" Bandes radioamateur "_s,
     9,
     true,
     {},
     {}},
    {"LabelBande",
     MEMBRE(LabelBande),
     MEMBRE(GroupBoxPresets),
     {10, 22, 0, 0},
     u"Bande :"_s,
     9,
     false,
     NOIR,
     {}},
    {"ComboBoxBande",
     MEMBRE(ComboBoxBande),
     MEMBRE(GroupBoxPresets),
     {60, 18, 238, 0},
     {},
     9,
     false,
     {},
     {}},
    {"GroupBoxEntree",
     MEMBRE(GroupBoxEntree),
     FENETRE,
     {8, 106, 310, 265},
     u" Paramètres d'entrée "_s,
     9,
     true,
     {},
     {}},
    {"EditFreq",
     MEMBRE(EditFreq),
     MEMBRE(GroupBoxEntree),
     {140, 24, 105, 0},
     u"14.175"_s,
     10,
     false,
     {},
     {}},
    {"LabelFreqUnit",
     MEMBRE(LabelFreqUnit),
     MEMBRE(GroupBoxEntree),
     {252, 28, 0, 0},
     u"MHz"_s,
     9,
     false,
     NOIR,
     {}},
    {"LabelVelociteUnit",
     MEMBRE(LabelVelociteUnit),
     MEMBRE(GroupBoxEntree),
     {252, 60, 0, 0},
     u"(Vf)"_s,
     9,
     false,
     GRIS,
     {}},
    {"EditConducteur",
     MEMBRE(EditConducteur),
     MEMBRE(GroupBoxEntree),
     {140, 158, 105, 0},
     u"2.0"_s,
     10,
     false,
     {},
     {}},
    {"BtnCalculer",
     MEMBRE(BtnCalculer),
     MEMBRE(GroupBoxEntree),
     {12, 198, 140, 32},
     u"⚡  CALCULER"_s,
     11,
     true,
     VERT,
     {}},
    {"BtnEffacer",
     MEMBRE(BtnEffacer),
     MEMBRE(GroupBoxEntree),
     {162, 198, 136, 32},
     u"🗑  Effacer"_s,
     10,
     false,
     {},
     {}},
    {"GroupBoxBoucle",
     MEMBRE(GroupBoxBoucle),
     FENETRE,
     {8, 376, 310, 222},
     u" Résultats — Boucle Delta Loop "_s,
     9,
     true,
     NAVY,
     {}},
    {"LabelResLongueurOnde",
     MEMBRE(LabelResLongueurOnde),
     MEMBRE(GroupBoxBoucle),
     {12, 26, 0, 0},
     u"Longueur d'onde λ :"_s,
     9,
     false,
     NOIR,
     {}},
    {"EditResLongueurOnde",
     MEMBRE(EditResLongueurOnde),
     MEMBRE(GroupBoxBoucle),
     {162, 22, 135, 0},
     {},
     9,
     true,
     NAVY,
     FOND_RESULT},
    {"LabelResImpedance",
     MEMBRE(LabelResImpedance),
     MEMBRE(GroupBoxBoucle),
     {12, 176, 0, 0},
     u"Impédance boucle :"_s,
     9,
     true,
     ROUGE,
     {}},
    {"EditResImpedance",
     MEMBRE(EditResImpedance),
     MEMBRE(GroupBoxBoucle),
     {162, 172, 135, 0},
     {},
     9,
     true,
     ROUGE,
     FOND_IMPORTANT},
    {"GroupBoxStub",
     MEMBRE(GroupBoxStub),
     FENETRE,
     {328, 50, 310, 265},
     u" Résultats — Stub Adaptation 75Ω "_s,
     9,
     true,
     VERT,
     {}},
    {"EditResStubType",
     MEMBRE(EditResStubType),
     MEMBRE(GroupBoxStub),
     {150, 24, 148, 0},
     {},
     9,
     true,
     VERT,
     FOND_STUB},
    {"LabelResStubLongueurPhys",
     MEMBRE(LabelResStubLongueurPhys),
     MEMBRE(GroupBoxStub),
     {12, 168, 0, 0},
     u"▶ Long. PHYSIQUE :"_s,
     9,
     true,
     ROUGE,
     {}},
    {"EditResStubLongueurPhys",
     MEMBRE(EditResStubLongueurPhys),
     MEMBRE(GroupBoxStub),
     {150, 164, 148, 28},
     {},
     12,
     true,
     ROUGE,
     FOND_IMPORTANT},
    {"EditResStubSWR",
     MEMBRE(EditResStubSWR),
     MEMBRE(GroupBoxStub),
     {150, 198, 148, 0},
     {},
     9,
     true,
     VERT,
     FOND_STUB},
    {"GroupBoxGain",
     MEMBRE(GroupBoxGain),
     FENETRE,
     {328, 320, 310, 128},
     u" Performances estimées "_s,
     9,
     true,
     MARRON,
     {}},
    {"LabelResGain",
     MEMBRE(LabelResGain),
     MEMBRE(GroupBoxGain),
     {12, 26, 0, 0},
     u"Gain estimé :"_s,
     9,
     false,
     NOIR,
     {}},
    {"EditResGain",
     MEMBRE(EditResGain),
     MEMBRE(GroupBoxGain),
     {150, 22, 148, 0},
     {},
     9,
     true,
     MARRON,
     FOND_RESULT},
    {"GroupBoxFil",
     MEMBRE(GroupBoxFil),
     FENETRE,
     {328, 452, 310, 96},
     u" Informations fil / conducteur "_s,
     9,
     true,
     POURPRE,
     {}},
    {"LabelResSurface",
     MEMBRE(LabelResSurface),
     MEMBRE(GroupBoxFil),
     {12, 58, 0, 0},
     u"Surface boucle :"_s,
     9,
     false,
     NOIR,
     {}},
    {"EditResSurface",
     MEMBRE(EditResSurface),
     MEMBRE(GroupBoxFil),
     {160, 54, 138, 0},
     {},
     9,
     true,
     POURPRE,
     FOND_RESULT},
    {"PanelDessin",
     MEMBRE(PanelDessin),
     FENETRE,
     {648, 50, 316, 420},
     {},
     9,
     false,
     {},
     Rgb(255, 255, 255)},
    {"PaintBoxAntenne",
     MEMBRE(PaintBoxAntenne),
     MEMBRE(PanelDessin),
     {1, 1, 314, 418},
     {},
     9,
     false,
     {},
     {}},
    {"BtnCopier", MEMBRE(BtnCopier), FENETRE, {648, 478, 100, 32}, u"📋 Copier"_s, 9, false, {}, {}},
    {"BtnExporter",
     MEMBRE(BtnExporter),
     FENETRE,
     {756, 478, 100, 32},
     u"💾 Exporter"_s,
     9,
     false,
     {},
     {}},
    {"BtnQuitter",
     MEMBRE(BtnQuitter),
     FENETRE,
     {864, 478, 100, 32},
     u"✖ Quitter"_s,
     9,
     false,
     {},
     {}},
};
#undef MEMBRE

class Construction : public FixtureFenetre, public testing::WithParamInterface<CasControle> {};

TEST_P(Construction, PlaceEtHabilleLeControle) {
  const CasControle& c = GetParam();
  const QWidget* w = c.controle(a);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->parentWidget(), c.parent(a));
  EXPECT_EQ(w->pos(), c.geometrie.topLeft());
  if (c.geometrie.width() > 0) {
    EXPECT_EQ(w->width(), c.geometrie.width());
  }
  if (c.geometrie.height() > 0) {
    EXPECT_EQ(w->height(), c.geometrie.height());
  }
  EXPECT_EQ(Legende(w), c.legende);
  EXPECT_EQ(w->font().pointSize(), c.points);
  EXPECT_EQ(w->font().bold(), c.gras);
  EXPECT_EQ(w->font().family(), u"Segoe UI"_s);
  if (c.texte) {
    EXPECT_EQ(CouleurTexte(w), *c.texte);
  }
  if (c.fond) {
    EXPECT_EQ(CouleurFond(w), *c.fond);
  }
}

INSTANTIATE_TEST_SUITE_P(Fenetre, Construction, testing::ValuesIn(CONTROLES),
                         [](const auto& info) { return std::string(info.param.nom); });

class Cadre : public FixtureFenetre {};

TEST_F(Cadre, FenetreTitreeDeTailleMinimale) {
  EXPECT_EQ(fenetre.windowTitle(), u"Orvane + Stub 75Ω — Qt "_s + QLatin1String(QT_VERSION_STR));
  EXPECT_EQ(fenetre.size(), QSize(980, 720));
  EXPECT_EQ(fenetre.minimumSize(), QSize(980, 720));
  EXPECT_EQ(fenetre.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(Cadre, BarreDeStatutATroisPanneaux) {
  EXPECT_EQ(a.PanneauStatut(0)->width(), 380);
  EXPECT_EQ(a.PanneauStatut(1)->width(), 300);
  EXPECT_EQ(a.PanneauStatut(2)->width(), 280);
  EXPECT_EQ(a.Statut(0), u" Orvane v2.0 — "_s + QLatin1String(NOM_TOOLKIT) + u" / "_s +
                             QLatin1String(NOM_COMPILATEUR) + u" — 73 !"_s);
  EXPECT_EQ(a.Statut(1), u" Périmètre = 306.27 × K / F(MHz)"_s);
  EXPECT_EQ(a.Statut(2), u" Stub: L_phys = (λ/4) × Vf"_s);
  const QRect barre = a.StatusBar1()->geometry();
  EXPECT_EQ(barre.bottom(), fenetre.height() - 1);
  EXPECT_EQ(barre.width(), fenetre.width());
}

TEST_F(Cadre, SeulsLeBandeauEtLaBarreSuiventLaLargeur) {
  const QRect groupe = a.GroupBoxStub()->geometry();
  const QRect dessin = a.PanelDessin()->geometry();
  fenetre.resize(1200, 800);
  QApplication::processEvents();
  EXPECT_EQ(a.PanelTitre()->width(), 1200 - 16);
  EXPECT_EQ(a.StatusBar1()->width(), 1200);
  EXPECT_EQ(a.StatusBar1()->geometry().bottom(), 799);
  EXPECT_EQ(a.GroupBoxStub()->geometry(), groupe);
  EXPECT_EQ(a.PanelDessin()->geometry(), dessin);
}

TEST_F(Cadre, EtatInitial) {
  EXPECT_FALSE(a.Etat().FCalculValide);
  EXPECT_EQ(a.EditVelocite()->text(), u"0.66"_s);
  EXPECT_EQ(a.ComboBoxBande()->currentText(), u"-- Sélectionner une bande --"_s);
  EXPECT_EQ(a.ComboBoxCable()->currentText(), u"RG-11   75Ω  Vf=0.66"_s);
  EXPECT_EQ(a.ComboBoxPolarisation()->currentText(), u"Horizontale (alim. bas)"_s);
  EXPECT_EQ(a.ComboBoxBande()->count(), 14);
  EXPECT_EQ(a.ComboBoxCable()->count(), 6);
  EXPECT_EQ(a.ComboBoxPolarisation()->count(), 2);
  for (const QLineEdit* champ : a.ChampsResultats()) {
    EXPECT_TRUE(champ->text().isEmpty());
    EXPECT_TRUE(champ->isReadOnly());
  }
  for (const QComboBox* liste : {a.ComboBoxBande(), a.ComboBoxCable(), a.ComboBoxPolarisation()}) {
    EXPECT_FALSE(liste->isEditable());
  }
}

// Every control stands whole inside its container, and no caption runs under its field.
TEST_F(Cadre, RienNEstRogneNiRecouvert) {
  for (const QWidget* w : fenetre.findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow() || !w->parentWidget() ||
        w->parentWidget() == a.StatusBar1()) {
      continue;
    }
    EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
        << w->metaObject()->className() << " " << Legende(w).toStdString() << " in "
        << Legende(w->parentWidget()).toStdString();
  }
  for (const QLabel* label : fenetre.findChildren<QLabel*>()) {
    for (const QWidget* voisin :
         label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (voisin != label && voisin->isVisible()) {
        EXPECT_FALSE(label->geometry().intersects(voisin->geometry()))
            << label->text().toStdString() << " covers " << Legende(voisin).toStdString();
      }
    }
  }
}

}  // namespace
