#include "analyse/PartieConception.h"

#include <algorithm>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>

#include "analyse/Graphiques.h"
#include "analyse/TexteConception.h"
#include "analyse/VignetteBoucle.h"
#include "calc/NombresRegionaux.h"
#include "implantation/TexteImplantation.h"
#include "ligne/Catalogue.h"

using namespace Qt::StringLiterals;

namespace {

// Two lines of text high: as many rows as the window leaves room for.
const QSize TAILLE_VIGNETTE(60, 34);
constexpr double PROFONDEUR_PAR_DEFAUT_M = 6;  // a garden's second support, a few metres behind
constexpr int COURBES = 3;  // the best candidates ticked at first, whose cuts the chart overlays

enum TColonne {
  Rang,
  Vue,
  Boucle,
  Dimensions,
  Coupe,
  Gain,
  Bande,
  Largeur,
  Adaptation,
  Limite,
  COLONNES
};

// « 7,000–7,200 », as the band field shows and reads it.
QString TexteBords(double basMHz, double hautMHz, QChar ds) {
  const Noyau::TFormateur f{ds};
  return f(basMHz, 3) + u"–"_s + f(hautMHz, 3);
}

// The band typed (« 7,000–7,100 », « 7.0-7.1 »), none where the field is empty; or the sentence
// that refuses it.
std::variant<std::optional<Etude::TPlageFrequences>, QString> LireBande(const QString& texte,
                                                                        double frequenceMHz,
                                                                        QChar ds) {
  if (texte.trimmed().isEmpty()) {
    return std::nullopt;
  }
  QString normal = texte;
  normal.replace(u'–', u'-');
  const QStringList bords = normal.split(u'-');
  std::optional<double> bas, haut;
  if (bords.size() == 2) {
    bas = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(bords[0].trimmed(), ds), ds);
    haut = Noyau::ConvertirNombre(Noyau::NormaliserSeparateurs(bords[1].trimmed(), ds), ds);
  }
  if (!bas || !haut) {
    return u"La bande s'écrit en MHz, du bas vers le haut : 7%1000–7%1100."_s.arg(ds);
  }
  const Etude::TPlageFrequences bande{*bas, *haut};
  if (const auto refus = Etude::RefusBande(bande, frequenceMHz, ds)) {
    return *refus;
  }
  return std::optional(bande);
}

QDoubleSpinBox* SpinCote(double valeur, QWidget* parent) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setRange(Forme::COTE_SITE_MIN, Forme::COTE_SITE_MAX);
  spin->setDecimals(2);
  spin->setSingleStep(0.5);
  spin->setValue(valeur);
  return spin;
}

// A name a line, each after a mark of its curve's colour.
QString Legende(const std::vector<TCoupeNommee>& coupes, const QString& visee) {
  QStringList lignes;
  for (size_t i = 0; i < coupes.size(); ++i) {
    lignes << u"<span style=\"color:%1\">■</span> %2"_s.arg(CouleurCoupe(i).name(),
                                                            coupes[i].nom.toHtmlEscaped());
  }
  lignes << u"<span style=\"color:%1\">╎</span> %2"_s.arg(QColor(COULEUR_VISEE).name(),
                                                          visee.toHtmlEscaped());
  return lignes.join(u"<br>"_s);
}

QPixmap Vignette(const Forme::TTriangle& triangle, Forme::TAlimentation alimentation,
                 double hauteurMaxM, double echelle) {
  QPixmap vignette(TAILLE_VIGNETTE);
  vignette.fill(Qt::white);
  QPainter peintre(&vignette);
  DessinerVignette(peintre, QRectF(QPointF(), QSizeF(TAILLE_VIGNETTE)), triangle, alimentation,
                   hauteurMaxM, echelle);
  return vignette;
}

QString Capitale(QString texte) {
  texte[0] = texte[0].toUpper();
  return texte;
}

}  // namespace

