// The analysis window over the check of the last calculation, with the stand-in for nec2c.

#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "FixtureAnalyse.h"
#include "analyse/Comparaison.h"
#include "analyse/DiagrammeVertical.h"
#include "analyse/ExportsNec.h"
#include "analyse/FicheTerrain.h"
#include "analyse/PartieAdaptation.h"
#include "analyse/PartieBandes.h"
#include "analyse/PartieMesure.h"
#include "analyse/PartieReglages.h"
#include "analyse/VueBoucle.h"
#include "etude/TexteAdaptation.h"
#include "etude/TexteAnalyse.h"
#include "projet/TexteProjet.h"
#include "verification/Verification.h"

using namespace Qt::StringLiterals;

namespace {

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

class Analyse : public FixtureAnalyse {};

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
  // The solver's column is the loop to cut: it resonates at F, through the match the panel names.
  EXPECT_EQ(ligne(0), QStringList({u"Résonance"_s, u"14.175 MHz"_s, u"14.175 MHz (+0.00 %)"_s}));
  EXPECT_EQ(ligne(1)[1], u"120.0 Ω"_s);
  EXPECT_EQ(ligne(1)[2], u"115.0 − j0.0 Ω"_s);
  EXPECT_EQ(ligne(2), QStringList({u"SWR à F, adaptation"_s, u"1.07 : 1 (stub 75 Ω)"_s,
                                   a.EditNecSWR()->text() + u" ("_s +
                                       a.EditNecAdaptation()->toolTip() + u')'}));
  EXPECT_EQ(ligne(3)[1], u"1417.5 kHz"_s);
  EXPECT_EQ(ligne(4), QStringList({u"Gain"_s, u"4.2 dBi"_s, u"2.80 dBi"_s}));
  // In free space there is no horizon to leave from.
  EXPECT_EQ(ligne(5), QStringList({u"Angle de départ"_s, u"—"_s, u"—"_s}));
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
  EXPECT_EQ(lignes[0].nec, u"14,175 MHz (+0,00 %)"_s);
  EXPECT_EQ(lignes[1].nec, u"115,0 − j0,0 Ω"_s);
  EXPECT_EQ(lignes[3].formules, u"1417,5 kHz"_s);
  EXPECT_EQ(lignes[4].nec, u"2,80 dBi"_s);
  EXPECT_EQ(
      Etude::PhraseAjustage(Resultat(), u','),
      u"Pour résonner à 14,175 MHz : périmètre 22,48 m, côté 7,493 m (+2,0 %), en cuivre Ø 2,0 mm"_s);
}

// The analysis, then what the sheet carries: the design with its cutting list, the match picked
// and the other bands.
TEST_F(Analyse, CopierEtCtrlCDonnentLeTexteDeLAnalyse) {
  const AccesFenetreAnalyse f = Ouvrir();
  const QString attendu = Etude::TexteAnalyse(Resultat(), u'.') + u"\r\n"_s +
                          (Projet::LignesProjet(Etat().ProjetCourant(), u'.') +
                           Etude::LignesAdaptation(Etat().Adaptation(), u'.'))
                              .join(u"\r\n"_s) +
                          u"\r\n"_s;
  QGuiApplication::clipboard()->setText(u"avant"_s);
  f.Copier()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), attendu);
  QGuiApplication::clipboard()->setText(u"avant"_s);
  QTest::keyClick(a.FenetreAnalyse(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), attendu);
  EXPECT_TRUE(attendu.contains(u"\r\nADAPTATION\r\n"_s));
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
  EXPECT_EQ(a.EditNecSol()->text(), u"moyen, 10.0 m"_s);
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
  EXPECT_EQ(a.EditNecSol()->text(), u"moyen, 25.0 m"_s);
  nec.RepondreTout(avant);
  EXPECT_EQ(Resultat().modele.hauteurM, 25);
}

// The shape's controls re-run the analysis like the ground's; the deck names the shape, the side
// view draws the trimmed loop of that shape, the panel says it, and it is remembered. Given the
// other way, the shape stays the same triangle.
TEST_F(Analyse, LaFormeRelanceLAnalyseEtLaVueSuitLaBoucleAjustee) {
  const AccesFenetreAnalyse f = Ouvrir();
  size_t avant = nec.demandes.size();
  f.Choisir(f.Sommet(), 1);
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"CM sommet en bas, angle au sommet 60.0 deg"_s));
  avant = nec.demandes.size();
  f.Choisir(f.Alimentation(), 1 + int(Forme::TAlimentation::Sommet));
  ASSERT_GT(nec.demandes.size(), avant);
  // The source on the middle of the three segments across the apex, between the two sides'
  // graded wires.
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"\nEX 0 18 2 0 1 0\n"_s));
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"\nGW 18 3 "_s));
  EXPECT_FALSE(nec.demandes[avant].deck.contains(u"\nGW 35 "_s));
  EXPECT_EQ(a.EditNecSol()->text(), u"Espace libre · sommet en bas, au sommet"_s);
  nec.RepondreTout(avant);

  const auto& vue = f.VueBoucle().Vue();
  ASSERT_TRUE(vue && Resultat().ajustage);
  EXPECT_EQ(vue->triangle.sommet, Forme::TSommet::Bas);
  EXPECT_EQ(vue->alimentation, Forme::TAlimentation::Sommet);
  EXPECT_NEAR(vue->triangle.PerimetreM(), Resultat().ajustage->perimetreM, 1e-9);
  const TReglageAnalyse relu = LireReglage();
  EXPECT_EQ(relu.forme.sommet, Forme::TSommet::Bas);
  EXPECT_EQ(relu.forme.alimentation, Forme::TAlimentation::Sommet);

  f.SpinForme()->setValue(90);
  emit f.SpinForme()->editingFinished();
  EXPECT_EQ(Etat().reglage.forme.angleSommetDeg, 90);
  f.Choisir(f.DonneeForme(), 1);
  ASSERT_TRUE(Etat().reglage.forme.hauteurHauteM);
  const Forme::TTriangle droit = Forme::Triangle(
      {Forme::TSommet::Bas, 90}, Etat().calcul->FPerimetre, Etat().reglage.hauteurM);
  EXPECT_NEAR(*Etat().reglage.forme.hauteurHauteM, std::round(droit.hauteurHauteM * 10) / 10, 1e-9);
  EXPECT_EQ(f.SpinForme()->suffix(), u" m"_s);
}

