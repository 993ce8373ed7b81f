#include "analyse/PartieReglages.h"

#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "calc/NombresRegionaux.h"
#include "calc/Validation.h"
#include "forme/Triangle.h"
#include "implantation/ImplantationNec.h"
#include "ligne/Catalogue.h"
#include "nec/ModeleNec.h"

using namespace Qt::StringLiterals;

namespace {

// A figure set finer than the field shows stays as set until another is typed: a loop applied
// from the site search keeps its millimetres.
double Lue(const QDoubleSpinBox* spin, std::optional<double> reglee) {
  const double pas = std::pow(10, -spin->decimals());
  return reglee && std::abs(spin->value() - *reglee) <= pas / 2 + 1e-9 ? *reglee : spin->value();
}

}  // namespace

TPartieReglages::TPartieReglages(ISourceAnalyse& source, QChar ds, QWidget* parent)
    : QWidget(parent), FSource(source), FSeparateurDecimal(ds) {
  auto* groupeSol = new QGroupBox(u"Sol"_s, this);
  auto* ligneSol = new QHBoxLayout(groupeSol);
  ComboBoxSol = new QComboBox(this);
  for (const Nec::TDescriptionSol& sol : Nec::SOLS) {
    ComboBoxSol->addItem(sol.nom.toString());
  }
  ligneSol->addWidget(ComboBoxSol);
  ligneSol->addWidget(new QLabel(u"Point bas :"_s, this));
  SpinHauteur = new QDoubleSpinBox(this);
  SpinHauteur->setRange(Nec::HAUTEUR_MIN, Nec::HAUTEUR_MAX);
  SpinHauteur->setDecimals(Nec::DECIMALES_HAUTEUR);
  SpinHauteur->setSuffix(u" m"_s);
  SpinHauteur->setToolTip(u"Hauteur du point le plus bas de la boucle au-dessus du sol"_s);
  ligneSol->addWidget(SpinHauteur);
  LabelPointHaut = new QLabel(this);
  ligneSol->addWidget(LabelPointHaut);

  auto* groupeFil = new QGroupBox(u"Fil"_s, this);
  auto* ligneFil = new QHBoxLayout(groupeFil);
  ComboBoxConducteur = new QComboBox(this);
  for (const Nec::TDescriptionConducteur& c : Nec::CONDUCTEURS) {
    QString nom = c.nom.toString();
    nom[0] = nom[0].toUpper();
    ComboBoxConducteur->addItem(nom);
  }
  ComboBoxIsolant = new QComboBox(this);
  for (const Nec::TDescriptionIsolant& i : Nec::ISOLANTS) {
    ComboBoxIsolant->addItem(i.nom.toString());
  }
  SpinDiametreIsolant = new QDoubleSpinBox(this);
  SpinDiametreIsolant->setRange(0.1, 100);
  SpinDiametreIsolant->setDecimals(1);
  SpinDiametreIsolant->setSingleStep(0.1);
  SpinDiametreIsolant->setSuffix(u" mm"_s);
  SpinDiametreIsolant->setToolTip(u"Diamètre extérieur, sur l'isolant"_s);
  SpinPermittivite = new QDoubleSpinBox(this);
  SpinPermittivite->setRange(Nec::PERMITTIVITE_MIN, Nec::PERMITTIVITE_MAX);
  SpinPermittivite->setDecimals(1);
  SpinPermittivite->setSingleStep(0.1);
  SpinPermittivite->setToolTip(u"Permittivité relative de l'isolant"_s);
  ligneFil->addWidget(ComboBoxConducteur);
  ligneFil->addWidget(ComboBoxIsolant);
  ligneFil->addWidget(new QLabel(u"Ø sur l'isolant :"_s, this));
  ligneFil->addWidget(SpinDiametreIsolant);
  ligneFil->addWidget(new QLabel(u"εr :"_s, this));
  ligneFil->addWidget(SpinPermittivite);

  // The shape the supports allow: the same sides of wire, another triangle.
  auto* groupeForme = new QGroupBox(u"Forme"_s, this);
  auto* grilleForme = new QGridLayout(groupeForme);
  ComboBoxSommet = new QComboBox(this);
  ComboBoxSommet->addItems({u"Sommet en haut"_s, u"Sommet en bas"_s});
  ComboBoxDonneeForme = new QComboBox(this);
  ComboBoxDonneeForme->addItems({u"Angle au sommet"_s, u"Point le plus haut"_s});
  SpinForme = new QDoubleSpinBox(this);
  SpinForme->setDecimals(1);
  ComboBoxAlimentation = new QComboBox(this);
  ComboBoxAlimentation->addItem(u"Selon la polarisation"_s);
  for (const Forme::TDescriptionAlimentation& a : Forme::ALIMENTATIONS) {
    QString nom = a.nom.toString();
    nom[0] = nom[0].toUpper();
    ComboBoxAlimentation->addItem(nom);
  }
  ComboBoxAlimentation->setToolTip(u"Où la ligne d'alimentation est raccordée"_s);
  grilleForme->addWidget(ComboBoxSommet, 0, 0);
  grilleForme->addWidget(ComboBoxDonneeForme, 0, 1);
  grilleForme->addWidget(SpinForme, 0, 2);
  grilleForme->addWidget(ComboBoxAlimentation, 1, 0, 1, 2);

  ComboBoxElements = new QComboBox(this);
  ComboBoxElements->addItems(
      {u"1 élément"_s, u"2 éléments, réflecteur"_s, u"2 éléments, commutable"_s});
  ComboBoxElements->setToolTip(
      u"Une boucle, ou deux : la deuxième derrière la première, fermée (réflecteur) ou égale "
      u"avec un stub que des relais permutent (commutable)"_s);
  SpinEspacement = new QDoubleSpinBox(this);
  SpinEspacement->setRange(0.01, 1000);
  SpinEspacement->setDecimals(3);
  SpinEspacement->setSuffix(u" m"_s);
  SpinEspacement->setPrefix(u"d "_s);
  SpinEspacement->setToolTip(u"Écart entre les deux boucles"_s);
  SpinReflecteur = new QDoubleSpinBox(this);
  SpinReflecteur->setRange(0.001, 1000);
  SpinReflecteur->setDecimals(3);
  SpinReflecteur->setSuffix(u" m"_s);
  ComboBoxStub = new QComboBox(this);
  for (const Ligne::TLigne& l : Ligne::Catalogue()) {
    for (const auto& [extremite, nom] : {std::pair{Ligne::TExtremite::Court, u"court-circuité"_s},
                                         std::pair{Ligne::TExtremite::Ouvert, u"ouvert"_s}}) {
      ComboBoxStub->addItem(l.nom + u' ' + nom, QVariant::fromValue(int(extremite)));
    }
  }
  ComboBoxStub->setToolTip(u"La ligne du stub et son bout"_s);
  // A loop alone keeps the two rows it always had.
  grilleForme->addWidget(ComboBoxElements, 1, 2);
  grilleForme->addWidget(SpinEspacement, 2, 0);
  grilleForme->addWidget(SpinReflecteur, 2, 1);
  grilleForme->addWidget(ComboBoxStub, 2, 2);

  auto* ligne = new QHBoxLayout(this);
  ligne->setContentsMargins(0, 0, 0, 0);
  ligne->addWidget(groupeSol);
  ligne->addWidget(groupeFil);
  ligne->addWidget(groupeForme);
  ligne->addStretch(1);
  connect(ComboBoxSol, &QComboBox::activated, this, &TPartieReglages::Regler);
  connect(SpinHauteur, &QDoubleSpinBox::editingFinished, this, &TPartieReglages::Regler);
  connect(ComboBoxConducteur, &QComboBox::activated, this, &TPartieReglages::Regler);
  connect(ComboBoxIsolant, &QComboBox::activated, this, &TPartieReglages::ChangerIsolant);
  connect(SpinDiametreIsolant, &QDoubleSpinBox::editingFinished, this, &TPartieReglages::Regler);
  connect(SpinPermittivite, &QDoubleSpinBox::editingFinished, this, &TPartieReglages::Regler);
  connect(ComboBoxSommet, &QComboBox::activated, this, &TPartieReglages::Regler);
  connect(ComboBoxDonneeForme, &QComboBox::activated, this, &TPartieReglages::ChangerDonneeForme);
  connect(SpinForme, &QDoubleSpinBox::editingFinished, this, &TPartieReglages::Regler);
  connect(ComboBoxAlimentation, &QComboBox::activated, this, &TPartieReglages::Regler);
  connect(ComboBoxElements, &QComboBox::activated, this, &TPartieReglages::ChangerElements);
  connect(SpinEspacement, &QDoubleSpinBox::editingFinished, this, &TPartieReglages::Regler);
  connect(SpinReflecteur, &QDoubleSpinBox::editingFinished, this, &TPartieReglages::Regler);
  connect(ComboBoxStub, &QComboBox::activated, this, &TPartieReglages::Regler);
}

