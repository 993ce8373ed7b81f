#include "analyse/FenetreAnalyse.h"

#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPolarChart>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>

#include "analyse/Comparaison.h"
#include "analyse/ExportsNec.h"
#include "analyse/FicheTerrain.h"
#include "analyse/Graphiques.h"
#include "calc/NombresRegionaux.h"
#include "nec/TexteAnalyse.h"
#include "report/Export.h"
#include "ui/DialoguesQt.h"
#include "ui/Polices.h"

using namespace Qt::StringLiterals;

namespace {

QChartView* Vue() {
  auto* vue = new QChartView;
  vue->setRenderHint(QPainter::Antialiasing);
  vue->setMinimumSize(420, 300);
  return vue;
}

// Replaces the chart a view shows; the view owns the new one and drops the old.
void Montrer(QChartView* vue, QChart* graphique) {
  QChart* ancien = vue->chart();
  vue->setChart(graphique);
  delete ancien;
}

QPushButton* Bouton(const QString& legende, QWidget* parent) {
  auto* bouton = new QPushButton(legende, parent);
  bouton->setAutoDefault(true);
  return bouton;
}

}  // namespace

TFenetreAnalyse::TFenetreAnalyse(ISourceAnalyse& source, IServiceDialogues* dialogues, QChar ds,
                                 QWidget* parent)
    : QWidget(parent, Qt::Window),
      FSource(source),
      FDialoguesQt(dialogues ? nullptr : std::make_unique<TDialoguesQt>(this)),
      FDialogues(dialogues ? dialogues : FDialoguesQt.get()),
      FSeparateurDecimal(ds) {
  setFont(PoliceSegoeUI(9));
  resize(1040, 720);
  CreerInterface();
  FSource.Abonner(this, [this] { AfficherEtat(); });
  AfficherEtat();
}

TFenetreAnalyse::~TFenetreAnalyse() = default;

void TFenetreAnalyse::CreerInterface() {
  auto* grille = new QGridLayout(this);

  auto* ligneSol = new QHBoxLayout;
  ligneSol->addWidget(new QLabel(u"Sol :"_s, this));
  ComboBoxSol = new QComboBox(this);
  for (const Nec::TDescriptionSol& sol : Nec::SOLS) {
    ComboBoxSol->addItem(sol.nom.toString());
  }
  ligneSol->addWidget(ComboBoxSol);
  ligneSol->addSpacing(16);
  ligneSol->addWidget(new QLabel(u"Hauteur de la base :"_s, this));
  SpinHauteur = new QDoubleSpinBox(this);
  SpinHauteur->setRange(Nec::HAUTEUR_MIN, Nec::HAUTEUR_MAX);
  SpinHauteur->setDecimals(Nec::DECIMALES_HAUTEUR);
  SpinHauteur->setSuffix(u" m"_s);
  ligneSol->addWidget(SpinHauteur);
  ligneSol->addSpacing(16);
  LabelEtat = new QLabel(this);
  LabelEtat->setWordWrap(true);
  ligneSol->addWidget(LabelEtat, 1);
  grille->addLayout(ligneSol, 0, 0, 1, 2);

  LabelConseil = new QLabel(this);
  QFont gras = PoliceSegoeUI(12);
  gras.setBold(true);
  LabelConseil->setFont(gras);
  LabelConseil->setTextInteractionFlags(Qt::TextSelectableByMouse);
  grille->addWidget(LabelConseil, 1, 0, 1, 2);
  LabelConseilTOS = new QLabel(this);
  grille->addWidget(LabelConseilTOS, 2, 0, 1, 2);

  TableComparaison = new QTableWidget(0, 3, this);
  TableComparaison->setHorizontalHeaderLabels({QString(), u"Formules"_s, u"NEC-2"_s});
  TableComparaison->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableComparaison->setWordWrap(false);
  TableComparaison->verticalHeader()->hide();
  TableComparaison->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TableComparaison->horizontalHeader()->setStretchLastSection(true);
  TableComparaison->setMinimumWidth(500);
  // Nothing to select in it: Ctrl+C copies the whole analysis.
  TableComparaison->setFocusPolicy(Qt::NoFocus);
  grille->addWidget(TableComparaison, 3, 0);

  auto* onglets = new QTabWidget(this);
  VueTOS = Vue();
  VueImpedance = Vue();
  onglets->addTab(VueTOS, u"SWR"_s);
  onglets->addTab(VueImpedance, u"R et X"_s);
  auto* diagrammes = new QWidget;
  auto* ligneDiagrammes = new QHBoxLayout(diagrammes);
  VueDiagrammeH = Vue();
  VueDiagrammeV = Vue();
  VueDiagrammeH->setMinimumSize(260, 260);
  VueDiagrammeV->setMinimumSize(260, 260);
  ligneDiagrammes->addWidget(VueDiagrammeH);
  ligneDiagrammes->addWidget(VueDiagrammeV);
  onglets->addTab(diagrammes, u"Diagrammes (dBi, degrés)"_s);
  grille->addWidget(onglets, 3, 1);
  grille->setColumnStretch(1, 1);
  grille->setRowStretch(3, 1);

  auto* boutons = new QHBoxLayout;
  BtnCopier = Bouton(u"Copier"_s, this);
  BtnExporterDeck = Bouton(u"Exporter .nec…"_s, this);
  BtnExporterCsv = Bouton(u"Exporter CSV…"_s, this);
  BtnFiche = Bouton(u"Fiche PDF…"_s, this);
  for (QPushButton* bouton : {BtnCopier, BtnExporterDeck, BtnExporterCsv, BtnFiche}) {
    boutons->addWidget(bouton);
  }
  boutons->addStretch(1);
  grille->addLayout(boutons, 4, 0, 1, 2);

  connect(BtnCopier, &QPushButton::clicked, this, &TFenetreAnalyse::Copier);
  connect(BtnExporterDeck, &QPushButton::clicked, this, &TFenetreAnalyse::ExporterDeck);
  connect(BtnExporterCsv, &QPushButton::clicked, this, &TFenetreAnalyse::ExporterCsv);
  connect(BtnFiche, &QPushButton::clicked, this, &TFenetreAnalyse::ExporterFiche);
  connect(ComboBoxSol, &QComboBox::activated, this, &TFenetreAnalyse::ChangerSol);
  // Shortcuts of the window, whichever of its controls has the focus.
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          &TFenetreAnalyse::Copier);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
  connect(SpinHauteur, &QDoubleSpinBox::editingFinished, this, &TFenetreAnalyse::ChangerSol);
}