// « 2 éléments » runs the beam: the deck holds both loops, the view from above draws them d apart,
// the azimuth cut marks front and back, and it is remembered.
TEST_F(Analyse, DeuxElementsDessinentLesDeuxBouclesEtLaCoupeEnAzimut) {
  const AccesFenetreAnalyse f = Ouvrir();
  const size_t avant = nec.demandes.size();
  f.Choisir(f.Elements(), 1);
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"CM reflecteur ferme de "_s));
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"\nGW 6 "_s));
  nec.RepondreTout(avant);
  ASSERT_TRUE(Resultat().faisceau);

  const auto& vue = f.VueBoucle().Vue();
  ASSERT_TRUE(vue && vue->dessus);
  const Nec::TReflecteur& r = *Etat().reglage.reflecteur;
  EXPECT_EQ(vue->dessus->espacementM, r.espacementM);
  // In free space the loops are equilateral: each is as wide as a third of its own wire.
  EXPECT_NEAR(vue->dessus->largeurAlimenteeM, Resultat().ajustage->perimetreM / 3, 1e-9);
  EXPECT_NEAR(vue->dessus->largeurArriereM, r.perimetreM / 3, 1e-9);
  EXPECT_EQ(vue->dessus->arriere, u"réflecteur"_s);
  EXPECT_TRUE(f.Espacement()->isVisible());
  // The default beam analysed is the one its fields show, to the millimetre typed back.
  EXPECT_EQ(r.espacementM, f.Espacement()->value());
  EXPECT_EQ(r.perimetreM, f.Reflecteur()->value());

  QChart* azimut = f.DiagrammeHorizontal();
  EXPECT_TRUE(azimut->title().startsWith(u"Azimut à "_s)) << azimut->title().toStdString();
  QStringList series;
  for (const QAbstractSeries* serie : azimut->series()) {
    series << serie->name();
  }
  EXPECT_EQ(series, QStringList({u"gain (dBi)"_s, u"avant"_s, u"arrière"_s}));
  EXPECT_EQ(static_cast<QLineSeries*>(azimut->series()[0])->count(), 361);
  // The beam fires toward azimuth 90°: the front marked there, the back opposite, and the title
  // gives the beam's figures, each in its place.
  EXPECT_EQ(static_cast<QLineSeries*>(azimut->series()[1])->at(0).x(), 90);
  EXPECT_EQ(static_cast<QLineSeries*>(azimut->series()[2])->at(0).x(), 270);
  EXPECT_TRUE(azimut->legend()->isVisible());
  const Etude::TFaisceauAnalyse& faisceau = *Resultat().faisceau;
  EXPECT_EQ(azimut->title(), u"Azimut à %1° : avant %2 dBi, avant/arrière %3 dB"_s.arg(
                                 QString::number(faisceau.elevationDeg, 'f', 1),
                                 QString::number(faisceau.gainAvantDbi, 'f', 2),
                                 QString::number(faisceau.avantArriereDb, 'f', 1)));
  EXPECT_EQ(LireReglage().reflecteur, Etat().reglage.reflecteur);
  // The sheet gives the front-to-back the chart's title gives.
  const QString avantArriere =
      u"avant/arrière "_s + QString::number(Resultat().faisceau->avantArriereDb, 'f', 1) + u" dB"_s;
  EXPECT_TRUE(azimut->title().contains(avantArriere)) << azimut->title().toStdString();
  EXPECT_TRUE(ContenuFiche(Etat(), u'.').entrees.join(u' ').contains(avantArriere));

  f.Choisir(f.Elements(), 0);
  EXPECT_FALSE(Etat().reglage.reflecteur);
  EXPECT_FALSE(f.Espacement()->isVisible());
}

// « commutable »: the stub's line and end in the list, its length in the second field; what is
// typed in the spacing and the stub's fields, or picked in the list, reaches the deck. Back to the
// closed reflector, the list goes and the field is its perimeter.
TEST_F(Analyse, LesBouclesCommutablesPrennentLEcartEtLeStubSaisis) {
  const AccesFenetreAnalyse f = Ouvrir();
  f.Choisir(f.Elements(), 2);
  nec.RepondreTout();
  ASSERT_TRUE(Etat().reglage.reflecteur && Etat().reglage.reflecteur->stub);
  EXPECT_TRUE(f.Stub()->isVisible());
  EXPECT_EQ(f.Reflecteur()->prefix(), u"stub "_s);
  ASSERT_TRUE(f.VueBoucle().Vue() && f.VueBoucle().Vue()->dessus);
  EXPECT_EQ(f.VueBoucle().Vue()->dessus->arriere, u"stub"_s);
  EXPECT_EQ(Etat().reglage.reflecteur->stub->longueurM, f.Reflecteur()->value());

  f.Espacement()->setValue(2.5);
  emit f.Espacement()->editingFinished();
  f.Reflecteur()->setValue(3.3);
  emit f.Reflecteur()->editingFinished();
  const size_t avant = nec.demandes.size();
  const int rang = f.Stub()->findText(u"RG-58 ouvert"_s);
  ASSERT_GE(rang, 0);
  f.Choisir(f.Stub(), rang);
  const Nec::TReflecteur& r = *Etat().reglage.reflecteur;
  EXPECT_EQ(r.espacementM, 2.5);
  ASSERT_TRUE(r.stub);
  EXPECT_EQ(r.stub->ligne.nom, u"RG-58"_s);
  EXPECT_EQ(r.stub->extremite, Ligne::TExtremite::Ouvert);
  EXPECT_EQ(r.stub->longueurM, 3.3);
  ASSERT_GT(nec.demandes.size(), avant);
  const QString& deck = nec.demandes.back().deck;
  EXPECT_TRUE(deck.contains(u"CM boucle identique a 2.500 m derriere"_s)) << deck.toStdString();
  EXPECT_TRUE(deck.contains(u"CM RG-58 ouvert de 3.300 m"_s)) << deck.toStdString();
  nec.RepondreTout(avant);

  f.Choisir(f.Elements(), 1);
  EXPECT_FALSE(f.Stub()->isVisible());
  EXPECT_EQ(f.Reflecteur()->prefix(), u"réflecteur "_s);
  ASSERT_TRUE(Etat().reglage.reflecteur);
  EXPECT_NEAR(f.Reflecteur()->value(), Etat().reglage.reflecteur->perimetreM, 5e-4);
  nec.RepondreTout();
}

// The panel's setup line is read whole, or ends in « … » with the whole of it in its tooltip:
// never cut mid-word by the field's edge.
TEST_F(Analyse, LeReglageDuPanneauSeLitEntier) {
  const AccesFenetreAnalyse f = Ouvrir();
  const auto largeurTexte = [&] {
    return a.EditNecSol()->fontMetrics().horizontalAdvance(a.EditNecSol()->text());
  };
  f.Choisir(f.Sol(), int(Nec::TSol::Moyen));
  f.Hauteur()->setValue(2.5);
  emit f.Hauteur()->editingFinished();
  f.Choisir(f.DonneeForme(), 1);
  f.SpinForme()->setValue(12);
  emit f.SpinForme()->editingFinished();
  f.Choisir(f.Alimentation(), 1 + int(Forme::TAlimentation::QuartOnde));
  EXPECT_EQ(a.EditNecSol()->text(), u"moyen, 2.5 m · mât 12.0 m, λ/4 du sommet"_s);
  EXPECT_LE(largeurTexte(), a.EditNecSol()->contentsRect().width());

  f.Choisir(f.Isolant(), int(Nec::TIsolant::Ptfe));
  f.Choisir(f.Sommet(), 1);
  const QString entier = u"moyen, 2.5 m · PTFE · sommet en bas, mât 12.0 m, λ/4 du sommet"_s;
  EXPECT_EQ(a.EditNecSol()->toolTip(), entier);
  EXPECT_TRUE(a.EditNecSol()->text().endsWith(u"…"_s)) << a.EditNecSol()->text().toStdString();
  EXPECT_TRUE(entier.startsWith(a.EditNecSol()->text().chopped(1)));
  EXPECT_LE(largeurTexte(), a.EditNecSol()->contentsRect().width());
}

// At its own size, which a 1366 × 768 screen holds, the Adaptation tab shows six options at
// least without scrolling, and their tooltips write the window's separator.
TEST_F(Analyse, LOngletAdaptationMontreSixOptions) {
  const AccesFenetreAnalyse f = Ouvrir();
  nec.RepondreTout();
  QWidget* fenetre = a.FenetreAnalyse();
  ASSERT_LE(fenetre->width(), 1366);
  ASSERT_LE(fenetre->height(), 768 - 48);  // a title bar and a panel
  auto* parties = fenetre->findChild<QTabWidget*>(u"parties"_s);
  parties->setCurrentIndex(1);
  QApplication::processEvents();
  QTableWidget* options = f.Options();
  ASSERT_GE(options->rowCount(), 6);
  int entieres = 0;
  while (entieres < options->rowCount() &&
         options->rowViewportPosition(entieres) + options->rowHeight(entieres) <=
             options->viewport()->height()) {
    ++entieres;
  }
  EXPECT_GE(entieres, 6) << "viewport " << options->viewport()->height() << " px";
}

