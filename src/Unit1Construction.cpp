// Every control of the window, built in code in the order of the focus chain.

#include <optional>

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

#include "Unit1.h"
#include "calc/Presets.h"
#include "ui/BoiteSchema.h"
#include "ui/CouleurQt.h"
#include "ui/Polices.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

// A container's caption colour is also the text colour of what it holds, unless a control sets
// its own.
QGroupBox* CreerGroupe(QWidget* parent, QRect geometrie, const QString& legende,
                       std::optional<TCouleur> couleur) {
  auto* groupe = new QGroupBox(parent);
  groupe->setGeometry(geometrie);
  groupe->setTitle(legende);
  groupe->setFont(PoliceHeritee(true));
  if (couleur) {
    DefinirCouleur(groupe, {QPalette::WindowText, QPalette::Text}, *couleur);
  }
  return groupe;
}

QLineEdit* CreerSaisie(QWidget* parent, int gauche, int haut, int largeur, const QString& texte) {
  auto* saisie = new QLineEdit(parent);
  saisie->move(gauche, haut);
  saisie->setText(texte);
  saisie->setFont(PoliceHeritee(false, 10));
  saisie->setAlignment(Qt::AlignRight);
  saisie->resize(largeur, saisie->sizeHint().height());
  return saisie;
}

// The selection is made before any handler is bound, so building runs no preset.
template <size_t N>
QComboBox* CreerListe(QWidget* parent, int gauche, int haut, int largeur,
                      const std::array<QStringView, N>& elements) {
  auto* liste = new QComboBox(parent);
  liste->move(gauche, haut);
  liste->setEditable(false);
  liste->setFont(PoliceHeritee(false));
  for (const QStringView element : elements) {
    liste->addItem(element.toString());
  }
  liste->setCurrentIndex(0);
  liste->resize(largeur, liste->sizeHint().height());
  return liste;
}

// Every button caption begins with a pictograph: the colour emoji face draws it before any
// monochrome symbol face the system would pick.
QFont AvecPictogrammes(QFont police) {
  police.setFamilies({u"Segoe UI"_s, u"Noto Color Emoji"_s});
  return police;
}

QPushButton* CreerBouton(QWidget* parent, QRect geometrie, const QString& legende,
                         const QFont& police) {
  auto* bouton = new QPushButton(legende, parent);
  bouton->setGeometry(geometrie);
  bouton->setFont(AvecPictogrammes(police));
  // Enter on a focused button presses it, as in a dialog.
  bouton->setAutoDefault(true);
  return bouton;
}

}  // namespace

void TFormDeltaLoop::CreerInterface() {
  CreerPanneauTitre();
  CreerGroupePresets();
  CreerGroupeEntree();
  CreerGroupeResultatsBoucle();
  CreerGroupeResultatsStub();
  CreerGroupeGain();
  CreerGroupeFil();
  CreerPanneauDessin();
  CreerBoutonsBas();
  CreerBarreStatut();
  CreerGroupeNec();
  InstallerFiltreClavier();
}

void TFormDeltaLoop::CreerPanneauTitre() {
  PanelTitre = new QFrame(this);
  PanelTitre->setGeometry(8, 4, width() - 16, 42);
  PanelTitre->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PanelTitre->setAutoFillBackground(true);
  DefinirCouleur(PanelTitre, {QPalette::Window}, CL_TITRE_BG);

  LabelTitre = new QLabel(u"■  ORVANE  +  STUB ADAPTATION 75Ω (Kervalen)  ■"_s, PanelTitre);
  LabelTitre->move(12, 8);
  QFont police = PoliceSegoeUI(15);
  police.setBold(true);
  LabelTitre->setFont(police);
  DefinirCouleur(LabelTitre, {QPalette::WindowText}, clBlanc);
  LabelTitre->adjustSize();
}

void TFormDeltaLoop::CreerGroupePresets() {
  GroupBoxPresets = CreerGroupe(this, {8, 50, 310, 52}, u" Bandes radioamateur "_s, {});
  LabelBande = CreerLabel(GroupBoxPresets, 10, 22, u"Bande :"_s, false, clNoir);
  ComboBoxBande = CreerListe(GroupBoxPresets, 60, 18, 238, BandeNoms);
  connect(ComboBoxBande, &QComboBox::activated, this,
          [this] { OnComboBoxBandeChange(ComboBoxBande); });
}