TPartieConception::TPartieConception(ISourceAnalyse& source, QChar ds, QWidget* parent)
    : QWidget(parent), FSource(source), FSeparateurDecimal(ds) {
  const TDemandeConception& d = FSource.Etat().conception.demande;
  SpinHautMax = SpinCote(d.site.hauteurMaxM, this);
  SpinHautMax->setToolTip(u"Le mât, sommet en haut ; les deux supports, sommet en bas"_s);
  SpinBasMin = SpinCote(d.site.hauteurMinM, this);
  SpinBasMin->setToolTip(u"Au-dessus des têtes des passants"_s);
  // Without a limit, a span to start from should the builder give one.
  SpinLargeurMax = SpinCote(d.site.largeurMaxM.value_or(2 * d.site.hauteurMaxM), this);
  SpinLargeurMax->setToolTip(u"Entre les deux supports du côté horizontal"_s);
  CheckSansLimite = new QCheckBox(u"sans limite"_s, this);
  CheckSansLimite->setChecked(!d.site.largeurMaxM);
  SpinLargeurMax->setEnabled(d.site.largeurMaxM.has_value());
  CheckSommetHaut = new QCheckBox(u"en haut"_s, this);
  CheckSommetBas = new QCheckBox(u"en bas"_s, this);
  const auto permis = [](const auto& liste, auto valeur) {
    return std::find(liste.begin(), liste.end(), valeur) != liste.end();
  };
  CheckSommetHaut->setChecked(permis(d.sommets, Forme::TSommet::Haut));
  CheckSommetBas->setChecked(permis(d.sommets, Forme::TSommet::Bas));
  for (size_t i = 0; i < Forme::ALIMENTATIONS.size(); ++i) {
    const Forme::TDescriptionAlimentation& a = Forme::ALIMENTATIONS[i];
    CheckAlimentations[i] = new QCheckBox(Capitale(a.nom.toString()), this);
    CheckAlimentations[i]->setChecked(permis(d.alimentations, a.alimentation));
  }
  EditBande = new QLineEdit(this);
  EditBande->setToolTip(
      u"La bande travaillée, en MHz : vide, la bande amateur de F. Chaque boucle doit y garder "
      u"un SWR de 2 au poste, ou 10 avec un coupleur."_s);
  EditBande->setMaximumWidth(QFontMetrics(font()).horizontalAdvance(u"000,000–000,000"_s) + 16);
  CheckFaisceaux = new QCheckBox(u"2 boucles, profondeur (m)"_s, this);
  CheckFaisceaux->setToolTip(
      u"Cherche aussi, derrière les meilleures boucles, une deuxième boucle à l'écart que le "
      u"site permet : avant/arrière de 15 dB au moins à F"_s);
  CheckFaisceaux->setChecked(d.faisceaux.has_value());
  SpinProfondeur =
      SpinCote(d.faisceaux ? d.faisceaux->profondeurMaxM : PROFONDEUR_PAR_DEFAUT_M, this);
  SpinProfondeur->setToolTip(u"L'écart le plus grand permis entre les deux boucles"_s);
  SpinProfondeur->setEnabled(d.faisceaux.has_value());
  CheckCommutable = new QCheckBox(u"commutable"_s, this);
  CheckCommutable->setToolTip(u"Deux boucles égales, un stub de %1 que des relais permutent"_s.arg(
      Implantation::LIGNE_STUB_PAR_DEFAUT));
  CheckCommutable->setChecked(d.faisceaux && d.faisceaux->stub);
  CheckCommutable->setEnabled(d.faisceaux.has_value());
  CheckCoupleur = new QCheckBox(u"coupleur au poste"_s, this);
  CheckCoupleur->setToolTip(u"La bande demande alors un SWR de 10 au plus au poste"_s);
  RadioDx = new QRadioButton(u"DX, élévation"_s, this);
  RadioProche = new QRadioButton(u"proche (NVIS)"_s, this);
  RadioProche->setToolTip(u"Le gain au zénith, pour les stations à quelques centaines de km"_s);
  auto* objectifs = new QButtonGroup(this);
  objectifs->addButton(RadioDx);
  objectifs->addButton(RadioProche);
  (d.objectif.but == Conception::TBut::Dx ? RadioDx : RadioProche)->setChecked(true);
  SpinElevation = new QSpinBox(this);
  SpinElevation->setRange(int(Conception::ELEVATION_DX_MIN), int(Conception::ELEVATION_DX_MAX));
  SpinElevation->setSuffix(u"°"_s);
  SpinElevation->setValue(int(d.objectif.elevationDx));
  SpinElevation->setToolTip(u"Au-dessus de l'horizon, dans l'axe de la boucle"_s);
  SpinElevation->setEnabled(d.objectif.but == Conception::TBut::Dx);

  BtnChercher = new QPushButton(u"Chercher"_s, this);
  BtnAnnuler = new QPushButton(u"Annuler"_s, this);
  Progression = new QProgressBar(this);
  Progression->setFormat(u"%v / %m"_s);
  LabelEssai = new QLabel(this);
  LabelEtat = new QLabel(this);
  LabelEtat->setWordWrap(true);
  LabelEtat->setTextFormat(Qt::PlainText);

  TableCandidats = new QTableWidget(0, COLONNES, this);
  TableCandidats->setHorizontalHeaderLabels(
      {u"n°"_s, u"Vue"_s, u"Boucle"_s, u"Bas – haut\nlargeur, angle"_s, u"À couper\nZ à F"_s,
       EnteteGain(d.objectif, ds), u"Sur la bande\nSWR au pire"_s, u"Bande\nSWR < 2"_s,
       u"Adaptation\nSWR à F"_s, u"Limite"_s});
  TableCandidats->horizontalHeaderItem(Rang)->setToolTip(
      u"Cochez les boucles dont le graphique montre la coupe"_s);
  TableCandidats->horizontalHeaderItem(Bande)->setToolTip(
      u"Le SWR au poste au pire sur la bande, à travers l'adaptation et la descente ; ✗ : au-delà "
      u"de ce que la bande demande"_s);
  TableCandidats->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableCandidats->setSelectionBehavior(QAbstractItemView::SelectRows);
  TableCandidats->setSelectionMode(QAbstractItemView::SingleSelection);
  TableCandidats->setWordWrap(false);
  TableCandidats->setIconSize(TAILLE_VIGNETTE);
  TableCandidats->verticalHeader()->hide();
  TableCandidats->verticalHeader()->setDefaultSectionSize(TAILLE_VIGNETTE.height() + 4);
  TableCandidats->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TableCandidats->setMinimumHeight(150);
  // Up to ten sentences: a few lines high, the rest scrolled, the table keeps its room.
  TexteEchecs = new QPlainTextEdit(this);
  TexteEchecs->setReadOnly(true);
  TexteEchecs->setFrameShape(QFrame::NoFrame);
  TexteEchecs->setFixedHeight(3 * QFontMetrics(font()).lineSpacing() + 8);
  VueCoupes = new QChartView(this);
  VueCoupes->setRenderHint(QPainter::Antialiasing);
  // Low enough to leave the tab whole at the window's opening size with a beam's row above it.
  VueCoupes->setMinimumSize(300, 170);
  LabelLegende = new QLabel(this);
  LabelLegende->setTextFormat(Qt::RichText);
  BtnAppliquer = new QPushButton(u"Appliquer"_s, this);
  BtnAppliquer->setToolTip(
      u"Donne à l'analyse la boucle choisie : sa forme, son alimentation, son point bas et "
      u"son adaptation"_s);

  const auto titre = [this](const QString& texte) { return new QLabel(texte, this); };
  const auto ajouter = [](QHBoxLayout* ligne, std::initializer_list<QWidget*> elements) {
    for (QWidget* element : elements) {
      ligne->addWidget(element);
    }
  };
  auto* site = new QHBoxLayout;
  ajouter(site, {titre(u"Point le plus haut (m)"_s), SpinHautMax, titre(u"Point le plus bas (m)"_s),
                 SpinBasMin, titre(u"Largeur max (m)"_s), SpinLargeurMax, CheckSansLimite});
  site->addSpacing(24);
  ajouter(site, {titre(u"Sommet :"_s), CheckSommetHaut, CheckSommetBas});
  site->addStretch(1);
  auto* alimentations = new QHBoxLayout;
  alimentations->addWidget(titre(u"Alimentation :"_s));
  for (QCheckBox* case_ : CheckAlimentations) {
    alimentations->addWidget(case_);
  }
  alimentations->addSpacing(24);
  ajouter(alimentations, {titre(u"Bande (MHz) :"_s), EditBande, CheckCoupleur});
  alimentations->addStretch(1);

  auto* objectif = new QHBoxLayout;
  ajouter(objectif, {titre(u"Objectif :"_s), RadioDx, SpinElevation, RadioProche});
  objectif->addSpacing(24);
  ajouter(objectif, {CheckFaisceaux, SpinProfondeur, CheckCommutable});
  objectif->addSpacing(24);
  ajouter(objectif, {BtnChercher, BtnAnnuler});
  objectif->addStretch(1);
  objectif->addWidget(BtnAppliquer);
  // The search's progress and the loop it tries stand before the sentence that says where it is.
  auto* etat = new QHBoxLayout;
  ajouter(etat, {Progression, LabelEssai});
  etat->addWidget(LabelEtat, 1);

  Resultats = new QSplitter(Qt::Horizontal, this);
  auto* gauche = new QWidget(Resultats);
  auto* colonneGauche = new QVBoxLayout(gauche);
  colonneGauche->setContentsMargins(0, 0, 0, 0);
  colonneGauche->addWidget(TableCandidats, 1);
  colonneGauche->addWidget(TexteEchecs);
  auto* droite = new QWidget(Resultats);
  auto* colonneDroite = new QVBoxLayout(droite);
  colonneDroite->setContentsMargins(0, 0, 0, 0);
  colonneDroite->addWidget(VueCoupes, 1);
  // Ten rows can be ticked: the legend keeps four lines' room and scrolls past them.
  auto* legende = new QScrollArea(droite);
  legende->setWidget(LabelLegende);
  legende->setWidgetResizable(true);
  legende->setFrameShape(QFrame::NoFrame);
  legende->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  legende->setMaximumHeight(4 * QFontMetrics(font()).lineSpacing() + 8);
  colonneDroite->addWidget(legende);
  Resultats->addWidget(gauche);
  Resultats->addWidget(droite);
  Resultats->setStretchFactor(1, 1);
  Resultats->setChildrenCollapsible(false);

  auto* colonne = new QVBoxLayout(this);
  colonne->addLayout(site);
  colonne->addLayout(alimentations);
  colonne->addLayout(objectif);
  colonne->addLayout(etat);
  colonne->addWidget(Resultats, 1);

  connect(BtnChercher, &QPushButton::clicked, this, &TPartieConception::Chercher);
  connect(BtnAnnuler, &QPushButton::clicked, this, [this] { FSource.AnnulerConception(); });
  connect(BtnAppliquer, &QPushButton::clicked, this, &TPartieConception::Appliquer);
  connect(TableCandidats, &QTableWidget::itemSelectionChanged, this, &TPartieConception::Afficher);
  connect(TableCandidats, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == Rang) {
      MontrerCoupesCochees();
    }
  });
  connect(EditBande, &QLineEdit::editingFinished, this, &TPartieConception::ReglerBande);
  connect(CheckCoupleur, &QCheckBox::toggled, this, &TPartieConception::ReglerBande);
  connect(CheckFaisceaux, &QCheckBox::toggled, this, [this](bool faisceaux) {
    SpinProfondeur->setEnabled(faisceaux);
    CheckCommutable->setEnabled(faisceaux);
    Suivre();
  });
  connect(SpinProfondeur, &QDoubleSpinBox::editingFinished, this, &TPartieConception::Suivre);
  connect(CheckCommutable, &QCheckBox::toggled, this, &TPartieConception::Suivre);
  for (QDoubleSpinBox* spin : {SpinHautMax, SpinBasMin, SpinLargeurMax}) {
    connect(spin, &QDoubleSpinBox::editingFinished, this, &TPartieConception::Suivre);
  }
  connect(SpinElevation, &QSpinBox::editingFinished, this, &TPartieConception::Suivre);
  connect(CheckSansLimite, &QCheckBox::toggled, this, [this](bool sans) {
    SpinLargeurMax->setEnabled(!sans);
    Suivre();
  });
  // Of two exclusive buttons, one toggles at every change.
  connect(RadioProche, &QRadioButton::toggled, this, [this](bool proche) {
    SpinElevation->setEnabled(!proche);
    FSource.MontrerObjectif(proche ? Conception::TBut::Proche : Conception::TBut::Dx);
    Suivre();
  });
  for (QCheckBox* case_ : CheckAlimentations) {
    connect(case_, &QCheckBox::toggled, this, &TPartieConception::Suivre);
  }
  for (QCheckBox* case_ : {CheckSommetHaut, CheckSommetBas}) {
    connect(case_, &QCheckBox::toggled, this, &TPartieConception::Suivre);
  }
}