// The builder's own line: its figures show once it is ticked, an edit is taken and kept, and
// unticking hides them and takes the line away from the options and the feeder.
TEST_F(Analyse, LaLignePersonnelleSeCocheSeModifieEtSeRetire) {
  const AccesFenetreAnalyse f = Ouvrir();
  nec.RepondreTout();
  a.FenetreAnalyse()->findChild<QTabWidget*>(u"parties"_s)->setCurrentIndex(1);
  QApplication::processEvents();
  const auto personnelles = [&] {
    int n = 0;
    for (int rang = 0; rang < f.Options()->rowCount(); ++rang) {
      n += f.Options()->item(rang, 0)->text().contains(Etude::NOM_LIGNE_PERSONNELLE);
    }
    return n;
  };
  EXPECT_FALSE(f.DetailPersonnelle()->isVisible());
  EXPECT_EQ(personnelles(), 0);

  f.Personnelle()->click();
  ASSERT_TRUE(Etat().reglage.adaptation.personnelle);
  EXPECT_TRUE(f.DetailPersonnelle()->isVisible());
  EXPECT_GT(personnelles(), 0);
  f.Z0Personnelle()->setValue(300);
  emit f.Z0Personnelle()->editingFinished();
  EXPECT_EQ(Etat().reglage.adaptation.personnelle->z0Ohm, 300);
  EXPECT_EQ(f.Z0Personnelle()->value(), 300);
  AccesFenetreAnalyse::Choisir(f.Descente(), f.Descente()->count() - 1);
  ASSERT_TRUE(Etat().Adaptation().descente);
  EXPECT_EQ(Etat().Adaptation().descente->ligne.z0Ohm, 300);

  f.Personnelle()->click();
  EXPECT_FALSE(Etat().reglage.adaptation.personnelle);
  EXPECT_FALSE(Etat().reglage.adaptation.descente);
  EXPECT_FALSE(f.DetailPersonnelle()->isVisible());
  EXPECT_EQ(personnelles(), 0);

  // Ticked again, it comes back with the figures last typed.
  f.Personnelle()->click();
  ASSERT_TRUE(Etat().reglage.adaptation.personnelle);
  EXPECT_EQ(Etat().reglage.adaptation.personnelle->z0Ohm, 300);
}

// Under French settings, what the window writes from the catalogue's notes takes the comma, as
// every figure around it does.
class FrancaisAnalyse : public Analyse {};

TEST_F(FrancaisAnalyse, LesBullesDuCatalogueEcriventLaVirgule) {
  ASSERT_EQ(QLocale::system().decimalPoint(), u","_s) << "lancer sous LC_ALL=fr_FR.UTF-8";
  const AccesFenetreAnalyse f = Ouvrir(u"7,1"_s);
  nec.RepondreTout();
  const int serie = f.RangOption(u"Bifilaire 300"_s);
  ASSERT_LT(serie, f.Options()->rowCount());
  const QString bulle = f.Options()->item(serie, 0)->toolTip();
  EXPECT_TRUE(bulle.contains(u"0,80 retenu"_s)) << bulle.toStdString();
  const int bifilaire = f.Descente()->findText(u"Bifilaire 300"_s);
  EXPECT_TRUE(f.Descente()->itemData(bifilaire, Qt::ToolTipRole).toString().contains(u"0,80"_s));
}

// A sweep refused says its figures with the comma too.
TEST_F(FrancaisAnalyse, UnReleveRefuseEcritLaVirgule) {
  ASSERT_EQ(QLocale::system().decimalPoint(), u","_s) << "lancer sous LC_ALL=fr_FR.UTF-8";
  const AccesFenetreAnalyse f = Ouvrir(u"7,1"_s);
  QFile loin(dossier.filePath(u"loin.csv"_s));
  ASSERT_TRUE(loin.open(QIODevice::WriteOnly));
  loin.write("freq,swr\n14.0,1.5\n14.1,1.3\n14.2,1.2\n14.3,1.4\n14.4,1.6\n");
  loin.close();
  dialogues.reponseOuverture = loin.fileName();
  f.Mesure().Importer();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].texte,
            u"Aucun point du relevé n'est à moins de 20 % de F = 7,100 MHz."_s);
}

// Picking a match and a feeder asks the solver nothing: the charts, the sentence and the other
// bands follow at once, and the choice is remembered.
TEST_F(Analyse, LAdaptationEtLaDescenteSuiventLesGraphiquesEtLesBandes) {
  const AccesFenetreAnalyse f = Ouvrir();
  nec.RepondreTout();  // the other bands, asked once the analysis answered
  ASSERT_TRUE(Etat().bandes);
  const int lignesBandes = f.Bandes()->rowCount();
  ASSERT_GT(lignesBandes, 0);
  EXPECT_EQ(lignesBandes % 3, 0);  // edges and centre of each band
  EXPECT_EQ(f.Bandes()->item(0, 0)->text(), u"20 m"_s);
  EXPECT_TRUE(f.Options()->item(0, 0)->text().startsWith(u"▶ λ/4 RG-11"_s));
  EXPECT_NE(f.Serie(true, u"boucle à couper"_s), nullptr);
  EXPECT_EQ(f.VueTOS()->chart()->title(),
            u"SWR à 50 Ω à travers "_s + Etat().Adaptation().Choisie().nom);
  EXPECT_EQ(f.Serie(true, u"au poste"_s), nullptr);

  const size_t avant = nec.demandes.size();
  // The last option: a transformer that leaves the loop mismatched.
  const int derniere = f.Options()->rowCount() - 1;
  emit f.Options()->cellClicked(derniere, 0);
  EXPECT_EQ(nec.demandes.size(), avant);
  EXPECT_TRUE(f.Options()->item(derniere, 0)->text().startsWith(u"▶ "_s));
  const QString courbe = u"boucle à couper"_s;
  EXPECT_EQ(f.VueTOS()->chart()->title(),
            u"SWR à 50 Ω à travers "_s + Etat().Adaptation().Choisie().nom);
  ASSERT_NE(f.Serie(true, courbe), nullptr);
  EXPECT_EQ(f.Serie(true, courbe)->count(), 101);
  EXPECT_EQ(LireReglage().adaptation.choix, Etat().Adaptation().Choisie().code);
  EXPECT_NE(f.Bandes()->item(0, 4)->text(), QString());

  f.Descente()->setCurrentIndex(f.Descente()->findText(u"RG-58"_s));
  emit f.Descente()->activated(f.Descente()->currentIndex());
  f.LongueurDescente()->setValue(40);
  emit f.LongueurDescente()->editingFinished();
  EXPECT_EQ(nec.demandes.size(), avant);
  ASSERT_TRUE(Etat().reglage.adaptation.descente);
  EXPECT_EQ(Etat().reglage.adaptation.descente->longueurM, 40);
  ASSERT_NE(f.Serie(true, u"au poste"_s), nullptr);
  EXPECT_TRUE(f.PhraseDescente()->text().contains(u"RG-58, 40.0 m : SWR "_s))
      << f.PhraseDescente()->text().toStdString();
  // 40 m of RG-58 hides the mismatch in the shack, and heats.
  const Etude::TAdaptationAnalyse a = Etat().Adaptation();
  EXPECT_LT(a.bilan.tosPoste, a.bilan.tosAntenne);
  EXPECT_GT(a.bilan.perteDb, 1);
  EXPECT_EQ(f.Bandes()->item(0, 6)->text(),
            Ligne::TexteVerdict(a.bandes.front().bilan->verdict).toString());
}