// Another kind of beam starts from its own defaults.
void TPartieReglages::ChangerElements() {
  const TEtatVerification& etat = FSource.Etat();
  TReglageAnalyse reglage = etat.reglage;
  const int elements = ComboBoxElements->currentIndex();
  if (elements == 0 || !etat.calcul) {
    reglage.reflecteur.reset();
  } else {
    const bool commutable = elements == 2;
    reglage.reflecteur = Nec::ReflecteurParDefaut(
        etat.calcul->FFrequence, etat.calcul->FPerimetre,
        commutable ? std::optional(*Ligne::TrouverLigne(Implantation::LIGNE_STUB_PAR_DEFAUT))
                   : std::nullopt);
  }
  MontrerElements(reglage);
  if (!(reglage == etat.reglage)) {
    FSource.Regler(reglage);
  }
}

void TPartieReglages::MontrerElements(const TReglageAnalyse& reglage) {
  const auto& r = reglage.reflecteur;
  ComboBoxElements->setCurrentIndex(!r ? 0 : r->stub ? 2 : 1);
  SpinEspacement->setVisible(r.has_value());
  SpinReflecteur->setVisible(r.has_value());
  ComboBoxStub->setVisible(r && r->stub);
  if (!r) {
    return;
  }
  SpinEspacement->setValue(r->espacementM);
  if (const auto& stub = r->stub) {
    SpinReflecteur->setPrefix(u"stub "_s);
    SpinReflecteur->setToolTip(u"Longueur du stub, vélocité comprise"_s);
    SpinReflecteur->setValue(stub->longueurM);
    ComboBoxStub->setCurrentIndex(ComboBoxStub->findText(
        stub->ligne.nom +
        (stub->extremite == Ligne::TExtremite::Court ? u" court-circuité"_s : u" ouvert"_s)));
  } else {
    SpinReflecteur->setPrefix(u"réflecteur "_s);
    SpinReflecteur->setToolTip(u"Périmètre du réflecteur fermé"_s);
    SpinReflecteur->setValue(r->perimetreM);
  }
}

