#include "analyse/FenetreAnalyse.h"

#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPolarChart>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>

#include "analyse/Comparaison.h"
#include "analyse/DiagrammeVertical.h"
#include "analyse/ExportsNec.h"
#include "analyse/FicheTerrain.h"
#include "analyse/Graphiques.h"
#include "analyse/PartieAdaptation.h"
#include "analyse/PartieBandes.h"
#include "analyse/PartieConception.h"
#include "analyse/PartieMesure.h"
#include "analyse/PartieReglages.h"
#include "analyse/VueBoucle.h"
#include "calc/NombresRegionaux.h"
#include "calc/Validation.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"
#include "mesure/ConseilMesure.h"
#include "projet/TexteProjet.h"
#include "report/Export.h"
#include "ui/DialoguesQt.h"
#include "ui/Polices.h"
#include "verification/Reglages.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LARGEUR_TABLE_MIN = 500;
constexpr int MARGE_CELLULE = 16;       // px, the style's padding either side of a cell's text
constexpr int HAUTEUR_MARGE_LIGNE = 4;  // px above and below a row's text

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
  resize(1300, 720);
  restoreGeometry(OuvrirReglages()->value(CLE_GEOMETRIE).toByteArray());
  CreerInterface();
  FAbonnement = FSource.Abonner(this, [this] { AfficherEtat(); });
  AfficherEtat();
}

// The controls that lose the focus as the window goes would otherwise give a measurement, and the
// check would call back a window half taken down.
TFenetreAnalyse::~TFenetreAnalyse() {
  for (QObject* enfant : findChildren<QObject*>()) {
    enfant->blockSignals(true);
  }
  disconnect(FAbonnement);
}

// Ground and wire: the setup a builder sets once for their garden, remembered between runs.
void TFenetreAnalyse::CreerInterface() {
  auto* grille = new QGridLayout(this);
  PartieReglages = new TPartieReglages(FSource, FSeparateurDecimal, this);
  grille->addWidget(PartieReglages, 0, 0, 1, 2);
  LabelEtat = new QLabel(this);
  LabelEtat->setTextFormat(Qt::PlainText);  // it names the files the user chose
  LabelEtat->setWordWrap(true);
  grille->addWidget(LabelEtat, 1, 0, 1, 2);

  LabelConseil = new QLabel(this);
  QFont gras = PoliceSegoeUI(12);
  gras.setBold(true);
  LabelConseil->setFont(gras);
  LabelConseil->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Two lines kept for it, whatever its length: nothing below moves as it wraps.
  LabelConseil->setWordWrap(true);
  LabelConseil->setFixedHeight(2 * QFontMetrics(gras).lineSpacing() + 2);
  grille->addWidget(LabelConseil, 2, 0, 1, 2);
  LabelConseilTOS = new QLabel(this);
  grille->addWidget(LabelConseilTOS, 3, 0, 1, 2);

  TableComparaison = new QTableWidget(0, 3, this);
  TableComparaison->setHorizontalHeaderLabels({QString(), u"Formules"_s, u"NEC-2"_s});
  TableComparaison->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableComparaison->setWordWrap(false);
  TableComparaison->verticalHeader()->hide();
  TableComparaison->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).lineSpacing() +
                                                            HAUTEUR_MARGE_LIGNE);
  TableComparaison->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TableComparaison->horizontalHeader()->setStretchLastSection(true);
  TableComparaison->setMinimumWidth(LARGEUR_TABLE_MIN);
  // Nothing to select in it: Ctrl+C copies the whole analysis.
  TableComparaison->setFocusPolicy(Qt::NoFocus);
  // What the builder does next, one tab each under the figures.
  PartieMesure = new TPartieMesure(FSource, *FDialogues, FSeparateurDecimal, this);
  PartieAdaptation = new TPartieAdaptation(FSource, FSeparateurDecimal, this);
  PartieBandes = new TPartieBandes(FSource, FSeparateurDecimal, this);
  auto* parties = new QTabWidget(this);
  parties->setObjectName(u"parties"_s);
  // A sentence that wraps onto more lines than a small screen leaves scrolls, never is cut.
  const auto defilante = [this](QWidget* partie) {
    auto* zone = new QScrollArea(this);
    zone->setWidget(partie);
    zone->setWidgetResizable(true);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return zone;
  };
  parties->addTab(defilante(PartieMesure), u"Mesure sur la boucle construite"_s);
  parties->addTab(PartieAdaptation, u"Adaptation"_s);
  parties->addTab(PartieBandes, u"Autres bandes"_s);
  auto* gauche = new QWidget(this);
  auto* colonneGauche = new QVBoxLayout(gauche);
  colonneGauche->setContentsMargins(0, 0, 0, 0);
  colonneGauche->addWidget(TableComparaison);
  colonneGauche->addWidget(parties, 1);
  grille->addWidget(gauche, 4, 0);

  auto* onglets = new QTabWidget(this);
  onglets->setObjectName(u"graphiques"_s);
  VueBoucle = new TBoiteVueBoucle(FSeparateurDecimal, this);
  onglets->addTab(VueBoucle, u"Boucle"_s);
  VueTOS = Vue();
  VueImpedance = Vue();
  onglets->addTab(VueTOS, u"SWR"_s);
  onglets->addTab(VueImpedance, u"R et X"_s);
  // A polar chart is round: each cut gets a whole pane.
  VueDiagrammeH = Vue();
  VueDiagrammeV = new TBoiteDiagrammeVertical(this);
  onglets->addTab(VueDiagrammeH, u"Diagramme horizontal"_s);
  onglets->addTab(VueDiagrammeV, u"Diagramme vertical"_s);
  // The search wants the whole width: the figures of the analysis step aside while it shows, and
  // a small window scrolls rather than grows.
  PartieConception = new TPartieConception(FSource, FSeparateurDecimal, this);
  auto* conception = new QScrollArea(this);
  conception->setWidget(PartieConception);
  conception->setWidgetResizable(true);
  conception->setFrameShape(QFrame::NoFrame);
  onglets->addTab(conception, u"Conception"_s);
  connect(onglets, &QTabWidget::currentChanged, this, [gauche, onglets, conception] {
    gauche->setVisible(onglets->currentWidget() != conception);
  });
  grille->addWidget(onglets, 4, 1);
  grille->setColumnStretch(1, 1);
  grille->setRowStretch(4, 1);

  auto* boutons = new QHBoxLayout;
  BtnCopier = Bouton(u"Copier"_s, this);
  BtnExporterDeck = Bouton(u"Exporter .nec…"_s, this);
  BtnExporterCsv = Bouton(u"Balayage CSV…"_s, this);
  BtnFiche = Bouton(u"Fiche PDF…"_s, this);
  for (QPushButton* bouton : {BtnCopier, BtnExporterDeck, BtnExporterCsv, BtnFiche}) {
    boutons->addWidget(bouton);
  }
  boutons->addStretch(1);
  grille->addLayout(boutons, 5, 0, 1, 2);

  connect(BtnCopier, &QPushButton::clicked, this, &TFenetreAnalyse::Copier);
  connect(BtnExporterDeck, &QPushButton::clicked, this, &TFenetreAnalyse::ExporterDeck);
  connect(BtnExporterCsv, &QPushButton::clicked, this, &TFenetreAnalyse::ExporterCsv);
  connect(BtnFiche, &QPushButton::clicked, this, &TFenetreAnalyse::ExporterFiche);
  // Shortcuts of the window, whichever of its controls has the focus.
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          &TFenetreAnalyse::Copier);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &QWidget::close);
}