// The match chosen is the one the sentence under the headline and the side view name, with what
// to cut; the calculator's own section is its real line there too, as the panel reads it.
TEST_F(Analyse, LAdaptationChoisieSeDitSousLeTitreEtSurLaVue) {
  const AccesFenetreAnalyse f = Ouvrir();
  EXPECT_TRUE(f.ConseilTOS()->text().endsWith(
      u"soit un SWR de "_s + a.EditNecSWR()->text() +
      u" à 50 Ω à travers l'adaptation choisie, λ/4 RG-11 (75 Ω) (calculateur)."_s))
      << f.ConseilTOS()->text().toStdString();
  // Which loop each tab shows: the options are the loop of the formulas', the bands the trimmed.
  ASSERT_TRUE(Resultat().ajustage);
  EXPECT_EQ(f.Options()->horizontalHeaderItem(0)->text(),
            u"Adaptation (boucle "_s +
                Noyau::FormaterFixe(Resultat().ajustage->perimetreM, 3, u'.') + u" m)"_s);
  EXPECT_TRUE(f.Options()->horizontalHeaderItem(0)->toolTip().startsWith(
      u"Pour la boucle à couper, ajustée par NEC-2"_s));
  ASSERT_TRUE(f.VueBoucle().Vue());
  EXPECT_EQ(
      f.VueBoucle().Vue()->section,
      u"stub 75 Ω : "_s + Noyau::FormaterFixe(Etat().calcul->FStubLongueurPhys, 3, u'.') + u" m"_s);

  ASSERT_LT(f.RangOption(u"série "_s), f.Options()->rowCount());
  emit f.Options()->cellClicked(f.RangOption(u"série "_s), 0);
  const Ligne::TOptionAdaptation choisie = Etat().Adaptation().Choisie();
  ASSERT_EQ(choisie.type, Ligne::TTypeAdaptation::Serie);
  EXPECT_TRUE(f.ConseilTOS()->text().endsWith(u" à 50 Ω à travers l'adaptation choisie, "_s +
                                              choisie.nom + u'.'))
      << f.ConseilTOS()->text().toStdString();
  // What the trimmed loop gives through it: the same figure as the sentence's.
  const double tos = Ligne::BilanPoste(Resultat().ajustage->z, choisie, std::nullopt,
                                       Resultat().modele.frequenceMHz)
                         .tosAntenne;
  EXPECT_TRUE(f.ConseilTOS()->text().contains(u"SWR de "_s + Etude::TexteTOS(tos, u'.')));
  // The options are worked out for that loop: the table's SWR at F is the sentence's.
  EXPECT_NEAR(choisie.tosF, tos, 1e-9);
  const QString piece50 = std::get<Ligne::TTroncon>(choisie.chaine[0]).ligne.nom;
  EXPECT_EQ(f.VueBoucle().Vue()->section,
            u"%1 %2 m + %3 %4 m"_s.arg(piece50, Noyau::FormaterFixe(choisie.longueursM[0], 3, u'.'),
                                       choisie.ligne->nom,
                                       Noyau::FormaterFixe(choisie.longueursM[1], 3, u'.')));
  EXPECT_NEAR(f.VueBoucle().Vue()->sectionM, choisie.longueursM[0] + choisie.longueursM[1], 1e-12);

  ASSERT_LT(f.RangOption(u"transformateur "_s), f.Options()->rowCount());
  emit f.Options()->cellClicked(f.RangOption(u"transformateur "_s), 0);
  ASSERT_EQ(Etat().Adaptation().Choisie().type, Ligne::TTypeAdaptation::Transformateur);
  EXPECT_TRUE(f.VueBoucle().Vue()->section.startsWith(u"transformateur "_s));
  EXPECT_EQ(f.VueBoucle().Vue()->sectionM, 0);
}

// While a new setup of the same loop is solved, the figures a user compares stay, greyed, until
// the new ones come; the other bands' too.
TEST_F(Analyse, UnNouveauReglageGardeLesChiffresEnGrisJusquAuxNouveaux) {
  const AccesFenetreAnalyse f = Ouvrir();
  nec.RepondreTout();
  ASSERT_GT(f.Bandes()->rowCount(), 0);
  const QString nec2 = f.Table()->item(1, 2)->text();
  const int lignesBandes = f.Bandes()->rowCount();
  const size_t avant = nec.demandes.size();
  f.Choisir(f.Sommet(), 1);
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_EQ(f.Table()->item(1, 2)->text(), nec2);
  EXPECT_EQ(f.Table()->horizontalHeaderItem(2)->text(), u"NEC-2 (précédent, calcul en cours)"_s);
  const QColor gris = f.Table()->palette().color(QPalette::Disabled, QPalette::Text);
  EXPECT_EQ(f.Table()->item(1, 2)->foreground().color(), gris);
  EXPECT_EQ(f.Bandes()->rowCount(), lignesBandes);
  EXPECT_EQ(f.Bandes()->item(0, 4)->foreground().color(), gris);

  nec.RepondreTout(avant);
  EXPECT_EQ(f.Table()->horizontalHeaderItem(2)->text(), u"NEC-2"_s);
  EXPECT_EQ(f.Table()->item(1, 2)->foreground().style(), Qt::NoBrush);
  EXPECT_EQ(f.Bandes()->item(0, 4)->foreground().style(), Qt::NoBrush);

  // A re-run that fails keeps nothing, and the bands say why they are empty.
  const size_t echec = nec.demandes.size();
  f.Choisir(f.Sommet(), 0);
  ASSERT_GT(nec.demandes.size(), echec);
  nec.Echouer(nec.demandes[echec].numero,
              {Nec::TErreurNec::Echec, u"nec2c a échoué."_s, u"nec2c a échoué"_s});
  EXPECT_EQ(f.Table()->rowCount(), 0);
  EXPECT_EQ(f.Bandes()->rowCount(), 0);
  EXPECT_TRUE(f.PhraseBandes()->text().startsWith(u"Pas d'autres bandes : l'analyse"_s))
      << f.PhraseBandes()->text().toStdString();

  // Another loop: nothing of the last one stays.
  Calculer(u"7.1"_s);
  EXPECT_EQ(f.Table()->rowCount(), 0);
  EXPECT_EQ(f.Bandes()->rowCount(), 0);
}

// A band whose solve failed has its reason in the tab and on the sheet, and no figure: no SWR, no
// loss, no verdict. The other bands keep theirs.
TEST_F(Analyse, UneBandeNonFiableNAQueSaRaison) {
  Calculer();
  // By index: each answer may bring new runs, the other bands after the analysis.
  for (size_t i = 0; i < nec.demandes.size(); ++i) {
    const TLanceurFactice::TDemande d = nec.demandes[i];
    if (d.deck.contains(u"\nFR 0 1 0 0 21 0\n"_s)) {
      Nec::TSortieNec sortie = TLanceurFactice::Sortie(d.deck);
      for (Nec::TPointImpedance& p : sortie.impedances) {
        p.z = {-800, 40};
      }
      emit nec.Termine(d.numero, sortie);
    } else {
      nec.Repondre(d.numero);
    }
  }
  QTest::keyClick(&fenetre, Qt::Key_F6);
  ASSERT_NE(a.FenetreAnalyse(), nullptr);
  const AccesFenetreAnalyse f(a.FenetreAnalyse());
  ASSERT_TRUE(Etat().bandes);
  int ligne15 = -1;
  for (int rang = 0; rang < f.Bandes()->rowCount(); ++rang) {
    if (f.Bandes()->item(rang, 0)->text() == u"15 m"_s) {
      ASSERT_EQ(ligne15, -1) << "15 m n'a qu'une ligne";
      ligne15 = rang;
    }
  }
  ASSERT_NE(ligne15, -1);
  EXPECT_EQ(f.Bandes()->item(ligne15, 1)->text(), u"calcul NEC-2 non fiable ici"_s);
  EXPECT_TRUE(f.Bandes()->item(ligne15, 1)->toolTip().contains(u"-800.0"_s));
  EXPECT_EQ(f.Bandes()->columnSpan(ligne15, 1), f.Bandes()->columnCount() - 1);
  for (int colonne = 2; colonne < f.Bandes()->columnCount(); ++colonne) {
    EXPECT_EQ(f.Bandes()->item(ligne15, colonne), nullptr) << colonne;
  }
  EXPECT_EQ(f.Bandes()->item(0, 0)->text(), u"20 m"_s);
  EXPECT_NE(f.Bandes()->item(0, 6), nullptr);
  bool quinzeSurLaFiche = false;
  for (const Etude::TLigneBande& b : Etude::TableauBandes(Etat().Adaptation(), u'.')) {
    if (b.bande == u"15 m"_s) {
      quinzeSurLaFiche = true;
      EXPECT_EQ(b.tos, u"calcul NEC-2 non fiable ici"_s);
      EXPECT_EQ(b.pertes + b.verdict, QString());
    }
  }
  EXPECT_TRUE(quinzeSurLaFiche);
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
  const Etude::TResultatAnalyse& r = Resultat();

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
  EXPECT_TRUE(lignes[0].startsWith(
      "# Orvane, balayage NEC-2 seul de la delta loop de 14.175 MHz, boucle des "
      "formules (périmètre 22.038 m)"));
  EXPECT_TRUE(lignes[0].contains("décimales avec le point"));
  EXPECT_EQ(lignes[1], "f_mhz;r;x;swr_50\r");
  EXPECT_EQ(lignes[52], "14.175000;115.000;-11.765;1.1115\r");
  // 5 % below F the section is no longer a quarter wave: worked by hand from the stand-in's Z.
  EXPECT_EQ(lignes[2], "13.466250;115.000;-41.176;1.3492\r");
  EXPECT_TRUE(CsvBalayage(r, u',').contains("14,175000;115,000;-11,765;1,1115\r\n"));
  EXPECT_TRUE(CsvBalayage(r, u',').contains("décimales avec la virgule"));
  EXPECT_TRUE(dialogues.messages.empty());
}

