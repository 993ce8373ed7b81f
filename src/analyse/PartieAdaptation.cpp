#include "analyse/PartieAdaptation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double LONGUEUR_DESCENTE_PAR_DEFAUT_M = 20;
constexpr double LONGUEUR_DESCENTE_MAX_M = 1000;

// The catalogue's notes are written with full stops; the window writes the user's separator.
QString TexteSource(const Ligne::TLigne& ligne, QChar ds) {
  return Noyau::LocaliserNombres(ligne.source + u"\n"_s + ligne.remarque, ds);
}

}  // namespace

TPartieAdaptation::TPartieAdaptation(ISourceAnalyse& source, QChar ds, QWidget* parent)
    : QWidget(parent), FSource(source), FSeparateurDecimal(ds) {
  TableOptions = new QTableWidget(0, 7, this);
  TableOptions->setHorizontalHeaderLabels({u"Adaptation"_s, u"Degrés"_s, u"À couper"_s,
                                           u"SWR à F"_s, u"Au pire sur la bande"_s,
                                           u"Bande SWR < 2"_s, u"Pertes"_s});
  TableOptions->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableOptions->setSelectionBehavior(QAbstractItemView::SelectRows);
  TableOptions->setSelectionMode(QAbstractItemView::SingleSelection);
  TableOptions->setWordWrap(false);
  TableOptions->verticalHeader()->hide();
  TableOptions->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).lineSpacing() + 4);
  // The figures whole, the name taking what is left: nothing to scroll sideways.
  TableOptions->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TableOptions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  TableOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  TableOptions->setToolTip(u"Cliquez une ligne pour choisir l'adaptation"_s);

  ComboBoxDescente = new QComboBox(this);
  ComboBoxDescente->addItem(u"Aucune"_s);
  for (const Ligne::TLigne& l : Ligne::Catalogue()) {
    ComboBoxDescente->addItem(l.nom);
    ComboBoxDescente->setItemData(ComboBoxDescente->count() - 1, TexteSource(l, ds),
                                  Qt::ToolTipRole);
  }
  SpinLongueurDescente = new QDoubleSpinBox(this);
  SpinLongueurDescente->setRange(0.1, LONGUEUR_DESCENTE_MAX_M);
  SpinLongueurDescente->setDecimals(1);
  SpinLongueurDescente->setSuffix(u" m"_s);
  SpinLongueurDescente->setValue(LONGUEUR_DESCENTE_PAR_DEFAUT_M);
  ComboBoxDescente->addItem(Etude::NOM_LIGNE_PERSONNELLE);
  CheckPersonnelle = new QCheckBox(u"Ligne personnelle"_s, this);
  CheckPersonnelle->setToolTip(u"Une ligne à soi, proposée avec celles du catalogue"_s);
  const auto spin = [this](Etude::TPlage plage, int decimales, const QString& suffixe,
                           double valeur) {
    auto* s = new QDoubleSpinBox(this);
    s->setRange(plage.min, plage.max);
    s->setDecimals(decimales);
    s->setSuffix(suffixe);
    s->setValue(valeur);
    return s;
  };
  SpinZ0Personnelle = spin(Etude::PLAGE_Z0_PERSONNELLE, 0, u" Ω"_s, 75);
  SpinVelocitePersonnelle = spin(Etude::PLAGE_VELOCITE_PERSONNELLE, 2, QString(), 0.8);
  SpinPertePersonnelle = spin(Etude::PLAGE_PERTE_PERSONNELLE, 2, u" dB/100 m à F"_s, 3);
  LabelDescente = new QLabel(this);
  LabelDescente->setWordWrap(true);
  LabelDescente->setTextInteractionFlags(Qt::TextSelectableByMouse);

  // The options take the height; the personal line's figures show only once it is asked for.
  auto* grille = new QGridLayout(this);
  grille->setContentsMargins(4, 4, 4, 4);
  grille->setVerticalSpacing(4);
  grille->addWidget(TableOptions, 0, 0, 1, 5);
  grille->addWidget(new QLabel(u"Descente au poste :"_s, this), 1, 0);
  grille->addWidget(ComboBoxDescente, 1, 1);
  grille->addWidget(SpinLongueurDescente, 1, 2);
  grille->setColumnStretch(3, 1);
  grille->addWidget(CheckPersonnelle, 1, 4);
  PersonnelleDetail = new QWidget(this);
  auto* personnelle = new QHBoxLayout(PersonnelleDetail);
  personnelle->setContentsMargins(0, 0, 0, 0);
  personnelle->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{
           new QLabel(u"Z0"_s, this), SpinZ0Personnelle, new QLabel(u"vélocité"_s, this),
           SpinVelocitePersonnelle, new QLabel(u"pertes"_s, this), SpinPertePersonnelle}) {
    personnelle->addWidget(w);
  }
  grille->addWidget(PersonnelleDetail, 2, 0, 1, 5);
  grille->addWidget(LabelDescente, 3, 0, 1, 5);
  grille->setRowStretch(0, 1);

  connect(TableOptions, &QTableWidget::cellClicked, this, [this](int rang, int) { Choisir(rang); });
  connect(ComboBoxDescente, &QComboBox::activated, this, &TPartieAdaptation::ChangerDescente);
  connect(CheckPersonnelle, &QCheckBox::clicked, this, &TPartieAdaptation::ChangerDescente);
  for (QDoubleSpinBox* s :
       {SpinLongueurDescente, SpinZ0Personnelle, SpinVelocitePersonnelle, SpinPertePersonnelle}) {
    connect(s, &QDoubleSpinBox::editingFinished, this, &TPartieAdaptation::ChangerDescente);
  }
}