TDemandeConception TPartieConception::DemandeAffichee() const {
  TDemandeConception d;
  d.site = {SpinHautMax->value(), SpinBasMin->value(),
            CheckSansLimite->isChecked() ? std::nullopt : std::optional(SpinLargeurMax->value())};
  d.objectif = {RadioProche->isChecked() ? Conception::TBut::Proche : Conception::TBut::Dx,
                double(SpinElevation->value())};
  d.sommets.clear();
  if (CheckSommetHaut->isChecked()) {
    d.sommets.push_back(Forme::TSommet::Haut);
  }
  if (CheckSommetBas->isChecked()) {
    d.sommets.push_back(Forme::TSommet::Bas);
  }
  d.alimentations.clear();
  for (size_t i = 0; i < CheckAlimentations.size(); ++i) {
    if (CheckAlimentations[i]->isChecked()) {
      d.alimentations.push_back(Forme::ALIMENTATIONS[i].alimentation);
    }
  }
  if (CheckFaisceaux->isChecked()) {
    d.faisceaux = Implantation::TDemandeFaisceaux{SpinProfondeur->value()};
    if (CheckCommutable->isChecked()) {
      d.faisceaux->stub = *Ligne::TrouverLigne(Implantation::LIGNE_STUB_PAR_DEFAUT);
    }
  }
  return d;
}