void TPartieReglages::ChangerDonneeForme() {
  const TEtatVerification& etat = FSource.Etat();
  TReglageAnalyse reglage = etat.reglage;
  const bool parHauteurs = ComboBoxDonneeForme->currentIndex() == 1;
  if (parHauteurs != reglage.forme.hauteurHauteM.has_value() && etat.calcul) {
    const Forme::TTriangle t =
        Forme::Triangle(reglage.forme, etat.calcul->FPerimetre, reglage.hauteurM);
    if (parHauteurs) {
      reglage.forme.hauteurHauteM = std::round(t.hauteurHauteM * 10) / 10;
    } else {
      reglage.forme.hauteurHauteM.reset();
      reglage.forme.angleSommetDeg = std::round(t.angleSommetDeg * 10) / 10;
    }
  }
  MontrerForme(reglage);
  Regler();
}

// The shape's controls as the setup has it.
void TPartieReglages::MontrerForme(const TReglageAnalyse& reglage) {
  const Forme::TForme& forme = reglage.forme;
  ComboBoxSommet->setCurrentIndex(forme.sommet == Forme::TSommet::Haut ? 0 : 1);
  ComboBoxDonneeForme->setCurrentIndex(forme.hauteurHauteM ? 1 : 0);
  if (forme.hauteurHauteM) {
    SpinForme->setRange(Nec::HAUTEUR_MIN, Nec::HAUTEUR_MAX);
    SpinForme->setSuffix(u" m"_s);
    SpinForme->setValue(*forme.hauteurHauteM);
    SpinForme->setToolTip(u"Hauteur du point le plus haut (le mât) au-dessus du sol"_s);
  } else {
    SpinForme->setRange(Forme::ANGLE_SOMMET_MIN, Forme::ANGLE_SOMMET_MAX);
    SpinForme->setSuffix(u"°"_s);
    SpinForme->setValue(forme.angleSommetDeg);
    SpinForme->setToolTip(u"60° : le triangle équilatéral ; 90° : le delta à angle droit"_s);
  }
  ComboBoxAlimentation->setCurrentIndex(forme.alimentation ? int(*forme.alimentation) + 1 : 0);
}