// The documents the first time, home where there are none.
QString PremierDossier() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Each kind of file opens where the last one of its kind went.
TEST_F(Analyse, ChaqueSorteDeFichierRetrouveSonDossier) {
  const AccesFenetreAnalyse f = Ouvrir();
  const QString documents = PremierDossier();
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
  const QString texte = TexteDuPdf(*dialogues.reponseSauvegarde);
  QProcess pages;
  pages.start(u"pdfinfo"_s, {*dialogues.reponseSauvegarde});
  ASSERT_TRUE(pages.waitForFinished(30000));
  const QString info = QString::fromUtf8(pages.readAllStandardOutput());
  EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s))) << info.toStdString();
  EXPECT_TRUE(info.contains(u"pts (A4)"_s)) << info.toStdString();
  // The trimmed loop to cut with its match, as a cutting list; the formulas' own in their box.
  const double ajuste = Resultat().ajustage->perimetreM;
  for (const QString& attendu :
       {u"Delta loop 14.175 MHz"_s, u"Boucle à couper, ajustée par NEC-2"_s,
        u"Fil à couper : %1 m (base %2 m"_s.arg(ajuste, 0, 'f', 3).arg(ajuste / 3, 0, 'f', 3),
        u"Formules traditionnelles (pour mémoire, pas à couper)"_s, u"Périmètre 22.038 m"_s,
        u"physique 3.490 m"_s, u"115.0 − j0.0 Ω"_s, u"2.80 dBi"_s, u"SWR au poste sur 20 m"_s,
        u"RG-11 : 3.490 m à couper"_s}) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }
  EXPECT_EQ(texte.count(u"Pour résonner"_s), 0);
  // The other bands two a row, each with its figures as the tab's columns (pdftotext may close
  // up a space: they are compared without).
  const std::vector<Etude::TLigneBande> bandes = Etude::TableauBandes(Etat().Adaptation(), u'.');
  ASSERT_GE(bandes.size(), 2u);
  const auto sansEspaces = [](QString t) { return t.remove(QRegularExpression(u"\\s"_s)); };
  const QStringList lignes = texte.split(u'\n');
  for (size_t i = 0; i + 1 < bandes.size(); i += 2) {
    QString paire;
    for (const Etude::TLigneBande& b : {bandes[i], bandes[i + 1]}) {
      paire += b.bande + b.tos + b.pertes + b.verdict;
    }
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(),
                            [&](const QString& l) { return sansEspaces(l) == sansEspaces(paire); }))
        << paire.toStdString() << "\n"
        << texte.toStdString();
  }
  // Dated, in French.
  EXPECT_TRUE(texte.contains(QRegularExpression(
      u"\\b\\d{1,2} (janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|"
      u"novembre|décembre) 20\\d\\d\\b"_s)))
      << texte.toStdString();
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

// The analyser's measurement of the loop as built, and the cut it gives.
class Mesure : public Analyse {
 protected:
  // Imports a file of the fixtures, lets the stand-in answer the cut's runs.
  void Importer(const AccesFenetreAnalyse& f, const QString& nom) {
    dialogues.reponseOuverture = QStringLiteral(ORVANE_FIXTURES "/mesures/") + nom;
    const size_t avant = nec.demandes.size();
    f.Mesure().Importer();
    nec.RepondreTout(avant);
  }
  static std::vector<double> Abscisses(const QLineSeries* serie) {
    std::vector<double> x;
    for (const QPointF& p : serie->points()) {
      x.push_back(p.x());
    }
    return x;
  }
};

TEST_F(Mesure, UnReleveImporteDonneLaCoupeEtSeTraceSurLeSWR) {
  const AccesFenetreAnalyse f = Ouvrir();
  // The loop built as the analysis advised, until the user says otherwise.
  EXPECT_NEAR(f.PerimetreConstruit()->value(), Resultat().ajustage->perimetreM, 0.0005);
  EXPECT_EQ(f.Coupe()->text(), QString());

  dialogues.reponseOuverture = QStringLiteral(ORVANE_FIXTURES "/mesures/releve_ri_hz.s1p");
  const size_t avant = nec.demandes.size();
  f.Mesure().Importer();
  ASSERT_TRUE(Etat().mesure);
  EXPECT_TRUE(f.PhraseMesure()->text().startsWith(u"Conseil NEC-2 en cours…"_s));
  ASSERT_GT(nec.demandes.size(), avant);
  nec.RepondreTout(avant);

  const TEtatMesure& m = *Etat().mesure;
  ASSERT_TRUE(m.conseil) << (m.erreur ? m.erreur->message.toStdString() : "");
  EXPECT_EQ(m.demande.mesure.grandeur, ::Mesure::TMesure::TGrandeur::TosMinimal);
  EXPECT_NEAR(m.demande.mesure.frequenceMHz, 14.2130, 0.001);
  EXPECT_EQ(m.demande.mesure.source, u"releve_ri_hz.s1p"_s);
  EXPECT_NEAR(m.conseil->perimetreConstruitM, f.PerimetreConstruit()->value(), 1e-9);
  // Measured above where the model puts it: the loop is too short.
  EXPECT_GT(m.conseil->facteur, 1);
  EXPECT_GT(m.conseil->perimetreConseilleM, m.conseil->perimetreConstruitM);
  EXPECT_TRUE(f.Coupe()->text().startsWith(u"Allonger de "_s)) << f.Coupe()->text().toStdString();
  // Then where: half at each end of the wire at the feed point, and the stakes spread.
  EXPECT_TRUE(f.Coupe()->text().startsWith(
      ::Mesure::PhraseConseil(*m.conseil, u'.') + u" Ajouter "_s +
      u"%1 cm à chaque bout du fil"_s.arg(
          (m.conseil->perimetreConseilleM - m.conseil->perimetreConstruitM) * 50, 0, 'f', 1) +
      u", au point d'alimentation (au milieu du côté horizontal (base), à "_s))
      << f.Coupe()->text().toStdString();
  EXPECT_TRUE(f.Coupe()->text().contains(u"les piquets des coins bas s'écartent de "_s));
  EXPECT_TRUE(f.PhraseMesure()->text().startsWith(::Mesure::PhraseMesure(*m.conseil, u'.')));
  // To a millimetre of wire: 100 Hz at 14 MHz.
  EXPECT_EQ(f.FrequenceMesuree()->decimals(), 4);
  EXPECT_EQ(f.FrequenceMesuree()->value(), std::round(m.demande.mesure.frequenceMHz * 1e4) / 1e4);

  // The measured points on the SWR chart, within the model's sweep; R and X are not drawn, the
  // sweep was not taken at the feed point.
  const QLineSeries* tos = f.Serie(true, u"mesure"_s);
  ASSERT_NE(tos, nullptr);
  const std::vector<double> x = Abscisses(tos);
  ASSERT_FALSE(x.empty());
  EXPECT_GE(x.front(), Resultat().balayage.front().frequenceMHz);
  EXPECT_LE(x.back(), Resultat().balayage.back().frequenceMHz);
  for (const double frequence : x) {
    EXPECT_TRUE(
        std::any_of(m.demande.releve->points.begin(), m.demande.releve->points.end(),
                    [&](const ::Mesure::TPointReleve& p) { return p.frequenceMHz == frequence; }))
        << frequence;
  }
  EXPECT_EQ(f.Serie(false, u"R mesure"_s), nullptr);

  // The next import opens where this one was found.
  EXPECT_EQ(dialogues.ouvertures.front().dossier, PremierDossier());
  Importer(f, u"releve_virgule.csv"_s);
  EXPECT_EQ(dialogues.ouvertures.back().dossier, QStringLiteral(ORVANE_FIXTURES "/mesures"));
}

