// The analysis window over the check of the last calculation, with the stand-in for nec2c.

#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "FixtureFenetre.h"
#include "analyse/Comparaison.h"
#include "analyse/ExportsNec.h"
#include "nec/TexteAnalyse.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;

// What the tests reach inside the analysis window.
struct AccesFenetreAnalyse {
  explicit AccesFenetreAnalyse(QWidget* w) : f(*static_cast<TFenetreAnalyse*>(w)) {}
  TFenetreAnalyse& f;
  QTableWidget* Table() const { return f.TableComparaison; }
  QLabel* Conseil() const { return f.LabelConseil; }
  QComboBox* Sol() const { return f.ComboBoxSol; }
  QDoubleSpinBox* Hauteur() const { return f.SpinHauteur; }
  QComboBox* Isolant() const { return f.ComboBoxIsolant; }
  QDoubleSpinBox* DiametreIsolant() const { return f.SpinDiametreIsolant; }
  QLabel* Etat() const { return f.LabelEtat; }
  QPushButton* Copier() const { return f.BtnCopier; }
  QChartView* VueTOS() const { return f.VueTOS; }
  QString TitreDiagramme(bool horizontal) const {
    return (horizontal ? f.VueDiagrammeH : f.VueDiagrammeV)->chart()->title();
  }
};

