#include "analyse/PartieMesure.h"

#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "calc/NombresRegionaux.h"
#include "projet/TexteProjet.h"
#include "ui/Polices.h"
#include "ui/ServiceDialogues.h"
#include "verification/Reglages.h"

using namespace Qt::StringLiterals;

namespace {

const QString SORTE_RELEVES = u"releve"_s;  // the analyser's files, for the folder remembered

// Where a sweep was taken, in the list's order.
enum TLieu { ATraversStub, PointAlimentation, AuPoste };

TLieu Lieu(const TDemandeMesure& demande) {
  return demande.auPoste                 ? AuPoste
         : demande.AuPointAlimentation() ? PointAlimentation
                                         : ATraversStub;
}

// What was taken of the sweep, and how to say otherwise.
QString PhraseLieu(TLieu lieu) {
  static const QString LIEUX[] = {
      u"au poste, à travers l'adaptation choisie : son SWR minimal sert"_s,
      u"au point d'alimentation : sa résonance sert"_s,
      u"au poste, à travers l'adaptation et le câble : ramené au point d'alimentation"_s};
  return u"Relevé lu comme pris "_s + LIEUX[lieu] + u" (sinon, changez « Relevé pris »)."_s;
}

// The shown value follows the state, but not under the user's fingers.
void Montrer(QDoubleSpinBox* spin, double valeur) {
  if (!spin->hasFocus()) {
    spin->setValue(valeur);
  }
}

QDoubleSpinBox* Spin(const QString& suffixe, double pas, QWidget* parent) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setDecimals(3);
  spin->setSingleStep(pas);
  spin->setSuffix(suffixe);
  return spin;
}

}  // namespace

TPartieMesure::TPartieMesure(ISourceAnalyse& source, IServiceDialogues& dialogues, QChar ds,
                             QWidget* parent)
    : QWidget(parent), FSource(source), FDialogues(dialogues), FSeparateurDecimal(ds) {
  SpinPerimetreConstruit = Spin(u" m"_s, 0.01, this);
  SpinPerimetreConstruit->setToolTip(u"Le périmètre du fil que l'analyseur a mesuré"_s);
  ComboBoxGrandeur = new QComboBox(this);
  // In the order of Mesure::TMesure::TGrandeur.
  ComboBoxGrandeur->addItem(u"Résonance (X = 0 au point d'alimentation)"_s);
  ComboBoxGrandeur->addItem(u"SWR minimal (à travers l'adaptation)"_s);
  SpinFrequenceMesuree = Spin(u" MHz"_s, 0.005, this);
  BtnConseiller = new QPushButton(u"Conseiller la coupe"_s, this);
  BtnImporter = new QPushButton(u"Importer une mesure…"_s, this);
  ComboBoxLieu = new QComboBox(this);
  ComboBoxLieu->addItems({u"Relevé pris au poste, à travers l'adaptation"_s,
                          u"Relevé pris au point d'alimentation"_s,
                          u"Relevé pris au poste, à travers l'adaptation et le câble"_s});
  ComboBoxLieu->setToolTip(u"Où l'analyseur était branché pour le relevé importé"_s);
  // The file's name is shown as it is, whatever it holds.
  LabelMesure = new QLabel(this);
  LabelMesure->setTextFormat(Qt::PlainText);
  LabelMesure->setWordWrap(true);
  LabelCoupe = new QLabel(this);
  LabelCoupe->setWordWrap(true);
  QFont gras = PoliceSegoeUI(10);
  gras.setBold(true);
  LabelCoupe->setFont(gras);
  LabelCoupe->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* grille = new QGridLayout(this);
  grille->addWidget(new QLabel(u"Périmètre construit :"_s, this), 0, 0);
  grille->addWidget(SpinPerimetreConstruit, 0, 1);
  grille->addWidget(ComboBoxGrandeur, 1, 0);
  grille->addWidget(SpinFrequenceMesuree, 1, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnConseiller);
  boutons->addWidget(BtnImporter);
  boutons->addWidget(ComboBoxLieu);
  boutons->addStretch(1);
  grille->addLayout(boutons, 2, 0, 1, 3);
  grille->addWidget(LabelMesure, 3, 0, 1, 3);
  grille->addWidget(LabelCoupe, 4, 0, 1, 3);
  grille->setColumnStretch(2, 1);

  connect(BtnConseiller, &QPushButton::clicked, this, &TPartieMesure::Conseiller);
  connect(BtnImporter, &QPushButton::clicked, this, &TPartieMesure::Importer);
  connect(ComboBoxLieu, &QComboBox::activated, this, &TPartieMesure::ChangerLieu);
  // For a sweep imported, the quantity says where it was taken: at the feed point, a resonance.
  connect(ComboBoxGrandeur, &QComboBox::activated, this, [this](int grandeur) {
    const auto& mesure = FSource.Etat().mesure;
    if (mesure && mesure->demande.releve) {
      ChangerLieu(Mesure::TMesure::TGrandeur(grandeur) == Mesure::TMesure::TGrandeur::Resonance
                      ? PointAlimentation
                      : ATraversStub);
    } else {
      Suivre();
    }
  });
  connect(SpinPerimetreConstruit, &QDoubleSpinBox::editingFinished, this, &TPartieMesure::Suivre);
  connect(SpinFrequenceMesuree, &QDoubleSpinBox::editingFinished, this, &TPartieMesure::Suivre);
}