bool TPartieConception::DemandeComplete() const {
  const TDemandeConception d = DemandeAffichee();
  return !d.sommets.empty() && !d.alimentations.empty();
}

void TPartieConception::Chercher() {
  if (DemandeComplete()) {
    FSource.Concevoir(DemandeAffichee());
  }
}

// A search running follows the site and the goal as they change; one left with nothing to try
// stops.
void TPartieConception::Suivre() {
  const TEtatConception& c = FSource.Etat().conception;
  if (c.phase != TPhaseConception::EnCours || DemandeAffichee() == c.demande) {
    Afficher();
  } else if (DemandeComplete()) {
    Chercher();
  } else {
    FSource.AnnulerConception();
  }
}

// The band typed and the tuner set the design's band: the matches, the sheet and the next search
// all judge over it. A band refused stays in the field, said, and sets nothing.
void TPartieConception::ReglerBande() {
  const TEtatVerification& etat = FSource.Etat();
  if (!etat.calcul) {
    return;
  }
  const auto lue = LireBande(EditBande->text(), etat.calcul->FFrequence, FSeparateurDecimal);
  if (const auto* refus = std::get_if<QString>(&lue)) {
    EditBande->setStyleSheet(u"color: #b00000"_s);
    EditBande->setToolTip(*refus);
    return;
  }
  EditBande->setStyleSheet(QString());
  TReglageAnalyse reglage = etat.reglage;
  reglage.adaptation.bande = std::get<std::optional<Etude::TPlageFrequences>>(lue);
  reglage.adaptation.coupleur = CheckCoupleur->isChecked();
  if (!(reglage == etat.reglage)) {
    FSource.Regler(reglage);
  }
}

