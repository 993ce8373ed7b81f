#pragma once

#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>

#include "FixtureFenetre.h"
#include "analyse/DiagrammeVertical.h"
#include "analyse/PartieAdaptation.h"
#include "analyse/PartieBandes.h"
#include "analyse/PartieConception.h"
#include "analyse/PartieMesure.h"
#include "analyse/PartieReglages.h"
#include "analyse/VueBoucle.h"
#include "verification/Verification.h"

// What the tests reach inside the analysis window.
struct AccesFenetreAnalyse {
  explicit AccesFenetreAnalyse(QWidget* w) : f(*static_cast<TFenetreAnalyse*>(w)) {}
  TFenetreAnalyse& f;
  QTableWidget* Table() const { return f.TableComparaison; }
  QLabel* Conseil() const { return f.LabelConseil; }
  QLabel* ConseilTOS() const { return f.LabelConseilTOS; }
  QComboBox* Sol() const { return f.PartieReglages->ComboBoxSol; }
  QDoubleSpinBox* Hauteur() const { return f.PartieReglages->SpinHauteur; }
  QComboBox* Isolant() const { return f.PartieReglages->ComboBoxIsolant; }
  QComboBox* Conducteur() const { return f.PartieReglages->ComboBoxConducteur; }
  QComboBox* Sommet() const { return f.PartieReglages->ComboBoxSommet; }
  QComboBox* DonneeForme() const { return f.PartieReglages->ComboBoxDonneeForme; }
  QDoubleSpinBox* SpinForme() const { return f.PartieReglages->SpinForme; }
  QComboBox* Alimentation() const { return f.PartieReglages->ComboBoxAlimentation; }
  QComboBox* Elements() const { return f.PartieReglages->ComboBoxElements; }
  QDoubleSpinBox* Espacement() const { return f.PartieReglages->SpinEspacement; }
  QDoubleSpinBox* Reflecteur() const { return f.PartieReglages->SpinReflecteur; }
  QComboBox* Stub() const { return f.PartieReglages->ComboBoxStub; }
  QChart* DiagrammeHorizontal() const { return f.VueDiagrammeH->chart(); }
  const TBoiteVueBoucle& VueBoucle() const { return *f.VueBoucle; }
  QTableWidget* Options() const { return f.PartieAdaptation->TableOptions; }
  // The first option whose name holds `mot`; the row count when none does.
  int RangOption(const QString& mot) const {
    int rang = 0;
    while (rang < Options()->rowCount() && !Options()->item(rang, 0)->text().contains(mot)) {
      ++rang;
    }
    return rang;
  }
  QComboBox* Descente() const { return f.PartieAdaptation->ComboBoxDescente; }
  QDoubleSpinBox* LongueurDescente() const { return f.PartieAdaptation->SpinLongueurDescente; }
  QLabel* PhraseDescente() const { return f.PartieAdaptation->LabelDescente; }
  QCheckBox* Personnelle() const { return f.PartieAdaptation->CheckPersonnelle; }
  QDoubleSpinBox* Z0Personnelle() const { return f.PartieAdaptation->SpinZ0Personnelle; }
  QWidget* DetailPersonnelle() const { return f.PartieAdaptation->PersonnelleDetail; }
  QTableWidget* Bandes() const { return f.PartieBandes->TableBandes; }
  QLabel* PhraseBandes() const { return f.PartieBandes->LabelBandes; }
  // As the user picks an item in a list.
  static void Choisir(QComboBox* liste, int index) {
    liste->setCurrentIndex(index);
    emit liste->activated(index);
  }
  QDoubleSpinBox* DiametreIsolant() const { return f.PartieReglages->SpinDiametreIsolant; }
  QLabel* Etat() const { return f.LabelEtat; }
  QPushButton* Copier() const { return f.BtnCopier; }
  QChartView* VueTOS() const { return f.VueTOS; }
  TPartieMesure& Mesure() const { return *f.PartieMesure; }
  QDoubleSpinBox* PerimetreConstruit() const { return f.PartieMesure->SpinPerimetreConstruit; }
  QDoubleSpinBox* FrequenceMesuree() const { return f.PartieMesure->SpinFrequenceMesuree; }
  QComboBox* Lieu() const { return f.PartieMesure->ComboBoxLieu; }
  // As the user picks where the sweep was taken: 0 through the stub, 1 at the feed point, 2 in
  // the shack through the match and the feeder.
  void ChoisirLieu(int lieu) const {
    Lieu()->setCurrentIndex(lieu);
    emit Lieu()->activated(lieu);
  }
  QComboBox* Grandeur() const { return f.PartieMesure->ComboBoxGrandeur; }
  // As the user picks a quantity in the list.
  void ChoisirGrandeur(Mesure::TMesure::TGrandeur grandeur) const {
    Grandeur()->setCurrentIndex(int(grandeur));
    emit Grandeur()->activated(int(grandeur));
  }
  QLabel* PhraseMesure() const { return f.PartieMesure->LabelMesure; }
  QLabel* Coupe() const { return f.PartieMesure->LabelCoupe; }
  // The series of a chart, by the name its legend gives.
  template <class TSerie = QLineSeries>
  TSerie* Serie(bool tos, const QString& nom) const {
    for (QAbstractSeries* serie : (tos ? f.VueTOS : f.VueImpedance)->chart()->series()) {
      if (serie->name() == nom) {
        return qobject_cast<TSerie*>(serie);
      }
    }
    return nullptr;
  }
  // The points of the measured point's series, none where there is no such series.
  QList<QPointF> Points(bool tos, const QString& nom) const {
    const QScatterSeries* serie = Serie<QScatterSeries>(tos, nom);
    return serie ? serie->points() : QList<QPointF>();
  }
  TPartieConception& Conception() const { return *f.PartieConception; }
  QDoubleSpinBox* HautMax() const { return f.PartieConception->SpinHautMax; }
  QDoubleSpinBox* BasMin() const { return f.PartieConception->SpinBasMin; }
  QDoubleSpinBox* LargeurMax() const { return f.PartieConception->SpinLargeurMax; }
  QCheckBox* SansLimite() const { return f.PartieConception->CheckSansLimite; }
  QCheckBox* Faisceaux() const { return f.PartieConception->CheckFaisceaux; }
  QDoubleSpinBox* Profondeur() const { return f.PartieConception->SpinProfondeur; }
  QTableWidget* Candidats() const { return f.PartieConception->TableCandidats; }
  QPushButton* Appliquer() const { return f.PartieConception->BtnAppliquer; }
  QPushButton* ChercherConception() const { return f.PartieConception->BtnChercher; }
  QPushButton* AnnulerConception() const { return f.PartieConception->BtnAnnuler; }
  QLabel* PhraseConception() const { return f.PartieConception->LabelEtat; }
  QString TitreDiagramme(bool horizontal) const {
    return horizontal ? f.VueDiagrammeH->chart()->title() : f.VueDiagrammeV->Diagramme().titre;
  }
};