namespace {

// Shortcuts reach the active window only; the headless platform does not always make a new
// window active as a desktop does.
void Activer(QWidget* fenetre) {
  QApplication::setActiveWindow(fenetre);
  EXPECT_TRUE(QTest::qWaitForWindowActive(fenetre, ATTENTE_MAX_MS));
}

QByteArray Lire(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

QByteArray Orvane(const QStringList& arguments) {
  QProcess processus;
  processus.start(QStringLiteral(ORVANE_PROGRAMME), arguments);
  processus.waitForFinished(120000);
  return processus.readAllStandardOutput();
}

class Analyse : public FixtureFenetre {
 protected:
  // Calculate, let the stand-in answer, press F6.
  AccesFenetreAnalyse Ouvrir() {
    Calculer();
    nec.RepondreTout();
    QTest::keyClick(&fenetre, Qt::Key_F6);
    EXPECT_NE(a.FenetreAnalyse(), nullptr);
    Activer(a.FenetreAnalyse());
    return AccesFenetreAnalyse(a.FenetreAnalyse());
  }
  const Nec::TResultatAnalyse& Resultat() const {
    return *static_cast<const TVerificationNec*>(fenetre.findChild<TVerificationNec*>())
                ->Etat()
                .resultat;
  }
  QTemporaryDir dossier;
};

TEST_F(Analyse, F6OuvreLaFenetrePuisLaRameneDevant) {
  Ouvrir();
  QWidget* analyse = a.FenetreAnalyse();
  EXPECT_TRUE(analyse->isVisible());
  EXPECT_FALSE(analyse->isModal());
  EXPECT_EQ(analyse->windowTitle(), u"Analyse NEC-2 — 14.175 MHz"_s);
  analyse->lower();
  Activer(&fenetre);
  QTest::keyClick(&fenetre, Qt::Key_F6);
  EXPECT_EQ(a.FenetreAnalyse(), analyse);
  EXPECT_TRUE(QTest::qWaitForWindowActive(analyse, ATTENTE_MAX_MS));
  a.BtnAnalyseDetaillee()->click();
  EXPECT_EQ(a.FenetreAnalyse(), analyse);
  Activer(analyse);
  QTest::keyClick(analyse, Qt::Key_Escape);
  EXPECT_FALSE(analyse->isVisible());
}

TEST_F(Analyse, LeTableauMetLesFormulesFaceANec) {
  const AccesFenetreAnalyse f = Ouvrir();
  QTableWidget* t = f.Table();
  ASSERT_EQ(t->rowCount(), 8);
  const auto ligne = [t](int i) {
    return QStringList{t->item(i, 0)->text(), t->item(i, 1)->text(), t->item(i, 2)->text()};
  };
  EXPECT_EQ(ligne(0), QStringList({u"Résonance"_s, u"14.175 MHz"_s, a.EditNecResonance()->text()}));
  EXPECT_EQ(ligne(1)[1], u"120.0 Ω"_s);
  EXPECT_EQ(ligne(1)[2], u"115.0 − j11.8 Ω"_s);
  EXPECT_EQ(ligne(2),
            QStringList({u"SWR à F, stub 75 Ω"_s, u"1.07 : 1"_s, a.EditNecSWR()->text()}));
  EXPECT_EQ(ligne(3)[1], u"1417.5 kHz"_s);
  EXPECT_EQ(ligne(4), QStringList({u"Gain"_s, u"4.2 dBi"_s, u"2.80 dBi"_s}));
  // The stand-in's lobe is broadside, on the horizon.
  EXPECT_EQ(ligne(5), QStringList({u"Angle de départ"_s, u"—"_s, u"0.0°"_s}));
  EXPECT_TRUE(f.TitreDiagramme(true).startsWith(u"Horizontal, élévation 0.0° "_s));
  EXPECT_TRUE(f.TitreDiagramme(false).startsWith(u"Vertical, azimut 90° "_s));
  EXPECT_EQ(
      f.Conseil()->text(),
      u"Pour résonner à 14.175 MHz : périmètre 22.48 m, côté 7.493 m (+2.0 %), en cuivre Ø 2.0 mm"_s);
}

// The same rows under a comma, as a French system shows them.
TEST_F(Analyse, LeTableauSousLaVirgule) {
  Ouvrir();
  const auto* verification = fenetre.findChild<TVerificationNec*>();
  const auto lignes = Comparaison(verification->Etat(), u',');
  ASSERT_EQ(lignes.size(), 8u);
  EXPECT_EQ(lignes[0].formules, u"14,175 MHz"_s);
  EXPECT_TRUE(lignes[0].nec.endsWith(u" MHz (+2,00 %)"_s));
  EXPECT_EQ(lignes[1].nec, u"115,0 − j11,8 Ω"_s);
  EXPECT_EQ(lignes[3].formules, u"1417,5 kHz"_s);
  EXPECT_EQ(lignes[4].nec, u"2,80 dBi"_s);
  EXPECT_EQ(
      Nec::PhraseAjustage(Resultat(), u','),
      u"Pour résonner à 14,175 MHz : périmètre 22,48 m, côté 7,493 m (+2,0 %), en cuivre Ø 2,0 mm"_s);
}

TEST_F(Analyse, CopierEtCtrlCDonnentLeTexteDeLAnalyse) {
  const AccesFenetreAnalyse f = Ouvrir();
  QGuiApplication::clipboard()->setText(u"avant"_s);
  f.Copier()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Nec::TexteAnalyse(Resultat(), u'.'));
  QGuiApplication::clipboard()->setText(u"avant"_s);
  QTest::keyClick(a.FenetreAnalyse(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Nec::TexteAnalyse(Resultat(), u'.'));
}

TEST_F(Analyse, SansResultatLesCommandesAttendent) {
  Calculer();
  QTest::keyClick(&fenetre, Qt::Key_F6);
  const AccesFenetreAnalyse f(a.FenetreAnalyse());
  EXPECT_FALSE(f.Copier()->isEnabled());
  EXPECT_EQ(f.Table()->rowCount(), 0);
  nec.RepondreTout();
  EXPECT_TRUE(f.Copier()->isEnabled());
  EXPECT_EQ(f.Table()->rowCount(), 8);
}

TEST_F(Analyse, LeSolChoisiRelanceLAnalyseEtSeVoitDansLePanneau) {
  const AccesFenetreAnalyse f = Ouvrir();
  const size_t avant = nec.demandes.size();
  f.Sol()->setCurrentIndex(int(Nec::TSol::Moyen));
  emit f.Sol()->activated(int(Nec::TSol::Moyen));
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"GN 2 0 0 0 13 0.005"_s));
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"GW 1 9 -3.673079365 0 10 "_s));
  EXPECT_EQ(a.EditNecSol()->text(), u"Sol moyen, 10.0 m"_s);
  EXPECT_EQ(a.LabelNecEtat()->text(), u"Analyse NEC-2 en cours…"_s);
  nec.RepondreTout(avant);
  EXPECT_FALSE(a.EditNecPerimetre()->text().isEmpty());
}