void TPartieAdaptation::Choisir(int rang) {
  const TEtatVerification& etat = FSource.Etat();
  if (!etat.resultat) {
    return;
  }
  const Etude::TAdaptationAnalyse a = etat.Adaptation();
  if (rang < 0 || rang >= int(a.options.size())) {
    return;
  }
  TReglageAnalyse reglage = etat.reglage;
  reglage.adaptation.choix = a.options[size_t(rang)].code;
  FSource.Regler(reglage);
}

// The feeder and the builder's own line as the controls show them.
TReglageAnalyse TPartieAdaptation::ReglageAffiche() const {
  TReglageAnalyse reglage = FSource.Etat().reglage;
  Etude::TChoixAdaptation& choix = reglage.adaptation;
  choix.personnelle.reset();
  if (CheckPersonnelle->isChecked()) {
    choix.personnelle =
        Etude::TLignePersonnelle{SpinZ0Personnelle->value(), SpinVelocitePersonnelle->value(),
                                 SpinPertePersonnelle->value()};
  }
  const int index = ComboBoxDescente->currentIndex();
  const bool personnelle = index == ComboBoxDescente->count() - 1;
  choix.descente.reset();
  if (personnelle && choix.personnelle) {
    choix.descente = Ligne::TDescente{Etude::LigneAFaire(), SpinLongueurDescente->value()};
  } else if (index > 0 && !personnelle) {
    choix.descente =
        Ligne::TDescente{Ligne::Catalogue()[size_t(index - 1)], SpinLongueurDescente->value()};
  }
  return reglage;
}

void TPartieAdaptation::ChangerDescente() {
  const TReglageAnalyse reglage = ReglageAffiche();
  if (!(reglage == FSource.Etat().reglage)) {
    FSource.Regler(reglage);
  }
}