void TFenetreAnalyse::ChangerSol() {
  const auto sol = Nec::TSol(ComboBoxSol->currentIndex());
  if (sol != FSource.Etat().sol || SpinHauteur->value() != FSource.Etat().hauteurM) {
    FSource.ChoisirSol(sol, SpinHauteur->value());
  }
}

void TFenetreAnalyse::AfficherEtat() {
  const TEtatVerification& etat = FSource.Etat();
  const Noyau::TFormateur f{FSeparateurDecimal};
  setWindowTitle(u"Analyse NEC-2 — "_s +
                 (etat.calcul ? f(etat.calcul->FFrequence, 3) + u" MHz"_s : u"aucun calcul"_s));
  ComboBoxSol->setCurrentIndex(int(etat.sol));
  SpinHauteur->setValue(etat.hauteurM);
  SpinHauteur->setEnabled(etat.sol != Nec::TSol::Libre);

  switch (etat.phase) {
    case TPhaseVerification::Attente:
      LabelEtat->setText(u"Calculez dans la fenêtre principale pour lancer l'analyse."_s);
      break;
    case TPhaseVerification::EnCours:
      LabelEtat->setText(u"Analyse NEC-2 en cours…"_s);
      break;
    case TPhaseVerification::Echec:
      LabelEtat->setText(etat.erreur->message);
      break;
    case TPhaseVerification::Resultat:
      LabelEtat->setText(
          u"Modèle : %1 segments, cuivre Ø %2 mm."_s.arg(
              QString::number(3 * etat.resultat->segmentsParCote), f(etat.calcul->FDiametreFil, 1)) +
          (etat.resultat->balayageComplet ? u" "_s + Nec::TEXTE_BALAYAGE_COMPLET : QString()));
      break;
  }

  const bool resultat = etat.resultat.has_value();
  for (QPushButton* bouton : {BtnCopier, BtnExporterDeck, BtnExporterCsv, BtnFiche}) {
    bouton->setEnabled(resultat);
  }
  const auto lignes = Comparaison(etat, FSeparateurDecimal);
  TableComparaison->setRowCount(int(lignes.size()));
  for (int i = 0; i < int(lignes.size()); ++i) {
    const TLigneComparaison& ligne = lignes[size_t(i)];
    int colonne = 0;
    for (const QString& texte : {ligne.grandeur, ligne.formules, ligne.nec}) {
      TableComparaison->setItem(i, colonne++, new QTableWidgetItem(texte));
    }
  }
  if (!resultat) {
    LabelConseil->clear();
    LabelConseilTOS->clear();
    for (QChartView* vue : {VueTOS, VueImpedance, VueDiagrammeH, VueDiagrammeV}) {
      Montrer(vue, new QChart);
    }
    return;
  }
  const Nec::TResultatAnalyse& r = *etat.resultat;
  LabelConseil->setText(Nec::PhraseAjustage(r, FSeparateurDecimal));
  LabelConseilTOS->setText(Nec::PhraseAjustageTOS(r, FSeparateurDecimal));
  Montrer(VueTOS, GraphiqueTOS(r));
  Montrer(VueImpedance, GraphiqueImpedance(r));
  Montrer(VueDiagrammeH,
          GraphiqueDiagramme(r.coupeHorizontale, r.gainMaxDbi,
                             u"Horizontal, élévation %1°"_s.arg(f(90 - r.thetaMax, 0))));
  Montrer(VueDiagrammeV,
          GraphiqueDiagramme(r.coupeVerticale, r.gainMaxDbi,
                             u"Vertical, azimut %1°, zénith en haut"_s.arg(f(r.phiMax, 0))));
}