// R and X mean something only at the feed point: the user says so, before or after the import.
TEST_F(Mesure, AuPointDAlimentationLaResonanceEtRXSeTracent) {
  const AccesFenetreAnalyse f = Ouvrir();
  f.Lieu()->setCurrentIndex(1);
  Importer(f, u"releve_rx.csv"_s);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_EQ(Etat().mesure->demande.mesure.grandeur, ::Mesure::TMesure::TGrandeur::Resonance);
  EXPECT_NEAR(Etat().mesure->demande.mesure.frequenceMHz, 14.2095, 0.001);
  ASSERT_NE(f.Serie(false, u"R mesure"_s), nullptr);
  ASSERT_NE(f.Serie(false, u"X mesure"_s), nullptr);
  EXPECT_FALSE(f.Serie(false, u"X mesure"_s)->points().isEmpty());
  EXPECT_NE(f.Serie(true, u"mesure sans adaptation"_s), nullptr);
  EXPECT_NE(f.Serie(true, u"sans adaptation"_s), nullptr);
  // The resonance the cut is worked from: where X is zero, at its R, and on the SWR curve it was
  // read from.
  const ::Mesure::TMesure& lue = Etat().mesure->demande.mesure;
  ASSERT_TRUE(lue.resistanceOhm);
  EXPECT_EQ(f.Points(false, u"résonance mesurée"_s),
            QList<QPointF>({{lue.frequenceMHz, 0}, {lue.frequenceMHz, *lue.resistanceOhm}}));
  const QList<QPointF> surLeTos = f.Points(true, u"résonance mesurée"_s);
  ASSERT_EQ(surLeTos.size(), 1);
  EXPECT_EQ(surLeTos[0].x(), lue.frequenceMHz);
  EXPECT_EQ(surLeTos[0].y(),
            *::Mesure::TosReleve(*Etat().mesure->demande.releve, lue.frequenceMHz));
  // X is zero there: the SWR is R's, to the line drawn between two points of the sweep.
  EXPECT_NEAR(surLeTos[0].y(), Nec::TOS(*lue.resistanceOhm), 0.005);

  // The same sweep read as taken in the shack: its SWR minimum, no R and X.
  const size_t avant = nec.demandes.size();
  f.ChoisirLieu(0);
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_EQ(Etat().mesure->demande.mesure.grandeur, ::Mesure::TMesure::TGrandeur::TosMinimal);
  EXPECT_EQ(Etat().mesure->demande.mesure.source, u"releve_rx.csv"_s);
  EXPECT_EQ(f.Serie(false, u"R mesure"_s), nullptr);
  EXPECT_NE(f.Serie(true, u"mesure"_s), nullptr);
  EXPECT_EQ(f.Lieu()->currentIndex(), 0);
  // The sentence says how the sweep was read, and how to say otherwise.
  EXPECT_TRUE(
      f.PhraseMesure()->text().contains(u"Relevé lu comme pris au poste, à travers l'adaptation "
                                        u"choisie : son SWR minimal sert (sinon, "
                                        u"changez « Relevé pris »)."_s))
      << f.PhraseMesure()->text().toStdString();

  // Asking for its resonance says it was taken at the feed point.
  f.ChoisirGrandeur(::Mesure::TMesure::TGrandeur::Resonance);
  nec.RepondreTout(avant);
  EXPECT_TRUE(Etat().mesure->demande.AuPointAlimentation());
  EXPECT_EQ(f.Lieu()->currentIndex(), 1);
  EXPECT_NE(f.Serie(false, u"R mesure"_s), nullptr);
}

// A sweep taken in the shack through the series section picked and 40 m of RG-58, made from the
// feed point's sweep by the line math as the builder cuts the section: carried back through them,
// it gives the feed point's resonance, which the charts mark.
TEST_F(Mesure, UnReleveAuPosteRevientATraversLaSectionSerieChoisie) {
  const AccesFenetreAnalyse f = Ouvrir();
  const std::vector<Ligne::TOptionAdaptation> options = Etat().Adaptation().options;
  const auto serie = std::find_if(options.begin(), options.end(), [](const auto& o) {
    return o.type == Ligne::TTypeAdaptation::Serie;
  });
  ASSERT_NE(serie, options.end());
  emit f.Options()->cellClicked(int(serie - options.begin()), 0);
  f.Descente()->setCurrentIndex(f.Descente()->findText(u"RG-58"_s));
  emit f.Descente()->activated(f.Descente()->currentIndex());
  f.LongueurDescente()->setValue(40);
  emit f.LongueurDescente()->editingFinished();
  const Etude::TAdaptationAnalyse adaptation = Etat().Adaptation();
  const Ligne::TOptionAdaptation& o = adaptation.Choisie();
  ASSERT_EQ(o.code, serie->code);
  // From the loop: the feeder's own 50 Ω line, the section, then the feeder.
  const Ligne::TLigne rg58 = *Ligne::TrouverLigne(u"RG-58"_s);
  const Ligne::TChaine coupee = {Ligne::TTroncon{rg58, o.longueursM[0]},
                                 Ligne::TTroncon{*o.ligne, o.longueursM[1]},
                                 Ligne::TTroncon{rg58, 40}};
  const auto lu = ::Mesure::LireFichierReleve(
      QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv"), Etat().calcul->FFrequence);
  ASSERT_TRUE(std::holds_alternative<::Mesure::TReleve>(lu));
  QByteArray poste = "f_mhz,r,x\n";
  for (const ::Mesure::TPointReleve& p : std::get<::Mesure::TReleve>(lu).points) {
    const auto z = Ligne::ZEntree(*p.z, coupee, p.frequenceMHz);
    poste += QByteArray::number(p.frequenceMHz, 'g', 15) + ',' +
             QByteArray::number(z.real(), 'g', 15) + ',' + QByteArray::number(z.imag(), 'g', 15) +
             '\n';
  }
  QFile fichier(dossier.filePath(u"poste.csv"_s));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(poste);
  fichier.close();
  f.Lieu()->setCurrentIndex(2);
  dialogues.reponseOuverture = fichier.fileName();
  const size_t avant = nec.demandes.size();
  f.Mesure().Importer();
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->mesureAuPoint)
      << f.PhraseMesure()->text().toStdString();
  const auto attendue = ::Mesure::MesureDuReleve(
      std::get<::Mesure::TReleve>(lu), Etat().calcul->FFrequence, true, u"releve_rx.csv"_s);
  ASSERT_TRUE(std::holds_alternative<::Mesure::TMesure>(attendue));
  const ::Mesure::TMesure& e = std::get<::Mesure::TMesure>(attendue);
  const ::Mesure::TMesure& m = *Etat().mesure->mesureAuPoint;
  EXPECT_NEAR(m.frequenceMHz, e.frequenceMHz, 1e-9);
  EXPECT_NEAR(*m.resistanceOhm, *e.resistanceOhm, 1e-9);
  const QList<QPointF> marque = f.Points(false, u"résonance mesurée"_s);
  ASSERT_EQ(marque.size(), 2);
  EXPECT_EQ(marque[0], QPointF(m.frequenceMHz, 0));
}