void TFormDeltaLoop::CreerGroupeEntree() {
  GroupBoxEntree = CreerGroupe(this, {8, 106, 310, 265}, u" Paramètres d'entrée "_s, {});
  LabelFreq = CreerLabel(GroupBoxEntree, 12, 28, u"Fréquence :"_s, false, clNoir);
  EditFreq = CreerSaisie(GroupBoxEntree, 140, 24, 105, FREQUENCE_INITIALE.toString());
  LabelFreqUnit = CreerLabel(GroupBoxEntree, 252, 28, u"MHz"_s, false, clNoir);
  LabelVelocite = CreerLabel(GroupBoxEntree, 12, 60, u"Vélocité câble :"_s, false, clNoir);
  EditVelocite = CreerSaisie(GroupBoxEntree, 140, 56, 105, VELOCITE_INITIALE.toString());
  LabelVelociteUnit = CreerLabel(GroupBoxEntree, 252, 60, u"(Vf)"_s, false, clGris);
  LabelImpedanceCable = CreerLabel(GroupBoxEntree, 12, 94, u"Câble coaxial :"_s, false, clNoir);
  ComboBoxCable = CreerListe(GroupBoxEntree, 140, 90, 158, CableNoms);
  LabelPolarisation = CreerLabel(GroupBoxEntree, 12, 128, u"Polarisation :"_s, false, clNoir);
  ComboBoxPolarisation = CreerListe(GroupBoxEntree, 140, 124, 158, PolarisationNoms);
  LabelConducteur = CreerLabel(GroupBoxEntree, 12, 162, u"Ø conducteur :"_s, false, clNoir);
  EditConducteur = CreerSaisie(GroupBoxEntree, 140, 158, 105, CONDUCTEUR_INITIAL.toString());
  LabelConducteurUnit = CreerLabel(GroupBoxEntree, 252, 162, u"mm"_s, false, clGris);
  BtnCalculer =
      CreerBouton(GroupBoxEntree, {12, 198, 140, 32}, u"⚡  CALCULER"_s, PoliceHeritee(true, 11));
  DefinirCouleur(BtnCalculer, {QPalette::ButtonText}, clVert);
  BtnEffacer = CreerBouton(GroupBoxEntree, {162, 198, 136, 32}, u"🗑  Effacer"_s,
                           PoliceHeritee(false, 10));

  connect(ComboBoxCable, &QComboBox::activated, this,
          [this] { OnComboBoxCableChange(ComboBoxCable); });
  connect(BtnCalculer, &QPushButton::clicked, this, [this] { OnBtnCalculerClick(BtnCalculer); });
  connect(BtnEffacer, &QPushButton::clicked, this, [this] { OnBtnEffacerClick(BtnEffacer); });
}

void TFormDeltaLoop::CreerGroupeResultatsBoucle() {
  GroupBoxBoucle =
      CreerGroupe(this, {8, 376, 310, 222}, u" Résultats — Boucle Delta Loop "_s, CL_BLEU_FONCE);
  static const TLigneResultat lignes[] = {
      {&TFormDeltaLoop::LabelResLongueurOnde, &TFormDeltaLoop::EditResLongueurOnde, 22,
       u"Longueur d'onde λ :", clDefault, false},
      {&TFormDeltaLoop::LabelResPerimetre, &TFormDeltaLoop::EditResPerimetre, 52,
       u"Périmètre total :", clDefault, false},
      {&TFormDeltaLoop::LabelResCoteTriangle, &TFormDeltaLoop::EditResCoteTriangle, 82,
       u"Côté (équilatéral) :", clDefault, false},
      {&TFormDeltaLoop::LabelResHauteur, &TFormDeltaLoop::EditResHauteur, 112,
       u"Hauteur triangle :", clDefault, false},
      {&TFormDeltaLoop::LabelResBase, &TFormDeltaLoop::EditResBase, 142, u"Base triangle :",
       clDefault, false},
      {&TFormDeltaLoop::LabelResImpedance, &TFormDeltaLoop::EditResImpedance, 172,
       u"Impédance boucle :", CL_FOND_IMPORTANT, true},
  };
  CreerLignesResultats(GroupBoxBoucle, 162, 135, lignes);
  DefinirCouleur(EditResImpedance, {QPalette::Text}, clRouge);
}