void TPartieConception::Appliquer() {
  const TEtatVerification& etat = FSource.Etat();
  const int rang = TableCandidats->currentRow();
  if (!etat.conception.resultat || rang < 0 ||
      rang >= int(etat.conception.resultat->candidats.size())) {
    return;
  }
  FSource.Regler(ReglageApplique(etat.reglage, etat.conception.resultat->candidats[rang]));
}

void TPartieConception::Afficher() {
  const TEtatVerification& etat = FSource.Etat();
  const TEtatConception& c = etat.conception;
  const bool enCours = c.phase == TPhaseConception::EnCours;
  BtnChercher->setEnabled(etat.calcul && DemandeComplete() &&
                          !RefusSolConception(etat.reglage.sol));
  BtnChercher->setToolTip(
      DemandeComplete() ? QString() : u"Cochez au moins une orientation et une alimentation"_s);
  BtnAnnuler->setEnabled(enCours);
  Progression->setVisible(enCours);
  LabelEssai->setVisible(enCours);
  if (enCours) {
    Progression->setMaximum(std::max(1, c.demandees));
    Progression->setValue(c.faites);
    LabelEssai->setText(c.essai ? TexteEssai(*c.essai, FSeparateurDecimal) : QString());
  }
  LabelEtat->setText(PhraseConception(etat, FSeparateurDecimal));
  EditBande->setEnabled(etat.calcul.has_value());
  CheckCoupleur->setEnabled(etat.calcul.has_value());
  if (etat.calcul) {
    const Etude::TBandeEtudiee deF = Etude::BandeEtudiee(etat.calcul->FFrequence, {});
    EditBande->setPlaceholderText(
        TexteBords(deF.travail.basMHz, deF.travail.hautMHz, FSeparateurDecimal));
  }
  const auto& bande = etat.reglage.adaptation.bande;
  if (!EditBande->hasFocus() && EditBande->styleSheet().isEmpty()) {
    EditBande->setText(bande ? TexteBords(bande->basMHz, bande->hautMHz, FSeparateurDecimal)
                             : QString());
  }
  const QSignalBlocker bloque(CheckCoupleur);
  CheckCoupleur->setChecked(etat.reglage.adaptation.coupleur);
  if (FMontre != std::pair(c.numero, c.phase)) {
    FMontre = {c.numero, c.phase};
    MontrerResultat();
  }
  const int rang = TableCandidats->currentRow();
  BtnAppliquer->setEnabled(etat.calcul && c.resultat && rang >= 0 &&
                           rang < int(c.resultat->candidats.size()));
}