QString TFenetreAnalyse::TexteACopier() const {
  const TEtatVerification& etat = FSource.Etat();
  return etat.resultat ? Nec::TexteAnalyse(*etat.resultat, FSeparateurDecimal) : QString();
}

void TFenetreAnalyse::Copier() {
  const QString texte = TexteACopier();
  if (texte.isEmpty()) {
    return;
  }
  QGuiApplication::clipboard()->setText(texte);
  LabelEtat->setText(u"✓ Analyse copiée dans le presse-papiers"_s);
}

// One file of the analysis: what the save dialog shows, and the bytes.
struct TFenetreAnalyse::TExport {
  QString titre;
  QString filtre;
  QString suffixe;
  QString finDuNom;  // after "DeltaLoop_14.175MHz"
  QByteArray (*octets)(const TEtatVerification& etat, QChar ds);
};

void TFenetreAnalyse::Exporter(const TExport& fichier) {
  const TEtatVerification& etat = FSource.Etat();
  if (!etat.resultat) {
    return;
  }
  const auto chemin = FDialogues->DemanderCheminSauvegarde(
      {fichier.titre,
       {fichier.filtre, u"Tous les fichiers (*.*)"_s},
       fichier.suffixe,
       BaseNomFichier(etat.calcul->FFrequence) + fichier.finDuNom});
  if (!chemin) {
    return;
  }
  if (const auto erreur = Noyau::EcrireFichier(*chemin, fichier.octets(etat, FSeparateurDecimal))) {
    FDialogues->Message(TIconeMessage::Erreur, u"Erreur"_s,
                        Noyau::MessageEchecEcriture(QDir::toNativeSeparators(*chemin), *erreur));
    return;
  }
  LabelEtat->setText(u"✓ Exporté : "_s + QFileInfo(*chemin).fileName());
}

void TFenetreAnalyse::ExporterDeck() {
  Exporter({u"Exporter le modèle NEC-2"_s, u"Fichier NEC-2 (*.nec)"_s, u"nec"_s, u".nec"_s,
            [](const TEtatVerification& etat, QChar) { return DeckAnalyse(*etat.resultat); }});
}

void TFenetreAnalyse::ExporterCsv() {
  Exporter(
      {u"Exporter le balayage"_s, u"Fichier CSV (*.csv)"_s, u"csv"_s, u"_balayage.csv"_s,
       [](const TEtatVerification& etat, QChar ds) { return CsvBalayage(*etat.resultat, ds); }});
}

void TFenetreAnalyse::ExporterFiche() {
  Exporter({u"Enregistrer la fiche de terrain"_s, u"Document PDF (*.pdf)"_s, u"pdf"_s,
            u"_fiche.pdf"_s, &FichePdf});
}