// The measurement shown: the imported sweep's while its figure is left as read, else the one
// typed in.
TDemandeMesure TPartieMesure::DemandeAffichee() const {
  TDemandeMesure demande;
  demande.perimetreConstruitM = SpinPerimetreConstruit->value();
  demande.mesure.grandeur = Mesure::TMesure::TGrandeur(ComboBoxGrandeur->currentIndex());
  demande.mesure.frequenceMHz = SpinFrequenceMesuree->value();
  const auto& mesure = FSource.Etat().mesure;
  // A sweep from the shack gives its frequency once carried back: only the perimeter is typed.
  if (mesure && mesure->demande.releve && mesure->demande.auPoste) {
    TDemandeMesure depuisLePoste = mesure->demande;
    depuisLePoste.perimetreConstruitM = demande.perimetreConstruitM;
    return depuisLePoste;
  }
  if (mesure && mesure->demande.releve &&
      mesure->demande.mesure.grandeur == demande.mesure.grandeur &&
      std::abs(mesure->demande.mesure.frequenceMHz - demande.mesure.frequenceMHz) <
          0.5 * std::pow(10, -SpinFrequenceMesuree->decimals())) {
    demande.mesure = mesure->demande.mesure;
    demande.releve = mesure->demande.releve;
  }
  return demande;
}

void TPartieMesure::Conseiller() {
  FSource.Mesurer(DemandeAffichee());
}

// Once a measurement is given, the cut follows what is typed.
void TPartieMesure::Suivre() {
  const auto& mesure = FSource.Etat().mesure;
  if (mesure && !(DemandeAffichee() == mesure->demande)) {
    Conseiller();
  }
}

void TPartieMesure::Importer() {
  const TEtatVerification& etat = FSource.Etat();
  if (!etat.calcul) {
    return;
  }
  const auto chemin = FDialogues.DemanderCheminOuverture(
      {u"Importer une mesure de l'analyseur"_s,
       {u"Relevés d'analyseur (*.s1p *.S1P *.csv *.CSV)"_s, u"Tous les fichiers (*)"_s},
       DossierDeDepart(SORTE_RELEVES)});
  if (!chemin) {
    return;
  }
  RetenirDossier(SORTE_RELEVES, *chemin);
  const double f0 = etat.calcul->FFrequence;
  const auto releve = Mesure::LireFichierReleve(*chemin, f0);
  if (const auto* raison = std::get_if<QString>(&releve)) {
    Refuser(*raison);
    return;
  }
  TDemandeMesure demande{SpinPerimetreConstruit->value(), {}, std::get<Mesure::TReleve>(releve)};
  demande.mesure.source = QFileInfo(*chemin).fileName();
  if (const auto raison = Lire(demande, TLieu(ComboBoxLieu->currentIndex()))) {
    Refuser(*raison);
    return;
  }
  FSource.Mesurer(demande);
}