// Shortcuts reach the active window only; the headless platform does not always make a new
// window active as a desktop does.
inline void Activer(QWidget* fenetre) {
  QApplication::setActiveWindow(fenetre);
  EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre, ATTENTE_MAX_MS));
}

// The text of a PDF as pdftotext lays it out; empty without pdftotext.
inline QString TexteDuPdf(const QString& chemin) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
  pdftotext.waitForFinished(30000);
  // The « fi » and « fl » ligatures the font draws come back as one character each.
  return QString::fromUtf8(pdftotext.readAllStandardOutput())
      .replace(QStringLiteral("ﬁ"), QStringLiteral("fi"))
      .replace(QStringLiteral("ﬂ"), QStringLiteral("fl"));
}

// The main window and its analysis window, whose check the stand-in for nec2c answers.
class FixtureAnalyse : public FixtureFenetre {
 protected:
  // Calculate, let the stand-in answer, press F6.
  AccesFenetreAnalyse Ouvrir(const QString& frequence = QStringLiteral("14.175")) {
    Calculer(frequence);
    nec.RepondreTout();
    QTest::keyClick(&fenetre, Qt::Key_F6);
    EXPECT_NE(a.FenetreAnalyse(), nullptr);
    Activer(a.FenetreAnalyse());
    return AccesFenetreAnalyse(a.FenetreAnalyse());
  }
  const TEtatVerification& Etat() const { return fenetre.findChild<TVerificationNec*>()->Etat(); }
  const Etude::TResultatAnalyse& Resultat() const {
    return *static_cast<const TVerificationNec*>(fenetre.findChild<TVerificationNec*>())
                ->Etat()
                .resultat;
  }
  QTemporaryDir dossier;
};