void TPartieConception::MontrerResultat() {
  const TEtatConception& c = FSource.Etat().conception;
  TableCandidats->setRowCount(0);
  TexteEchecs->clear();
  LabelLegende->clear();
  QChart* ancien = VueCoupes->chart();
  VueCoupes->setChart(new QChart);
  delete ancien;
  // The cuts beside the table once there are loops; the table alone before.
  const bool candidats = c.resultat && !c.resultat->candidats.empty();
  Resultats->widget(1)->setVisible(candidats);
  TexteEchecs->setVisible(c.resultat && !c.resultat->echecs.empty());
  if (c.resultat) {
    TexteEchecs->setPlainText(LignesEchecs(*c.resultat, FSeparateurDecimal).join(u'\n'));
  }
  if (candidats) {
    MontrerCandidats(c);
  }
}

void TPartieConception::MontrerCandidats(const TEtatConception& c) {
  const QChar ds = FSeparateurDecimal;
  const Implantation::TDemandeImplantation& demande = *c.lancee;
  const std::vector<Conception::TCandidat>& candidats = c.resultat->candidats;
  std::vector<Forme::TTriangle> triangles;
  for (const Conception::TCandidat& candidat : candidats) {
    triangles.push_back(Implantation::TriangleCandidat(candidat));
  }
  const double echelle =
      EchelleVignettes(triangles, demande.site.hauteurMaxM, QSizeF(TAILLE_VIGNETTE));
  TableCandidats->horizontalHeaderItem(Gain)->setText(EnteteGain(demande.objectif, ds));
  const QSignalBlocker bloque(TableCandidats);
  TableCandidats->setRowCount(int(candidats.size()));
  for (size_t i = 0; i < candidats.size(); ++i) {
    const Conception::TCandidat& candidat = candidats[i];
    const TLigneCandidat l = LigneCandidat(candidat, ds);
    const QString textes[COLONNES] = {QString::number(i + 1),
                                      QString(),
                                      l.boucle,
                                      l.dimensions,
                                      l.coupe,
                                      l.gain,
                                      l.bande,
                                      l.largeur,
                                      l.adaptation,
                                      l.limite};
    for (int colonne = 0; colonne < COLONNES; ++colonne) {
      TableCandidats->setItem(int(i), colonne, new QTableWidgetItem(textes[colonne]));
    }
    QTableWidgetItem* rang = TableCandidats->item(int(i), Rang);
    rang->setFlags(rang->flags() | Qt::ItemIsUserCheckable);
    rang->setCheckState(i < COURBES ? Qt::Checked : Qt::Unchecked);
    if (!candidat.mesure.CouvreBande()) {
      TableCandidats->item(int(i), Bande)->setForeground(QColor(176, 0, 0));
      TableCandidats->item(int(i), Bande)
          ->setToolTip(u"Ne tient pas la bande : "_s +
                       Implantation::RaisonHorsBande(Implantation::EtudeDuCandidat(candidat), ds));
    }
    TableCandidats->item(int(i), Boucle)
        ->setToolTip(NomBoucle(candidat.boucle.sommet, candidat.boucle.alimentation) +
                     TexteElements(candidat));
    if (!candidat.limites.empty()) {
      TableCandidats->item(int(i), Limite)->setToolTip(Forme::TexteLimites(candidat.limites));
    }
    TableCandidats->item(int(i), Vue)
        ->setData(Qt::DecorationRole, Vignette(triangles[i], candidat.boucle.alimentation,
                                               demande.site.hauteurMaxM, echelle));
  }
  // The table as wide as its columns, the chart the rest.
  TableCandidats->resizeColumnsToContents();
  const int largeur = TableCandidats->horizontalHeader()->length() +
                      TableCandidats->verticalScrollBar()->sizeHint().width() +
                      2 * TableCandidats->frameWidth();
  Resultats->setSizes({largeur, std::max(0, Resultats->width() - largeur)});
  MontrerCoupesCochees();
}