// The shape given the other way shows the same triangle: its angle, or its highest point.
void TFenetreAnalyse::closeEvent(QCloseEvent* evenement) {
  OuvrirReglages()->setValue(CLE_GEOMETRIE, saveGeometry());
  QWidget::closeEvent(evenement);
}

void TFenetreAnalyse::AfficherEtat() {
  const TEtatVerification& etat = FSource.Etat();
  const Noyau::TFormateur f{FSeparateurDecimal};
  setWindowTitle(u"Analyse NEC-2 — "_s +
                 (etat.calcul ? f(etat.calcul->FFrequence, 3) + u" MHz"_s : u"aucun calcul"_s));
  PartieReglages->Afficher();

  switch (etat.phase) {
    case TPhaseVerification::Attente:
      LabelEtat->setText(u"Calculez dans la fenêtre principale pour lancer l'analyse."_s);
      break;
    case TPhaseVerification::EnCours:
      LabelEtat->setText(u"Analyse NEC-2 en cours…"_s);
      break;
    case TPhaseVerification::Echec:
      LabelEtat->setText(Noyau::LocaliserNombres(etat.erreur->message, FSeparateurDecimal));
      break;
    case TPhaseVerification::Resultat:
      LabelEtat->setText(
          u"Modèle : %1 segments, %2."_s.arg(
              QString::number(etat.resultat->segments),
              Etude::TexteFil(etat.resultat->modele, FSeparateurDecimal)) +
          (etat.resultat->balayageComplet ? u" "_s + Etude::TEXTE_BALAYAGE_COMPLET : QString()));
      break;
  }

  const bool resultat = etat.resultat.has_value();
  for (QPushButton* bouton : {BtnCopier, BtnExporterDeck, BtnExporterCsv, BtnFiche}) {
    bouton->setEnabled(resultat);
  }
  PartieMesure->Afficher();
  PartieAdaptation->Afficher();
  PartieBandes->Afficher();
  PartieConception->Afficher();
  const std::optional<double> frequence =
      etat.calcul ? std::optional(etat.calcul->FFrequence) : std::nullopt;
  const bool precedents = FComparaisonPrecedente.Garder(*TableComparaison, frequence, resultat,
                                                        etat.phase == TPhaseVerification::EnCours);
  TableComparaison->horizontalHeaderItem(2)->setText(
      precedents ? u"NEC-2 (précédent, calcul en cours)"_s : u"NEC-2"_s);
  if (!precedents) {
    const auto lignes = Comparaison(etat, FSeparateurDecimal);
    TableComparaison->setRowCount(int(lignes.size()));
    for (int i = 0; i < int(lignes.size()); ++i) {
      const TLigneComparaison& ligne = lignes[size_t(i)];
      int colonne = 0;
      for (const QString& texte : {ligne.grandeur, ligne.formules, ligne.nec}) {
        TableComparaison->setItem(i, colonne++, new QTableWidgetItem(texte));
      }
    }
  }
  // Wide enough for every cell: no figure is cut.
  int largeur = 2 * TableComparaison->frameWidth();
  const QFontMetrics mesure(TableComparaison->font());
  for (int colonne = 0; colonne < TableComparaison->columnCount(); ++colonne) {
    int texte = TableComparaison->horizontalHeader()->sectionSizeHint(colonne);
    for (int rang = 0; rang < TableComparaison->rowCount(); ++rang) {
      texte =
          std::max(texte, mesure.horizontalAdvance(TableComparaison->item(rang, colonne)->text()) +
                              MARGE_CELLULE);
    }
    largeur += texte;
  }
  TableComparaison->setMinimumWidth(std::max(largeur, LARGEUR_TABLE_MIN));
  // Every row shown: the tabs below take what is left.
  TableComparaison->setFixedHeight(TableComparaison->horizontalHeader()->sizeHint().height() +
                                   TableComparaison->verticalHeader()->defaultSectionSize() *
                                       int(LIGNES_COMPARAISON) +
                                   2 * TableComparaison->frameWidth());
  if (!resultat) {
    VueBoucle->Montrer(std::nullopt);
    LabelConseil->clear();
    LabelConseilTOS->clear();
    for (QChartView* vue : {VueTOS, VueImpedance, VueDiagrammeH}) {
      Montrer(vue, new QChart);
    }
    VueDiagrammeV->Montrer({});
    return;
  }
  const Etude::TResultatAnalyse& r = *etat.resultat;
  LabelConseil->setText(Etude::PhraseAjustage(r, FSeparateurDecimal));
  const TEtatVerification::TMesureTracee trace = etat.MesureTracee();
  const Etude::TAdaptationAnalyse adaptation = etat.Adaptation();
  LabelConseilTOS->setText(Etude::PhraseAjustageAdaptee(r, adaptation, FSeparateurDecimal));
  const Projet::TProjet projet = etat.ProjetCourant(adaptation);
  VueBoucle->Montrer(::VueBoucle(projet, FSeparateurDecimal));
  Montrer(VueTOS, GraphiqueTOS(r, projet, adaptation, trace));
  Montrer(VueImpedance, GraphiqueImpedance(r, projet, trace));
  if (const auto& faisceau = r.faisceau) {
    Montrer(VueDiagrammeH,
            GraphiqueDiagramme(faisceau->coupeAzimut, r.gainMaxDbi,
                               u"Azimut à %1° : avant %2 dBi, avant/arrière %3 dB"_s.arg(
                                   f(faisceau->elevationDeg, 1), f(faisceau->gainAvantDbi, 2),
                                   f(faisceau->avantArriereDb, 1)),
                               true));
  } else {
    Montrer(VueDiagrammeH, GraphiqueDiagramme(r.coupeHorizontale, r.gainMaxDbi,
                                              u"Horizontal, élévation %1° : azimut en degrés"_s.arg(
                                                  f(90 - r.thetaMax, 1))));
  }
  VueDiagrammeV->Montrer({r.coupeVerticale, r.gainMaxDbi, r.modele.sol != Nec::TSol::Libre,
                          u"Vertical, azimut %1° : élévation en degrés, 0° à l'horizon, 90° au "
                          u"zénith"_s.arg(f(r.phiMax, 0))});
}

