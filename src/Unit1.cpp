#include "Unit1.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "Version.h"
#include "nec/ExecuteurNec.h"
#include "ui/DialoguesQt.h"
#include "ui/Polices.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

constexpr int LARGEUR_FENETRE = 980;
constexpr int HAUTEUR_FENETRE = 720;

bool EstEntreeSansModificateur(const QKeyEvent* touche) {
  return (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) &&
         (touche->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TFormDeltaLoop::TFormDeltaLoop(IServiceDialogues* dialogues, Nec::TLanceurNec* lanceur,
                               TFabriqueAnalyse fabriqueAnalyse)
    : FSeparateurDecimal(SeparateurDecimalSysteme()),
      FDialoguesQt(dialogues ? nullptr : std::make_unique<TDialoguesQt>(this)),
      FDialogues(dialogues ? dialogues : FDialoguesQt.get()),
      FLanceurNec2c(lanceur ? nullptr : std::make_unique<Nec::TLanceurNec2c>()),
      FVerification(new TVerificationNec(lanceur ? *lanceur : *FLanceurNec2c, this)),
      FFabriqueAnalyse(fabriqueAnalyse) {
  FormCreate(this);
}

// The analysis window watches the check, which goes with the window's other children.
TFormDeltaLoop::~TFormDeltaLoop() {
  delete FFenetreAnalyse;
}

void TFormDeltaLoop::FormCreate(QObject* /*Sender*/) {
  setWindowTitle(u"Orvane + Stub 75Ω — "_s + QLatin1String(NOM_TOOLKIT));
  resize(LARGEUR_FENETRE, HAUTEUR_FENETRE);
  setMinimumSize(LARGEUR_FENETRE, HAUTEUR_FENETRE);
  if (const QScreen* ecran = screen()) {
    move(ecran->availableGeometry().center() - rect().center());
  }
  setFont(PoliceSegoeUI(9));
  FEtat.FCalculValide = false;
  CreerInterface();
}

// The window filters the keys of its inputs, its lists and its result fields: the controls where
// Enter calculates, and the three numeric edits whose typed characters go through the key
// filters. The buttons are left alone: Enter presses them.
void TFormDeltaLoop::InstallerFiltreClavier() {
  for (QWidget* controle :
       std::initializer_list<QWidget*>{EditFreq, EditVelocite, EditConducteur, ComboBoxBande,
                                       ComboBoxCable, ComboBoxPolarisation}) {
    controle->installEventFilter(this);
  }
  for (const TChampResultat& ligne : ChampsResultats) {
    (this->*ligne.champ)->installEventFilter(this);
  }
}

bool TFormDeltaLoop::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() != QEvent::KeyPress && evenement->type() != QEvent::KeyRelease) {
    return QWidget::eventFilter(objet, evenement);
  }
  auto* touche = static_cast<QKeyEvent*>(evenement);
  if (SuivreToucheEntree(objet, touche)) {
    return true;
  }
  if (evenement->type() == QEvent::KeyPress &&
      (objet == EditFreq || objet == EditVelocite || objet == EditConducteur)) {
    return FiltrerCaracteresTapes(static_cast<QLineEdit*>(objet), touche);
  }
  return false;
}

// Calculate is the window's default button: Enter, released without modifiers in the edit or
// closed list where it went down, runs it once. The frequency input runs it from its own key
// filter when Enter is typed, so it is left out here; but a held Enter would type it again at
// every repeat, so the repeats stop here: one calculation per press.
bool TFormDeltaLoop::SuivreToucheEntree(QObject* objet, QKeyEvent* touche) {
  if (!EstEntreeSansModificateur(touche)) {
    return false;
  }
  if (touche->isAutoRepeat()) {
    return objet == EditFreq;
  }
  if (objet == EditFreq) {
    return false;
  }
  if (touche->type() == QEvent::KeyPress) {
    FEntreeEnfonceeDans = objet;
    return false;
  }
  const bool memeControle = FEntreeEnfonceeDans == objet;
  FEntreeEnfonceeDans = nullptr;
  if (memeControle) {
    OnBtnCalculerClick(BtnCalculer);
  }
  return memeControle;
}

// Only typed characters go through the key filters; editing and navigation keys and the
// shortcuts (paste, copy, cut, undo, select all) keep Qt's behaviour.
bool TFormDeltaLoop::FiltrerCaracteresTapes(QLineEdit* edit, QKeyEvent* touche) {
  const QString tape = touche->text();
  if (tape.isEmpty() ||
      (touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
      touche->key() == Qt::Key_Delete || touche->key() == Qt::Key_Tab ||
      touche->key() == Qt::Key_Backtab) {
    return false;
  }
  QString aInserer;
  for (QChar Key : tape) {
    if (edit == EditFreq) {
      OnEditFreqKeyPress(edit, Key);
    } else {
      OnEditNumericKeyPress(edit, Key);
    }
    if (!Key.isNull()) {
      aInserer += Key;
    }
  }
  if (aInserer == tape) {
    return false;
  }
  if (!aInserer.isEmpty()) {
    edit->insert(aInserer);
  }
  return true;
}

void TFormDeltaLoop::resizeEvent(QResizeEvent* evenement) {
  QWidget::resizeEvent(evenement);
  AppliquerAncrages();
}

// Only the banner and the status bar follow the window's size.
void TFormDeltaLoop::AppliquerAncrages() {
  PanelTitre->resize(width() - 16, PanelTitre->height());
  const int hauteurStatut = StatusBar1->sizeHint().height();
  StatusBar1->setGeometry(0, height() - hauteurStatut, width(), hauteurStatut);
}

void TFormDeltaLoop::DefinirPanneauStatut(int index, const QString& texte) {
  FPanneauxStatut[index]->setText(texte);
}

QLineEdit* TFormDeltaLoop::EditDe(TEntree entree) const {
  switch (entree) {
    case TEntree::Frequence:
      return EditFreq;
    case TEntree::Velocite:
      return EditVelocite;
    case TEntree::Conducteur:
      break;
  }
  return EditConducteur;
}