void TPartieConception::MontrerCoupesCochees() {
  const TEtatConception& c = FSource.Etat().conception;
  if (!c.resultat || !c.lancee) {
    return;
  }
  std::vector<TCoupeNommee> coupes;
  for (int i = 0; i < TableCandidats->rowCount() && i < int(c.resultat->candidats.size()); ++i) {
    if (TableCandidats->item(i, Rang)->checkState() != Qt::Checked) {
      continue;
    }
    const Conception::TCandidat& candidat = c.resultat->candidats[size_t(i)];
    coupes.push_back({u"%1. "_s.arg(i + 1) +
                          NomCourt(candidat.boucle.sommet, candidat.boucle.alimentation) +
                          TexteElements(candidat),
                      Implantation::EtudeDuCandidat(candidat).coupeTravers});
  }
  MontrerCoupes(coupes, c.lancee->objectif);
}

void TPartieConception::MontrerCoupes(const std::vector<TCoupeNommee>& coupes,
                                      const Conception::TObjectif& objectif) {
  const double elevation = objectif.ElevationDeg();
  const QString visee = objectif.but == Conception::TBut::Proche
                            ? u"zénith (objectif)"_s
                            : u"objectif %1°"_s.arg(Noyau::LocaliserNombres(
                                  QString::number(elevation), FSeparateurDecimal));
  QChart* ancien = VueCoupes->chart();
  VueCoupes->setChart(GraphiqueCoupesTravers(coupes, elevation, visee));
  delete ancien;
  LabelLegende->setText(Legende(coupes, visee));
}