// The diameter and εr shown are the defaults until the user types other values.
TReglageAnalyse TPartieReglages::ReglageAffiche() const {
  const TEtatVerification& etat = FSource.Etat();
  TReglageAnalyse r;
  r.sol = Nec::TSol(ComboBoxSol->currentIndex());
  r.hauteurM = Lue(SpinHauteur, etat.reglage.hauteurM);
  r.fil.conducteur = Nec::TConducteur(ComboBoxConducteur->currentIndex());
  r.fil.isolant = Nec::TIsolant(ComboBoxIsolant->currentIndex());
  if (Nec::EstIsole(r.fil)) {
    const double diametre = etat.calcul ? etat.calcul->FDiametreFil : Noyau::DIAMETRE_PAR_DEFAUT;
    const auto tape = [](double valeur, double defaut) {
      return std::abs(valeur - defaut) < 0.05 ? std::nullopt : std::optional(valeur);
    };
    r.fil.diametreIsolantMm =
        tape(SpinDiametreIsolant->value(), diametre + Nec::SURPLUS_ISOLANT_MM);
    r.fil.permittivite =
        tape(SpinPermittivite->value(), Nec::DescriptionIsolant(r.fil.isolant).permittivite);
  }
  r.forme = etat.reglage.forme;
  r.forme.sommet = ComboBoxSommet->currentIndex() == 0 ? Forme::TSommet::Haut : Forme::TSommet::Bas;
  if (ComboBoxDonneeForme->currentIndex() == 1) {
    r.forme.hauteurHauteM = Lue(SpinForme, etat.reglage.forme.hauteurHauteM);
  } else {
    r.forme.hauteurHauteM.reset();
    r.forme.angleSommetDeg = Lue(SpinForme, etat.reglage.forme.angleSommetDeg);
  }
  const int alimentation = ComboBoxAlimentation->currentIndex();
  r.forme.alimentation =
      alimentation > 0 ? std::optional(Forme::TAlimentation(alimentation - 1)) : std::nullopt;
  r.reflecteur = etat.reglage.reflecteur;
  if (auto& reflecteur = r.reflecteur) {
    reflecteur->espacementM = Lue(SpinEspacement, reflecteur->espacementM);
    if (auto& stub = reflecteur->stub) {
      stub->longueurM = Lue(SpinReflecteur, stub->longueurM);
      const int rang = ComboBoxStub->currentIndex();
      if (rang >= 0) {
        stub->ligne = Ligne::Catalogue()[size_t(rang / 2)];
        stub->extremite = Ligne::TExtremite(ComboBoxStub->currentData().toInt());
      }
    } else {
      reflecteur->perimetreM = Lue(SpinReflecteur, reflecteur->perimetreM);
    }
  }
  return r;
}

void TPartieReglages::Regler() {
  const TReglageAnalyse reglage = ReglageAffiche();
  if (!(reglage == FSource.Etat().reglage)) {
    FSource.Regler(reglage);
  }
}

// Another insulation brings its own εr.
void TPartieReglages::ChangerIsolant() {
  SpinPermittivite->setValue(
      Nec::DescriptionIsolant(Nec::TIsolant(ComboBoxIsolant->currentIndex())).permittivite);
  Regler();
}

void TPartieReglages::Afficher() {
  const TEtatVerification& etat = FSource.Etat();
  const Noyau::TFormateur f{FSeparateurDecimal};
  const TReglageAnalyse& reglage = etat.reglage;
  ComboBoxSol->setCurrentIndex(int(reglage.sol));
  SpinHauteur->setValue(reglage.hauteurM);
  SpinHauteur->setEnabled(reglage.sol != Nec::TSol::Libre);
  ComboBoxConducteur->setCurrentIndex(int(reglage.fil.conducteur));
  ComboBoxIsolant->setCurrentIndex(int(reglage.fil.isolant));
  const double diametre = etat.calcul ? etat.calcul->FDiametreFil : Noyau::DIAMETRE_PAR_DEFAUT;
  SpinDiametreIsolant->setValue(Nec::DiametreIsolantMm(reglage.fil, diametre));
  SpinPermittivite->setValue(Nec::Permittivite(reglage.fil));
  for (QDoubleSpinBox* spin : {SpinDiametreIsolant, SpinPermittivite}) {
    spin->setEnabled(Nec::EstIsole(reglage.fil));
  }
  MontrerForme(reglage);
  MontrerElements(reglage);
  LabelPointHaut->clear();
  if (!etat.calcul || reglage.sol == Nec::TSol::Libre) {
    return;
  }
  if (const auto perimetre =
          Forme::PerimetreSuspendu(reglage.forme, etat.calcul->FPerimetre, reglage.hauteurM)) {
    LabelPointHaut->setText(
        u"haut : "_s +
        f(Forme::Triangle(reglage.forme, *perimetre, reglage.hauteurM).hauteurHauteM, 1) + u" m"_s);
  }
}