void TFormDeltaLoop::CreerGroupeResultatsStub() {
  GroupBoxStub =
      CreerGroupe(this, {328, 50, 310, 265}, u" Résultats — Stub Adaptation 75Ω "_s, clVert);
  static const TLigneResultat lignes[] = {
      {&TFormDeltaLoop::LabelResStubType, &TFormDeltaLoop::EditResStubType, 24, u"Type de stub :",
       CL_FOND_STUB, false},
      {&TFormDeltaLoop::LabelResStubImpedance, &TFormDeltaLoop::EditResStubImpedance, 58,
       u"Impédance câble :", CL_FOND_STUB, false},
      {&TFormDeltaLoop::LabelResStubVelocite, &TFormDeltaLoop::EditResStubVelocite, 92,
       u"Coeff. vélocité Vf :", CL_FOND_STUB, false},
      {&TFormDeltaLoop::LabelResStubLongueurElec, &TFormDeltaLoop::EditResStubLongueurElec, 126,
       u"Long. électrique :", CL_FOND_STUB, false},
      {&TFormDeltaLoop::LabelResStubLongueurPhys, &TFormDeltaLoop::EditResStubLongueurPhys, 164,
       u"▶ Long. PHYSIQUE :", CL_FOND_IMPORTANT, true},
      {&TFormDeltaLoop::LabelResStubSWR, &TFormDeltaLoop::EditResStubSWR, 198, u"SWR résiduel :",
       CL_FOND_STUB, false},
  };
  CreerLignesResultats(GroupBoxStub, 150, 148, lignes);
  EditResStubLongueurPhys->setFont(PoliceHeritee(true, 12));
  DefinirCouleur(EditResStubLongueurPhys, {QPalette::Text}, clRouge);
  EditResStubLongueurPhys->resize(EditResStubLongueurPhys->width(), 28);
}

void TFormDeltaLoop::CreerGroupeGain() {
  GroupBoxGain = CreerGroupe(this, {328, 320, 310, 128}, u" Performances estimées "_s, clMarron);
  static const TLigneResultat lignes[] = {
      {&TFormDeltaLoop::LabelResGain, &TFormDeltaLoop::EditResGain, 22, u"Gain estimé :", clDefault,
       false},
      {&TFormDeltaLoop::LabelResAngleOuverture, &TFormDeltaLoop::EditResAngleOuverture, 54,
       u"Ouverture -3dB :", clDefault, false},
      {&TFormDeltaLoop::LabelResBandePassante, &TFormDeltaLoop::EditResBandePassante, 86,
       u"Bande passante :", clDefault, false},
  };
  CreerLignesResultats(GroupBoxGain, 150, 148, lignes);
}

void TFormDeltaLoop::CreerGroupeFil() {
  GroupBoxFil =
      CreerGroupe(this, {328, 452, 310, 96}, u" Informations fil / conducteur "_s, clPourpre);
  static const TLigneResultat lignes[] = {
      {&TFormDeltaLoop::LabelResLongueurFil, &TFormDeltaLoop::EditResLongueurFil, 22,
       u"Longueur fil totale :", clDefault, false},
      {&TFormDeltaLoop::LabelResSurface, &TFormDeltaLoop::EditResSurface, 54, u"Surface boucle :",
       clDefault, false},
  };
  CreerLignesResultats(GroupBoxFil, 160, 138, lignes);
}

void TFormDeltaLoop::CreerLignesResultats(QGroupBox* groupe, int gaucheChamp, int largeurChamp,
                                          std::span<const TLigneResultat> lignes) {
  for (const TLigneResultat& ligne : lignes) {
    this->*ligne.label =
        CreerLabel(groupe, 12, ligne.hautChamp + 4, QString::fromUtf16(ligne.legende),
                   ligne.important, ligne.important ? clRouge : clNoir);
    this->*ligne.champ =
        CreerEditResult(groupe, gaucheChamp, ligne.hautChamp, largeurChamp, ligne.fond);
  }
}

void TFormDeltaLoop::CreerPanneauDessin() {
  PanelDessin = new QFrame(this);
  PanelDessin->setGeometry(648, 50, 316, 420);
  PanelDessin->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelDessin->setAutoFillBackground(true);
  DefinirCouleur(PanelDessin, {QPalette::Window}, clBlanc);

  PaintBoxAntenne = new TBoiteSchema(FEtat, *ComboBoxPolarisation, FSeparateurDecimal, PanelDessin);
  PaintBoxAntenne->setGeometry(PanelDessin->contentsRect());
}

void TFormDeltaLoop::CreerBoutonsBas() {
  const QFont police = PoliceHeritee(false, 9);
  BtnCopier = CreerBouton(this, {648, 478, 100, 32}, u"📋 Copier"_s, police);
  BtnExporter = CreerBouton(this, {756, 478, 100, 32}, u"💾 Exporter"_s, police);
  BtnQuitter = CreerBouton(this, {864, 478, 100, 32}, u"✖ Quitter"_s, police);
  connect(BtnCopier, &QPushButton::clicked, this, [this] { OnBtnCopierClick(BtnCopier); });
  connect(BtnExporter, &QPushButton::clicked, this, [this] { OnBtnExporterClick(BtnExporter); });
  connect(BtnQuitter, &QPushButton::clicked, this, [this] { OnBtnQuitterClick(BtnQuitter); });
}