TEST_F(Analyse, UneNouvelleHauteurRelanceLAnalyse) {
  const AccesFenetreAnalyse f = Ouvrir();
  f.Sol()->setCurrentIndex(int(Nec::TSol::Moyen));
  emit f.Sol()->activated(int(Nec::TSol::Moyen));
  nec.RepondreTout();
  const size_t avant = nec.demandes.size();
  f.Hauteur()->setValue(25);
  emit f.Hauteur()->editingFinished();
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"GW 1 9 -3.673079365 0 25 "_s));
  EXPECT_EQ(a.EditNecSol()->text(), u"Sol moyen, 25.0 m"_s);
  nec.RepondreTout(avant);
  EXPECT_EQ(Resultat().modele.hauteurM, 25);
}

// The wire's controls re-run the analysis like the ground's; the panel and the model line name
// the wire, and the next start of the program finds the same setup.
TEST_F(Analyse, LeFilChoisiRelanceLAnalyseEtResteLeReglage) {
  const AccesFenetreAnalyse f = Ouvrir();
  EXPECT_FALSE(f.DiametreIsolant()->isEnabled());
  size_t avant = nec.demandes.size();
  f.Isolant()->setCurrentIndex(int(Nec::TIsolant::Pvc));
  emit f.Isolant()->activated(int(Nec::TIsolant::Pvc));
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"isolant pvc 3 mm er 3.5"_s));
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"\nLD 2 0 0 0 "_s));
  EXPECT_EQ(a.EditNecSol()->text(), u"Espace libre · PVC"_s);
  EXPECT_TRUE(f.DiametreIsolant()->isEnabled());
  EXPECT_EQ(f.DiametreIsolant()->value(), 3.0);
  nec.RepondreTout(avant);
  EXPECT_EQ(f.Etat()->text(), u"Modèle : 27 segments, cuivre Ø 2.0 mm, PVC Ø 3.0 mm (εr 3.5)."_s);
  EXPECT_TRUE(f.Conseil()->text().endsWith(u", en cuivre Ø 2.0 mm, PVC Ø 3.0 mm (εr 3.5)"_s));

  avant = nec.demandes.size();
  f.DiametreIsolant()->setValue(3.6);
  emit f.DiametreIsolant()->editingFinished();
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"isolant pvc 3.6 mm er 3.5"_s));

  TDialoguesFactices autresDialogues;
  TLanceurFactice autreNec;
  const TFormDeltaLoop relancee(&autresDialogues, &autreNec, &FabriqueAnalyseLiee);
  const TEtatVerification& etat = relancee.findChild<TVerificationNec*>()->Etat();
  EXPECT_EQ(etat.reglage.fil.isolant, Nec::TIsolant::Pvc);
  EXPECT_EQ(etat.reglage.fil.diametreIsolantMm, 3.6);
}