// A file that cannot be used says why, and leaves what was shown as it was.
TEST_F(Mesure, UnReleveRefuseLeDitEtNeChangeRien) {
  const AccesFenetreAnalyse f = Ouvrir();
  QFile court(dossier.filePath(u"court.csv"_s));
  ASSERT_TRUE(court.open(QIODevice::WriteOnly));
  court.write("freq,swr\n14.1,1.5\n14.2,1.2\n14.3,1.6\n");
  court.close();
  dialogues.reponseOuverture = court.fileName();
  const size_t avant = nec.demandes.size();
  f.Mesure().Importer();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Erreur);
  EXPECT_EQ(dialogues.messages[0].titre, u"Mesure refusée"_s);
  EXPECT_EQ(dialogues.messages[0].texte, u"Le relevé a 3 points : il en faut au moins 5."_s);
  EXPECT_FALSE(Etat().mesure);
  EXPECT_EQ(nec.demandes.size(), avant);

  // A sweep of SWR alone has no X to cross zero: it stays read as taken in the shack.
  Importer(f, u"releve_virgule.csv"_s);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  const TDemandeMesure lue = Etat().mesure->demande;
  f.ChoisirLieu(1);
  ASSERT_EQ(dialogues.messages.size(), 2u);
  EXPECT_NE(f.Lieu()->currentIndex(), 1);
  f.ChoisirGrandeur(::Mesure::TMesure::TGrandeur::Resonance);
  ASSERT_EQ(dialogues.messages.size(), 3u);
  EXPECT_EQ(f.Grandeur()->currentIndex(), int(::Mesure::TMesure::TGrandeur::TosMinimal));
  EXPECT_EQ(Etat().mesure->demande, lue);
  EXPECT_TRUE(Etat().mesure->conseil);

  // Cancelled: nothing read, nothing said.
  dialogues.reponseOuverture.reset();
  f.Mesure().Importer();
  EXPECT_EQ(dialogues.messages.size(), 3u);
  EXPECT_EQ(Etat().mesure->demande, lue);
}

// A frequency typed in; the cut then follows the model and what is typed, and goes with a new
// frequency.
TEST_F(Mesure, UneMesureTapeeSuitLeModele) {
  const AccesFenetreAnalyse f = Ouvrir();
  size_t avant = nec.demandes.size();
  f.Mesure().Conseiller();  // the resonance, at F
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_EQ(Etat().mesure->demande.mesure.source, u"saisie"_s);
  EXPECT_FALSE(Etat().mesure->demande.releve);
  EXPECT_EQ(f.Coupe()->text(),
            u"Le conseil est à moins de 0.1 % du périmètre construit : rien à couper ni à "
            u"ajouter."_s);
  // On a measurement of the model itself, the advice is its own trim.
  EXPECT_NEAR(Etat().mesure->conseil->perimetreConseilleM, Resultat().ajustage->perimetreM,
              0.0005 * Resultat().ajustage->perimetreM);

  // Measured 1 % low: the loop is too long.
  avant = nec.demandes.size();
  f.FrequenceMesuree()->setValue(14.033);
  emit f.FrequenceMesuree()->editingFinished();
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_FALSE(Etat().mesure->conseil);
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure->conseil);
  EXPECT_TRUE(f.Coupe()->text().startsWith(u"Raccourcir de "_s)) << f.Coupe()->text().toStdString();
  const ::Mesure::TConseilMesure conseil = *Etat().mesure->conseil;

  // Nothing changed, nothing run.
  avant = nec.demandes.size();
  emit f.FrequenceMesuree()->editingFinished();
  EXPECT_EQ(nec.demandes.size(), avant);

  // Another ground: the analysis and the cut run again.
  f.Sol()->setCurrentIndex(int(Nec::TSol::Moyen));
  emit f.Sol()->activated(int(Nec::TSol::Moyen));
  EXPECT_FALSE(Etat().mesure->conseil);
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure->conseil);
  EXPECT_EQ(Etat().mesure->demande, (TDemandeMesure{conseil.perimetreConstruitM, conseil.mesure}));

  // The same frequency again keeps the measurement; another one drops it.
  avant = nec.demandes.size();
  Calculer();
  nec.RepondreTout(avant);
  EXPECT_TRUE(Etat().mesure && Etat().mesure->conseil);
  Calculer(u"7.1"_s);
  EXPECT_FALSE(Etat().mesure);
  EXPECT_EQ(f.Coupe()->text(), QString());
}

// What was typed is marked on the charts: a resonance where X is zero, and on the SWR chart's
// frequency axis as an SWR minimum is, no SWR being known; nothing for what is not measured.
TEST_F(Mesure, LaMesureTapeeSeMarqueSurLesGraphiques) {
  const AccesFenetreAnalyse f = Ouvrir();
  EXPECT_EQ(f.Serie<QScatterSeries>(true, u"résonance mesurée"_s), nullptr);
  size_t avant = nec.demandes.size();
  f.FrequenceMesuree()->setValue(14.21);
  f.Mesure().Conseiller();  // a resonance
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_EQ(f.Points(false, u"résonance mesurée"_s), QList<QPointF>({{14.21, 0}}));
  EXPECT_EQ(f.Points(true, u"résonance mesurée"_s), QList<QPointF>({{14.21, 1}}));
  EXPECT_EQ(f.Serie<QScatterSeries>(true, u"SWR minimal mesuré"_s), nullptr);

  avant = nec.demandes.size();
  f.ChoisirGrandeur(::Mesure::TMesure::TGrandeur::TosMinimal);
  nec.RepondreTout(avant);
  ASSERT_EQ(Etat().mesure->demande.mesure.grandeur, ::Mesure::TMesure::TGrandeur::TosMinimal);
  EXPECT_EQ(f.Points(true, u"SWR minimal mesuré"_s), QList<QPointF>({{14.21, 1}}));
  EXPECT_EQ(f.Serie<QScatterSeries>(false, u"résonance mesurée"_s), nullptr);
  EXPECT_EQ(f.Serie<QScatterSeries>(false, u"SWR minimal mesuré"_s), nullptr);

  // Past the model's sweep, the axes would not show it.
  avant = nec.demandes.size();
  f.FrequenceMesuree()->setValue(15.5);
  emit f.FrequenceMesuree()->editingFinished();
  nec.RepondreTout(avant);
  EXPECT_EQ(Etat().mesure->demande.mesure.frequenceMHz, 15.5);
  EXPECT_EQ(f.Serie<QScatterSeries>(true, u"SWR minimal mesuré"_s), nullptr);
}

TEST_F(Mesure, LaFichePorteLaMesureEtLaCoupe) {
  const AccesFenetreAnalyse f = Ouvrir();
  Importer(f, u"releve_ri_hz.s1p"_s);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  dialogues.reponseSauvegarde = dossier.filePath(u"fiche.pdf"_s);
  f.f.ExporterFiche();
  if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
    GTEST_SKIP() << "pdftotext n'est pas installé (scripts/test.sh l'installe)";
  }
  const QString texte = TexteDuPdf(*dialogues.reponseSauvegarde).simplified();
  const ::Mesure::TConseilMesure& conseil = *Etat().mesure->conseil;
  for (const QString& attendu :
       {u"Boucle à couper, d'après la mesure"_s,
        u"Fil à couper : %1 m"_s.arg(conseil.perimetreConseilleM, 0, 'f', 3),
        ::Mesure::PhraseMesure(conseil, u'.'), ::Mesure::PhraseDifference(conseil, u'.')}) {
    EXPECT_TRUE(texte.contains(attendu.simplified())) << attendu.toStdString() << "\n"
                                                      << texte.toStdString();
  }
  // Where the cut goes, on the wire and on the supports.
  EXPECT_TRUE(
      texte.contains(Projet::PhraseRetouche(Etat().ProjetCourant(), conseil, u'.').simplified()))
      << texte.toStdString();
  EXPECT_TRUE(texte.contains(u"SWR au poste sur 20 m"_s)) << texte.toStdString();
}

// A cut given up, with a new frequency or the calculation cleared, asks nec2c nothing more when
// its runs answer late.
TEST_F(Mesure, UnConseilAbandonneNeRepondPlus) {
  const AccesFenetreAnalyse f = Ouvrir();
  const std::function<void()> abandons[] = {[&] { Calculer(u"7.1"_s); },
                                            [&] { a.BtnEffacer()->click(); }};
  for (const auto& abandonner : abandons) {
    Calculer();
    nec.RepondreTout();
    const size_t avant = nec.demandes.size();
    f.Mesure().Conseiller();
    const size_t lances = nec.demandes.size();
    ASSERT_GT(lances, avant);
    abandonner();
    EXPECT_FALSE(Etat().mesure);
    const size_t apres = nec.demandes.size();
    for (size_t i = avant; i < lances; ++i) {
      nec.Repondre(nec.demandes[i].numero);
    }
    EXPECT_EQ(nec.demandes.size(), apres);
    EXPECT_FALSE(Etat().mesure);
  }
}