void TPartieAdaptation::Afficher() {
  const TEtatVerification& etat = FSource.Etat();
  const auto& descente = etat.reglage.adaptation.descente;
  ComboBoxDescente->setCurrentIndex(descente ? ComboBoxDescente->findText(descente->ligne.nom) : 0);
  const auto& personnelle = etat.reglage.adaptation.personnelle;
  CheckPersonnelle->setChecked(personnelle.has_value());
  if (personnelle) {
    SpinZ0Personnelle->setValue(personnelle->z0Ohm);
    SpinVelocitePersonnelle->setValue(personnelle->velocite);
    SpinPertePersonnelle->setValue(personnelle->perteDb100mAF);
  }
  PersonnelleDetail->setVisible(personnelle.has_value());
  if (descente && !SpinLongueurDescente->hasFocus()) {
    SpinLongueurDescente->setValue(descente->longueurM);
  }
  SpinLongueurDescente->setEnabled(descente.has_value());
  setEnabled(etat.resultat.has_value());
  if (!etat.resultat) {
    TableOptions->setRowCount(0);
    LabelDescente->clear();
    return;
  }
  const Noyau::TFormateur f{FSeparateurDecimal};
  const Etude::TAdaptationAnalyse a = etat.Adaptation();
  // The options match the loop to cut, not the analysed one the table above describes: say which.
  const Etude::TResultatAnalyse& r = *etat.resultat;
  const QString perimetre = f(r.ajustage ? r.ajustage->perimetreM : r.modele.perimetreM, 3);
  QTableWidgetItem* entete = TableOptions->horizontalHeaderItem(0);
  entete->setText(u"Adaptation (boucle %1 m)"_s.arg(perimetre));
  entete->setToolTip(
      r.ajustage
          ? u"Pour la boucle à couper, ajustée par NEC-2 (%1 m) : son impédance à F est celle de "
            u"NEC-2, autour de F le balayage de la boucle des formules mis à son échelle."_s.arg(
                perimetre)
          : u"Pour la boucle des formules (%1 m) : l'ajustage n'a pas abouti."_s.arg(perimetre));
  TableOptions->setRowCount(int(a.options.size()));
  for (int i = 0; i < int(a.options.size()); ++i) {
    const Ligne::TOptionAdaptation& o = a.options[size_t(i)];
    // Short figures in the cells; the whole sentence and the line's source on hovering.
    QStringList degres, metres;
    for (size_t k = 0; k < o.degres.size(); ++k) {
      degres << f(o.degres[k], 1) + u"°"_s;
      metres << f(o.longueursM[k], 3);
    }
    const QStringList textes = {(size_t(i) == a.choisie ? u"▶ "_s : QString()) + o.nom,
                                degres.isEmpty() ? u"—"_s : degres.join(u" + "_s),
                                metres.isEmpty() ? u"—"_s : metres.join(u" + "_s) + u" m"_s,
                                Etude::TexteTOS(o.tosF, FSeparateurDecimal),
                                Etude::TexteTOS(o.pireBande.tos, FSeparateurDecimal) + u" à "_s +
                                    f(o.pireBande.frequenceMHz, 3),
                                Etude::TexteLargeurTos2(o, FSeparateurDecimal),
                                f(o.perteDb, 2) + u" dB"_s};
    const QString bulle =
        Etude::TexteLongueurs(o, FSeparateurDecimal) +
        (o.ligne ? u"\n"_s + TexteSource(*o.ligne, FSeparateurDecimal) : QString());
    for (int colonne = 0; colonne < textes.size(); ++colonne) {
      auto* cellule = new QTableWidgetItem(textes[colonne]);
      cellule->setToolTip(bulle);
      TableOptions->setItem(i, colonne, cellule);
    }
  }
  TableOptions->horizontalHeaderItem(4)->setToolTip(
      u"SWR au poste, à travers l'adaptation et la descente, sur "_s +
      Etude::TexteExigenceBande(a.bande, FSeparateurDecimal));
  TableOptions->selectRow(int(a.choisie));
  LabelDescente->setText(u"Adaptation choisie : "_s + a.Choisie().nom + u". "_s +
                         Etude::PhraseDescente(a, FSeparateurDecimal) + u'.');
}