// A new calculation while the window is open: until its analysis answers, nothing of the old
// one is shown, copied or exported.
TEST_F(Analyse, UnNouveauCalculRetireLAncienneAnalyse) {
  const AccesFenetreAnalyse f = Ouvrir();
  const size_t avant = nec.demandes.size();
  Calculer(u"7.1"_s);
  EXPECT_FALSE(f.Copier()->isEnabled());
  EXPECT_EQ(f.Table()->rowCount(), 0);
  QGuiApplication::clipboard()->setText(u"avant"_s);
  QTest::keyClick(a.FenetreAnalyse(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"avant"_s);
  dialogues.reponseSauvegarde = dossier.filePath(u"boucle.nec"_s);
  f.f.ExporterDeck();
  f.f.ExporterCsv();
  EXPECT_TRUE(dialogues.demandes.empty());
  EXPECT_FALSE(QFile::exists(*dialogues.reponseSauvegarde));

  nec.RepondreTout(avant);
  EXPECT_TRUE(f.Copier()->isEnabled());
  f.Copier()->click();
  EXPECT_TRUE(
      QGuiApplication::clipboard()->text().startsWith(u"ANALYSE NEC-2 — DELTA LOOP 7.100 MHz"_s));
}

TEST_F(Analyse, LesExportsEcriventLeurOctets) {
  const AccesFenetreAnalyse f = Ouvrir();
  const Nec::TResultatAnalyse& r = Resultat();

  dialogues.reponseSauvegarde = dossier.filePath(u"boucle.nec"_s);
  f.f.ExporterDeck();
  EXPECT_EQ(dialogues.demandes.back().nomPropose, u"DeltaLoop_14.175MHz.nec"_s);
  // The deck of the window is the one the command line prints for the same inputs.
  EXPECT_EQ(Lire(*dialogues.reponseSauvegarde), Orvane({u"--deck"_s}));

  dialogues.reponseSauvegarde = dossier.filePath(u"balayage.csv"_s);
  f.f.ExporterCsv();
  EXPECT_EQ(dialogues.demandes.back().nomPropose, u"DeltaLoop_14.175MHz_balayage.csv"_s);
  const QByteArray csv = Lire(*dialogues.reponseSauvegarde);
  EXPECT_EQ(csv, CsvBalayage(r, u'.'));
  const QList<QByteArray> lignes = csv.split('\n');
  ASSERT_EQ(lignes.size(), 104);  // header, names, 101 points, after the last CR LF
  EXPECT_TRUE(lignes[0].startsWith("# Orvane, balayage NEC-2 de la delta loop de 14.175 MHz"));
  EXPECT_TRUE(lignes[0].contains("décimales avec le point"));
  EXPECT_EQ(lignes[1], "f_mhz;r;x;swr_50\r");
  EXPECT_EQ(lignes[52], "14.175000;115.000;-11.765;1.1115\r");
  // 5 % below F the section is no longer a quarter wave: worked by hand from the stand-in's Z.
  EXPECT_EQ(lignes[2], "13.466250;115.000;-41.176;1.3492\r");
  EXPECT_TRUE(CsvBalayage(r, u',').contains("14,175000;115,000;-11,765;1,1115\r\n"));
  EXPECT_TRUE(CsvBalayage(r, u',').contains("décimales avec la virgule"));
  EXPECT_TRUE(dialogues.messages.empty());
}

// Each kind of file opens where the last one of its kind went; the documents the first time.
TEST_F(Analyse, ChaqueSorteDeFichierRetrouveSonDossier) {
  const AccesFenetreAnalyse f = Ouvrir();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QDir(dossier.path()).mkpath(u"decks"_s);
  dialogues.reponseSauvegarde = dossier.filePath(u"decks/boucle.nec"_s);
  f.f.ExporterDeck();
  EXPECT_EQ(dialogues.demandes.back().dossier, documents);
  dialogues.reponseSauvegarde = dossier.filePath(u"balayage.csv"_s);
  f.f.ExporterCsv();
  EXPECT_EQ(dialogues.demandes.back().dossier, documents);
  f.f.ExporterDeck();
  EXPECT_EQ(dialogues.demandes.back().dossier, dossier.filePath(u"decks"_s));
  f.f.ExporterCsv();
  EXPECT_EQ(dialogues.demandes.back().dossier, dossier.path());
}

TEST_F(Analyse, LaFicheEstUnePageA4QuePdftotextLit) {
  const AccesFenetreAnalyse f = Ouvrir();
  dialogues.reponseSauvegarde = dossier.filePath(u"fiche.pdf"_s);
  f.f.ExporterFiche();
  const QByteArray pdf = Lire(*dialogues.reponseSauvegarde);
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
    GTEST_SKIP() << "pdftotext n'est pas installé (scripts/test.sh l'installe)";
  }
  QProcess pdftotext;
  pdftotext.start(u"pdftotext"_s, {u"-layout"_s, *dialogues.reponseSauvegarde, u"-"_s});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString texte = QString::fromUtf8(pdftotext.readAllStandardOutput());
  QProcess pages;
  pages.start(u"pdfinfo"_s, {*dialogues.reponseSauvegarde});
  ASSERT_TRUE(pages.waitForFinished(30000));
  const QString info = QString::fromUtf8(pages.readAllStandardOutput());
  EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s))) << info.toStdString();
  EXPECT_TRUE(info.contains(u"pts (A4)"_s)) << info.toStdString();
  for (
      const QString& attendu :
      {u"Delta loop 14.175 MHz"_s, u"Périmètre : 22.038 m"_s, u"à couper 3.490 m"_s,
       u"Pour résonner à 14.175 MHz : périmètre 22.48 m, côté 7.493 m (+2.0 %), en cuivre Ø 2.0 mm"_s,
       u"115.0 − j11.8 Ω"_s, u"2.80 dBi"_s, u"SWR à 50 Ω"_s, u"RG-11"_s}) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }
}