// Another frequency typed over the imported one: a typed measurement, without the sweep.
TEST_F(Mesure, UneFrequenceTapeeRemplaceLeReleve) {
  const AccesFenetreAnalyse f = Ouvrir();
  Importer(f, u"releve_ri_hz.s1p"_s);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->demande.releve);
  const size_t avant = nec.demandes.size();
  f.FrequenceMesuree()->setValue(14.1);
  emit f.FrequenceMesuree()->editingFinished();
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_EQ(Etat().mesure->demande.mesure.grandeur, ::Mesure::TMesure::TGrandeur::TosMinimal);
  EXPECT_EQ(Etat().mesure->demande.mesure.frequenceMHz, 14.1);
  EXPECT_EQ(Etat().mesure->demande.mesure.source, u"saisie"_s);
  EXPECT_FALSE(Etat().mesure->demande.releve);
  EXPECT_EQ(f.Serie(true, u"mesure"_s), nullptr);
}

// What is being typed stays while the cut's answer comes in.
TEST_F(Mesure, CeQuiSeTapeNEstPasEcrase) {
  const AccesFenetreAnalyse f = Ouvrir();
  const size_t avant = nec.demandes.size();
  f.Mesure().Conseiller();
  QDoubleSpinBox* spin = f.FrequenceMesuree();
  spin->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return spin->hasFocus(); }, ATTENTE_MAX_MS));
  spin->selectAll();
  QTest::keyClicks(spin, u"14.1"_s);
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_DOUBLE_EQ(spin->value(), 14.1);
}

// A window that goes with a figure half typed gives no measurement on its way out.
TEST_F(Mesure, LaFenetreQuiSeFermeNeMesureRien) {
  const AccesFenetreAnalyse f = Ouvrir();
  size_t avant = nec.demandes.size();
  f.Mesure().Conseiller();
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  const TDemandeMesure donnee = Etat().mesure->demande;
  QDoubleSpinBox* spin = f.FrequenceMesuree();
  spin->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return spin->hasFocus(); }, ATTENTE_MAX_MS));
  spin->selectAll();
  QTest::keyClicks(spin, u"14.1"_s);
  avant = nec.demandes.size();
  delete a.FenetreAnalyse();
  EXPECT_EQ(Etat().mesure->demande, donnee);
  EXPECT_EQ(nec.demandes.size(), avant);
}

// A file's name is shown as it is, whatever its characters and length: no markup taken from it,
// no window made wider than it opens.
TEST_F(Mesure, LeNomDuFichierSAfficheTelQuel) {
  const AccesFenetreAnalyse f = Ouvrir();
  const int largeur = a.FenetreAnalyse()->width();
  ASSERT_LE(a.FenetreAnalyse()->minimumSizeHint().width(), largeur);
  for (const QString& nom : {u"<b>releve.csv"_s, QString(150, u'x') + u".csv"_s}) {
    const QString copie = dossier.filePath(nom);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANE_FIXTURES "/mesures/releve_virgule.csv"), copie));
    dialogues.reponseOuverture = copie;
    const size_t avant = nec.demandes.size();
    f.Mesure().Importer();
    nec.RepondreTout(avant);
    ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
    QLabel* phrase = f.PhraseMesure();
    EXPECT_TRUE(phrase->textFormat() == Qt::PlainText ||
                (phrase->textFormat() == Qt::AutoText && !Qt::mightBeRichText(phrase->text())))
        << nom.toStdString();
    EXPECT_TRUE(phrase->text().contains(nom.size() > 40 ? nom.left(19) + u'…' : nom))
        << phrase->text().toStdString();
    // No wider than the window for its layout.
    EXPECT_LE(a.FenetreAnalyse()->minimumSizeHint().width(), largeur) << nom.toStdString();
  }
}

// With the real nec2c, the window's Copy gives what `Orvane --nec` prints for the same inputs.
TEST(AnalyseReelle, CopierEgaleLaLigneDeCommande) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  OuvrirReglages()->clear();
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
  // The other bands come after the analysis: the copy carries them once they are there.
  const auto& etat = fenetre.findChild<TVerificationNec*>()->Etat();
  ASSERT_TRUE(QTest::qWaitFor([&] { return etat.bandes || etat.erreurBandes; }, ATTENTE_MAX_MS));
  QTest::keyClick(a.FenetreAnalyse(), Qt::Key_C, Qt::ControlModifier);
  const QStringList entrees = {u"--frequence"_s, u"7.1"_s, u"--polarisation"_s, u"verticale"_s};
  EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
            Orvane(QStringList{u"--nec"_s} + entrees) + "\r\n" +
                Orvane(QStringList{u"--adaptation"_s} + entrees));

  // Each tab of the charts, for whoever looks at what the window shows.
  auto* onglets = a.FenetreAnalyse()->findChild<QTabWidget*>(u"graphiques"_s);
  ASSERT_NE(onglets, nullptr);
  for (int i = 0; i < onglets->count(); ++i) {
    onglets->setCurrentIndex(i);
    a.FenetreAnalyse()->grab().save(QStringLiteral(ORVANE_CAPTURES "/analyse_%1.png").arg(i));
  }
  dialogues.reponseSauvegarde = QStringLiteral(ORVANE_CAPTURES "/fiche_7100.pdf");
  AccesFenetreAnalyse(a.FenetreAnalyse()).f.ExporterFiche();
  EXPECT_TRUE(Lire(*dialogues.reponseSauvegarde).startsWith("%PDF-"));
}

// With the real nec2c, the cut of the window is the command line's for the same measurement; and
// the window with a sweep imported, for whoever looks at it.
TEST(AnalyseReelle, LaCoupeEgaleLaLigneDeCommande) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  OuvrirReglages()->clear();
  TDialoguesFactices dialogues;
  TFormDeltaLoop fenetre(&dialogues, nullptr, &FabriqueAnalyseLiee);
  AccesFenetre a(fenetre);
  fenetre.show();
  a.BtnCalculer()->click();
  a.BtnAnalyseDetaillee()->click();
  ASSERT_NE(a.FenetreAnalyse(), nullptr);
  const AccesFenetreAnalyse f(a.FenetreAnalyse());
  const auto& etat = fenetre.findChild<TVerificationNec*>()->Etat();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return etat.phase == TPhaseVerification::Resultat; }, ATTENTE_MAX_MS));
  const QString releve = QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv");
  f.PerimetreConstruit()->setValue(22.458);
  f.Lieu()->setCurrentIndex(1);
  dialogues.reponseOuverture = releve;
  f.Mesure().Importer();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return etat.mesure->conseil || etat.mesure->erreur; }, ATTENTE_MAX_MS));
  ASSERT_TRUE(etat.mesure->conseil) << etat.mesure->erreur->message.toStdString();
  const QJsonObject ligne =
      QJsonDocument::fromJson(
          Orvane({u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s, u"22.458"_s,
                  u"--mesure"_s, releve, u"--au-point-alimentation"_s}))
          .object();
  EXPECT_NEAR(etat.mesure->conseil->perimetreConseilleM,
              ligne[u"perimetre_conseille_m"_s].toDouble(), 1e-9);
  EXPECT_NEAR(etat.mesure->conseil->facteur, ligne[u"facteur_environnement"_s].toDouble(), 1e-12);

  auto* onglets = a.FenetreAnalyse()->findChild<QTabWidget*>(u"graphiques"_s);
  ASSERT_NE(onglets, nullptr);
  for (int i = 0; i < 2; ++i) {
    onglets->setCurrentIndex(i);
    // The layout the new texts asked for.
    QLabel* phrase = f.PhraseMesure();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return phrase->height() >= phrase->heightForWidth(phrase->width()); },
                        ATTENTE_MAX_MS));
    a.FenetreAnalyse()->grab().save(QStringLiteral(ORVANE_CAPTURES "/mesure_%1.png").arg(i));
  }
  dialogues.reponseSauvegarde = QStringLiteral(ORVANE_CAPTURES "/fiche_mesure.pdf");
  f.f.ExporterFiche();
  EXPECT_TRUE(Lire(*dialogues.reponseSauvegarde).startsWith("%PDF-"));
}

}  // namespace