// The measurement a sweep gives where it was taken; or why it gives none. From the shack through
// the match, the carrying back needs the analysis: it is the check's to do.
std::optional<QString> TPartieMesure::Lire(TDemandeMesure& demande, int lieu) const {
  const Mesure::TReleve& releve = *demande.releve;
  demande.auPoste = lieu == AuPoste;
  if (demande.auPoste) {
    if (!releve.impedances) {
      return u"Un relevé de SWR seul ne se ramène pas au point d'alimentation : il y faut R et X "
             u"(ou S, dans un fichier .s1p)."_s;
    }
    demande.mesure.grandeur = Mesure::TMesure::TGrandeur::Resonance;
    return std::nullopt;
  }
  const auto mesure = Mesure::MesureDuReleve(releve, FSource.Etat().calcul->FFrequence,
                                             lieu == PointAlimentation, demande.mesure.source);
  if (const auto* raison = std::get_if<QString>(&mesure)) {
    return *raison;
  }
  demande.mesure = std::get<Mesure::TMesure>(mesure);
  return std::nullopt;
}

// The same sweep, read as taken elsewhere.
void TPartieMesure::ChangerLieu(int lieu) {
  const auto& etat = FSource.Etat();
  if (!etat.mesure || !etat.mesure->demande.releve) {
    return;  // said for the next file imported
  }
  TDemandeMesure demande = etat.mesure->demande;
  if (const auto raison = Lire(demande, lieu)) {
    ComboBoxLieu->setCurrentIndex(Lieu(etat.mesure->demande));
    ComboBoxGrandeur->setCurrentIndex(int(etat.mesure->demande.mesure.grandeur));
    Refuser(*raison);
    return;
  }
  demande.perimetreConstruitM = SpinPerimetreConstruit->value();
  FSource.Mesurer(demande);
}

void TPartieMesure::Refuser(const QString& raison) {
  FDialogues.Message(TIconeMessage::Erreur, u"Mesure refusée"_s,
                     Noyau::LocaliserNombres(raison, FSeparateurDecimal));
}

void TPartieMesure::Afficher() {
  const TEtatVerification& etat = FSource.Etat();
  setEnabled(etat.calcul.has_value());
  LabelCoupe->clear();
  if (!etat.calcul) {
    LabelMesure->clear();
    return;
  }
  const double f0 = etat.calcul->FFrequence;
  SpinPerimetreConstruit->setRange(
      etat.calcul->FPerimetre / Mesure::RAPPORT_PERIMETRE_CONSTRUIT_MAX,
      etat.calcul->FPerimetre * Mesure::RAPPORT_PERIMETRE_CONSTRUIT_MAX);
  SpinFrequenceMesuree->setDecimals(Mesure::DecimalesFrequenceMesuree(f0));
  SpinFrequenceMesuree->setRange(f0 * (1 - Mesure::ECART_RELEVE_MAX),
                                 f0 * (1 + Mesure::ECART_RELEVE_MAX));
  if (!etat.mesure) {
    // Until the analyser speaks: the loop cut as the analysis advised, measured at F.
    Montrer(SpinPerimetreConstruit, etat.resultat && etat.resultat->ajustage
                                        ? etat.resultat->ajustage->perimetreM
                                        : etat.calcul->FPerimetre);
    Montrer(SpinFrequenceMesuree, f0);
    LabelMesure->setText(
        u"Tapez ce que l'analyseur montre sur la boucle construite, ou importez son relevé "
        u"(.s1p, .csv)."_s);
    return;
  }
  const TEtatMesure& m = *etat.mesure;
  Montrer(SpinPerimetreConstruit, m.demande.perimetreConstruitM);
  ComboBoxGrandeur->setCurrentIndex(int(m.demande.mesure.grandeur));
  Montrer(SpinFrequenceMesuree,
          m.conseil ? m.conseil->mesure.frequenceMHz : m.demande.mesure.frequenceMHz);
  const QString lieu = m.demande.releve ? u" "_s + PhraseLieu(Lieu(m.demande)) : QString();
  if (m.demande.releve) {
    ComboBoxLieu->setCurrentIndex(Lieu(m.demande));
  }
  if (m.erreur) {
    LabelMesure->setText(Noyau::LocaliserNombres(m.erreur->message, FSeparateurDecimal) + lieu);
  } else if (!m.conseil) {
    LabelMesure->setText(u"Conseil NEC-2 en cours…"_s + lieu);
  } else {
    LabelMesure->setText(Mesure::PhraseMesure(*m.conseil, FSeparateurDecimal) + lieu);
    const QString ou = Projet::PhraseRetouche(etat.ProjetCourant(), *m.conseil, FSeparateurDecimal);
    LabelCoupe->setText(Mesure::PhraseConseil(*m.conseil, FSeparateurDecimal) +
                        (ou.isEmpty() ? QString() : u' ' + ou));
  }
}