void TFormDeltaLoop::CreerBarreStatut() {
  StatusBar1 = new QStatusBar(this);
  // The grip would squeeze the three panels, which fill the width of the window.
  StatusBar1->setSizeGripEnabled(false);
  const std::array<std::pair<int, QString>, 3> panneaux = {{
      {380, TexteStatutDemarrage()},
      {300, u" Périmètre = 306.27 × K / F(MHz)"_s},
      {280, u" Stub: L_phys = (λ/4) × Vf"_s},
  }};
  for (size_t index = 0; index < panneaux.size(); ++index) {
    auto* panneau = new QLabel(StatusBar1);
    panneau->setFixedWidth(panneaux[index].first);
    panneau->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panneau->setText(panneaux[index].second);
    StatusBar1->addWidget(panneau);
    FPanneauxStatut[index] = panneau;
  }
  AppliquerAncrages();
}

// Under the bottom buttons, down to the status bar: the NEC-2 check of the last calculation.
void TFormDeltaLoop::CreerGroupeNec() {
  const int haut = 514;
  GroupBoxNec = CreerGroupe(this, {648, haut, 316, StatusBar1->y() - 4 - haut},
                            u" Vérification NEC-2 "_s, clSarcelle);
  static const TLigneResultat lignes[] = {
      {&TFormDeltaLoop::LabelNecSol, &TFormDeltaLoop::EditNecSol, 20, u"Sol :", clDefault, false},
      {&TFormDeltaLoop::LabelNecAdaptation, &TFormDeltaLoop::EditNecAdaptation, 46, u"Adaptation :",
       clDefault, false},
      {&TFormDeltaLoop::LabelNecSWR, &TFormDeltaLoop::EditNecSWR, 72, u"SWR à F :", clDefault,
       false},
      {&TFormDeltaLoop::LabelNecPerimetre, &TFormDeltaLoop::EditNecPerimetre, 98, u"Fil à couper :",
       CL_FOND_IMPORTANT, true},
  };
  CreerLignesResultats(GroupBoxNec, 130, 176, lignes);
  // The setup summary is the longest text of the panel: its field starts after its short label.
  const int gaucheSol = LabelNecSol->x() + LabelNecSol->sizeHint().width() + 4;
  const int droiteSol = GroupBoxNec->contentsRect().right() - 4;
  EditNecSol->setGeometry(gaucheSol, EditNecSol->y(), droiteSol + 1 - gaucheSol,
                          EditNecSol->height());
  LabelNecEtat = CreerLabel(GroupBoxNec, 12, 126, QString(), false, clGris);
  LabelNecEtat->setFixedWidth(294);
  const int hautBouton = GroupBoxNec->height() - 32;
  // No pictograph here: the face of the others would space this caption out.
  BtnAnalyseDetaillee = new QPushButton(u"Analyse détaillée…"_s, GroupBoxNec);
  BtnAnalyseDetaillee->setGeometry(166, hautBouton, 140, 26);
  BtnAnalyseDetaillee->setFont(PoliceHeritee(false, 9));
  BtnAnalyseDetaillee->setAutoDefault(true);
  connect(BtnAnalyseDetaillee, &QPushButton::clicked, this,
          &TFormDeltaLoop::OuvrirAnalyseDetaillee);
  auto* raccourci = new QShortcut(QKeySequence(Qt::Key_F6), this);
  connect(raccourci, &QShortcut::activated, this, &TFormDeltaLoop::OuvrirAnalyseDetaillee);
  connect(FVerification, &TVerificationNec::Change, this, &TFormDeltaLoop::AfficherVerification);
  AfficherVerification();
}

QLabel* TFormDeltaLoop::CreerLabel(QWidget* AParent, int ALeft, int ATop, const QString& ACaption,
                                   bool ABold, TCouleur AColor) {
  auto* label = new QLabel(AParent);
  label->move(ALeft, ATop);
  label->setTextFormat(Qt::PlainText);
  label->setText(ACaption);
  DefinirCouleur(label, {QPalette::WindowText}, AColor);
  // Plain is set explicitly: a label in a bold group is not bold unless asked.
  label->setFont(PoliceHeritee(ABold));
  label->adjustSize();
  return label;
}

QLineEdit* TFormDeltaLoop::CreerEditResult(QWidget* AParent, int ALeft, int ATop, int AWidth,
                                           TCouleur ABgColor) {
  auto* champ = new QLineEdit(AParent);
  champ->move(ALeft, ATop);
  champ->setReadOnly(true);
  // Skipped by Tab, yet a click still lets the user select and copy the text.
  champ->setFocusPolicy(Qt::ClickFocus);
  champ->setFont(PoliceHeritee(true));
  DefinirCouleur(champ, {QPalette::Base}, ABgColor == clDefault ? CL_FOND_RESULT : ABgColor);
  champ->resize(AWidth, champ->sizeHint().height());
  return champ;
}