TEST_F(Analyse, UnExportImpossibleDitPourquoiEtNEcritRien) {
  const AccesFenetreAnalyse f = Ouvrir();
  dialogues.reponseSauvegarde = dossier.path();  // a folder
  f.f.ExporterCsv();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Erreur);
  EXPECT_TRUE(
      dialogues.messages[0].texte.startsWith(u"Impossible d'enregistrer le fichier :\r\n"_s));
  EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

// With the real nec2c, the window's Copy gives what `Orvane --nec` prints for the same inputs.
TEST(AnalyseReelle, CopierEgaleLaLigneDeCommande) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  TDialoguesFactices dialogues;
  TFormDeltaLoop fenetre(&dialogues, nullptr, &FabriqueAnalyseLiee);
  AccesFenetre a(fenetre);
  fenetre.show();
  a.EditFreq()->setText(u"7.1"_s);
  a.ComboBoxPolarisation()->setCurrentIndex(1);
  a.BtnCalculer()->click();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !a.EditNecPerimetre()->text().isEmpty(); }, ATTENTE_MAX_MS))
      << a.LabelNecEtat()->text().toStdString();
  QTest::keyClick(&fenetre, Qt::Key_F6);
  Activer(a.FenetreAnalyse());
  QTest::keyClick(a.FenetreAnalyse(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
            Orvane({u"--nec"_s, u"--frequence"_s, u"7.1"_s, u"--polarisation"_s, u"verticale"_s}));

  // Each tab of the charts, for whoever looks at what the window shows.
  auto* onglets = a.FenetreAnalyse()->findChild<QTabWidget*>();
  ASSERT_NE(onglets, nullptr);
  for (int i = 0; i < onglets->count(); ++i) {
    onglets->setCurrentIndex(i);
    a.FenetreAnalyse()->grab().save(QStringLiteral(ORVANE_CAPTURES "/analyse_%1.png").arg(i));
  }
  dialogues.reponseSauvegarde = QStringLiteral(ORVANE_CAPTURES "/fiche_7100.pdf");
  AccesFenetreAnalyse(a.FenetreAnalyse()).f.ExporterFiche();
  EXPECT_TRUE(Lire(*dialogues.reponseSauvegarde).startsWith("%PDF-"));
}

}  // namespace
