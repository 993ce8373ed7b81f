#include "analyse/PartieBandes.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/NombresRegionaux.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"

using namespace Qt::StringLiterals;

TPartieBandes::TPartieBandes(ISourceAnalyse& source, QChar ds, QWidget* parent)
    : QWidget(parent), FSource(source), FSeparateurDecimal(ds) {
  LabelBandes = new QLabel(this);
  LabelBandes->setWordWrap(true);
  TableBandes = new QTableWidget(0, 7, this);
  TableBandes->setHorizontalHeaderLabels({u"Bande"_s, u"f (MHz)"_s, u"R (Ω)"_s, u"X (Ω)"_s,
                                          u"SWR au poste"_s, u"Pertes"_s, u"Verdict"_s});
  TableBandes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TableBandes->setFocusPolicy(Qt::NoFocus);
  TableBandes->setWordWrap(false);
  TableBandes->verticalHeader()->hide();
  TableBandes->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).lineSpacing() + 6);
  TableBandes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TableBandes->horizontalHeader()->setStretchLastSection(true);
  TableBandes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* colonne = new QVBoxLayout(this);
  colonne->addWidget(LabelBandes);
  colonne->addWidget(TableBandes, 1);
}

void TPartieBandes::Afficher() {
  const TEtatVerification& etat = FSource.Etat();
  const bool enCours = etat.phase == TPhaseVerification::EnCours ||
                       (etat.resultat && !etat.bandes && !etat.erreurBandes);
  if (FPrecedents.Garder(*TableBandes,
                         etat.calcul ? std::optional(etat.calcul->FFrequence) : std::nullopt,
                         etat.bandes && etat.resultat, enCours)) {
    LabelBandes->setText(
        u"Calcul NEC-2 des autres bandes en cours… Les chiffres en gris sont ceux "
        u"du réglage précédent."_s);
    return;
  }
  TableBandes->setRowCount(0);
  if (etat.phase == TPhaseVerification::EnCours) {
    LabelBandes->setText(u"Analyse NEC-2 en cours…"_s);
    return;
  }
  if (etat.phase == TPhaseVerification::Echec) {
    LabelBandes->setText(
        u"Pas d'autres bandes : l'analyse NEC-2 a échoué (la raison est en haut de la fenêtre)."_s);
    return;
  }
  if (!etat.resultat) {
    LabelBandes->setText(u"Calculez pour voir les autres bandes."_s);
    return;
  }
  if (etat.erreurBandes) {
    LabelBandes->setText(Noyau::LocaliserNombres(etat.erreurBandes->message, FSeparateurDecimal));
    return;
  }
  if (!etat.bandes) {
    LabelBandes->setText(u"Calcul NEC-2 des autres bandes en cours…"_s);
    return;
  }
  const Noyau::TFormateur f{FSeparateurDecimal};
  const Etude::TAdaptationAnalyse a = etat.Adaptation();
  LabelBandes->setText(
      u"La boucle ajustée de %1 m, à travers %2%3 : bords et milieu de chaque bande. Le verdict "
      u"vaut pour toute la bande, d'après son pire point (survolez-le pour sa raison) : sans "
      u"coupleur, SWR ≤ %4 au poste ; avec coupleur, SWR ≤ %5 ; déconseillé, %6 dB de pertes ou "
      u"plus."_s.arg(f(*a.perimetreBandes, 3), a.Choisie().nom,
                     a.descente ? u" et "_s + a.descente->ligne.nom : QString(),
                     f(Ligne::TOS_SANS_COUPLEUR, 0), f(Ligne::TOS_COUPLEUR_MAX, 0),
                     f(Ligne::PERTE_MAX_DB, 0)));
  for (const Etude::TBandeAdaptee& adaptee : a.bandes) {
    if (!adaptee.bilan) {
      const int rang = TableBandes->rowCount();
      TableBandes->insertRow(rang);
      auto* bande = new QTableWidgetItem(adaptee.bande);
      auto* raison = new QTableWidgetItem(Etude::SansBilan(adaptee, FSeparateurDecimal));
      raison->setToolTip(Etude::RaisonSansBilan(adaptee, FSeparateurDecimal));
      TableBandes->setItem(rang, 0, bande);
      TableBandes->setItem(rang, 1, raison);
      TableBandes->setSpan(rang, 1, 1, TableBandes->columnCount() - 1);
      continue;
    }
    const Ligne::TBilanBande& b = *adaptee.bilan;
    for (const Ligne::TPointBande& p : b.points) {
      const int rang = TableBandes->rowCount();
      TableBandes->insertRow(rang);
      const QStringList textes = {b.bande,
                                  f(p.frequenceMHz, 3),
                                  f(p.z.real(), 1),
                                  f(p.z.imag(), 1),
                                  Etude::TexteTOS(p.tosPoste, FSeparateurDecimal),
                                  f(p.perteDb, 2) + u" dB"_s,
                                  Ligne::TexteVerdict(b.verdict).toString()};
      for (int colonne = 0; colonne < textes.size(); ++colonne) {
        TableBandes->setItem(rang, colonne, new QTableWidgetItem(textes[colonne]));
      }
      // The verdict covers the band: what set it, on hovering.
      TableBandes->item(rang, textes.size() - 1)
          ->setToolTip(Ligne::RaisonVerdict(b, FSeparateurDecimal));
    }
  }
}