QString TFenetreAnalyse::TexteACopier() const {
  const TEtatVerification& etat = FSource.Etat();
  if (!etat.resultat) {
    return {};
  }
  // The analysis, then what the sheet carries: the measurement and its cut, the design with its
  // cutting list, the match picked, the other bands.
  static const QString CRLF = QStringLiteral("\r\n");
  const QChar ds = FSeparateurDecimal;
  const Etude::TAdaptationAnalyse adaptation = etat.Adaptation();
  const Projet::TProjet projet = etat.ProjetCourant(adaptation);
  QStringList suite;
  if (etat.mesure && etat.mesure->conseil) {
    const Mesure::TConseilMesure& conseil = *etat.mesure->conseil;
    suite << u"MESURE"_s << u"  "_s + Mesure::PhraseMesure(conseil, ds)
          << u"  "_s + Mesure::PhraseConseil(conseil, ds);
    if (const QString ou = Projet::PhraseRetouche(projet, conseil, ds); !ou.isEmpty()) {
      suite << u"  "_s + ou;
    }
    suite << QString();
  }
  suite << Projet::LignesProjet(projet, ds) << Etude::LignesAdaptation(adaptation, ds);
  return Etude::TexteAnalyse(*etat.resultat, ds) + CRLF + suite.join(CRLF) + CRLF;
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
       BaseNomFichier(etat.calcul->FFrequence) + fichier.finDuNom,
       DossierDeDepart(fichier.suffixe)});
  if (!chemin) {
    return;
  }
  RetenirDossier(fichier.suffixe, *chemin);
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
