// One design read everywhere: after a loop is set with its feed and its match, the panel, the
// comparison table, the band that holds F, Copy and the sheet give the same wire to cut, the same
// Z and the same SWR at F.

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>

#include "FixtureAnalyse.h"
#include "analyse/Comparaison.h"
#include "analyse/FicheTerrain.h"
#include "calc/NombresRegionaux.h"
#include "etude/TexteAnalyse.h"
#include "projet/TexteProjet.h"
#include "verification/Reglages.h"

using namespace Qt::StringLiterals;

namespace {

enum class TSorte { Calculateur, QuartOnde, Serie, Transformateur, Directe, Paire };

struct CasProjet {
  const char* nom;
  Forme::TAlimentation alimentation;
  TSorte sorte;
};

std::string NomSorte(TSorte sorte) {
  static const char* const NOMS[] = {"stub_des_formules", "quart_d_onde", "serie",
                                     "transformateur",    "directe",      "paire_de_quarts_d_onde"};
  return NOMS[int(sorte)];
}

const TSorte SORTES[] = {TSorte::Calculateur,    TSorte::QuartOnde, TSorte::Serie,
                         TSorte::Transformateur, TSorte::Directe,   TSorte::Paire};

std::vector<CasProjet> Cas() {
  static const std::pair<const char*, Forme::TAlimentation> ALIMENTATIONS[] = {
      {"base", Forme::TAlimentation::MilieuHorizontal},
      {"cote", Forme::TAlimentation::MilieuOblique},
      {"coin", Forme::TAlimentation::CoinHorizontal},
      {"sommet", Forme::TAlimentation::Sommet},
      {"quart", Forme::TAlimentation::QuartOnde}};
  static std::vector<std::string> noms;
  std::vector<CasProjet> cas;
  noms.reserve(std::size(ALIMENTATIONS) * std::size(SORTES));
  for (const auto& [alimentation, a] : ALIMENTATIONS) {
    for (const TSorte s : SORTES) {
      noms.push_back(std::string(alimentation) + "_" + NomSorte(s));
      cas.push_back({noms.back().c_str(), a, s});
    }
  }
  return cas;
}

// The first option of that sort: the calculator's section, another quarter wave, a series
// section, a transformer, none, or two quarter waves side by side.
QString Code(const std::vector<Ligne::TOptionAdaptation>& options, TSorte sorte) {
  for (const Ligne::TOptionAdaptation& o : options) {
    if ((sorte == TSorte::Calculateur && o.calculateur) ||
        (sorte == TSorte::QuartOnde && o.type == Ligne::TTypeAdaptation::QuartOnde &&
         !o.calculateur) ||
        (sorte == TSorte::Serie && o.type == Ligne::TTypeAdaptation::Serie) ||
        (sorte == TSorte::Transformateur && o.type == Ligne::TTypeAdaptation::Transformateur) ||
        (sorte == TSorte::Directe && o.type == Ligne::TTypeAdaptation::Directe) ||
        (sorte == TSorte::Paire && o.type == Ligne::TTypeAdaptation::QuartOndeDouble)) {
      return o.code;
    }
  }
  return {};
}

class UnProjet : public FixtureAnalyse, public testing::WithParamInterface<CasProjet> {};

TEST_P(UnProjet, ChaqueVueDitLaMemeBoucleACouper) {
  const CasProjet& c = GetParam();
  const AccesFenetreAnalyse f = Ouvrir();
  auto* verification = fenetre.findChild<TVerificationNec*>();
  // As « Appliquer » sets it: the shape by its two heights, the feed, the match.
  TReglageAnalyse reglage = Etat().reglage;
  reglage.sol = Nec::TSol::Moyen;
  reglage.hauteurM = 2.5;
  reglage.forme = {Forme::TSommet::Haut, Forme::ANGLE_EQUILATERAL, 8.5, c.alimentation};
  reglage.adaptation.choix = Code(Etat().Adaptation().options, c.sorte);
  ASSERT_FALSE(reglage.adaptation.choix.isEmpty());
  const size_t avant = nec.demandes.size();
  verification->Regler(reglage);
  nec.RepondreTout(avant);
  nec.RepondreTout(avant);  // the other bands, asked once the analysis answered
  ASSERT_TRUE(Etat().resultat && Etat().bandes);

  const ::Projet::TProjet p = Etat().ProjetCourant();
  ASSERT_EQ(p.adaptation.code, reglage.adaptation.choix);
  const QString perimetre = Noyau::FormaterFixe(p.perimetreM, 3, u'.') + u" m"_s;
  const QString z = Etude::TexteImpedance(p.zF, u'.');
  const QString tos = Etude::TexteTOS(p.adaptation.tosF, u'.');

  // The panel: the wire to cut, the match named, the SWR through it.
  EXPECT_EQ(a.EditNecPerimetre()->text(), perimetre);
  EXPECT_EQ(a.EditNecAdaptation()->toolTip(), p.adaptation.nom);
  EXPECT_EQ(a.EditNecSWR()->text(), tos);

  // The comparison table's solver column.
  const std::vector<TLigneComparaison> lignes = Comparaison(Etat(), u'.');
  ASSERT_EQ(lignes.size(), LIGNES_COMPARAISON);
  EXPECT_EQ(lignes[1].nec, z);
  EXPECT_EQ(lignes[2].nec, tos + u" ("_s + p.adaptation.nom + u')');

  // The band that holds F, at F: without a feeder, the SWR on the 50 Ω side of the match.
  bool trouvee = false;
  for (int rang = 0; rang < f.Bandes()->rowCount(); ++rang) {
    if (f.Bandes()->item(rang, 0)->text() != u"20 m"_s ||
        f.Bandes()->item(rang, 1)->text() != u"14.175"_s) {
      continue;
    }
    trouvee = true;
    const std::complex<double> zBande(f.Bandes()->item(rang, 2)->text().toDouble(),
                                      f.Bandes()->item(rang, 3)->text().toDouble());
    EXPECT_LE(std::abs(zBande - p.zF), 0.01 * std::abs(p.zF));
    const double tosBande = f.Bandes()->item(rang, 4)->text().section(u' ', 0, 0).toDouble();
    EXPECT_NEAR(tosBande, p.adaptation.tosF, 0.02);
  }
  EXPECT_TRUE(trouvee);

  // Copy and the sheet carry the same headline and the same wire.
  const QString titre = ::Projet::PhraseProjet(p, u'.');
  EXPECT_TRUE(titre.contains(perimetre) && titre.contains(z) && titre.contains(tos));
  f.Copier()->click();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(titre));
  const TContenuFiche fiche = ContenuFiche(Etat(), u'.');
  EXPECT_EQ(fiche.projet, titre);
  ASSERT_FALSE(fiche.coupe.isEmpty());
  EXPECT_TRUE(fiche.coupe[0].startsWith(u"Fil à couper : "_s + perimetre))
      << fiche.coupe[0].toStdString();
  EXPECT_NEAR(fiche.vue.triangle.PerimetreM(), p.perimetreM, 1e-9);
  EXPECT_NEAR(fiche.vue.triangle.hauteurHauteM, 8.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Projet, UnProjet, testing::ValuesIn(Cas()),
                         [](const auto& info) { return std::string(info.param.nom); });

class MesureProjet : public FixtureAnalyse, public testing::WithParamInterface<TSorte> {};

constexpr double CONSTRUIT = 22.3;

// Where the stand-in's loop as built has its lowest SWR through `chaine`, found by a scan: that
// loop resonates 2 % above F for the formulas' length.
double MinimumDuModele(const Ligne::TChaine& chaine) {
  const double f0 = 14.175;
  const double resonance = f0 * 1.02 * (312.3954 / f0) / CONSTRUIT;
  double meilleure = 0, tosMin = INFINITY;
  for (double f = f0 * 0.95; f <= f0 * 1.05; f += 1e-4) {
    const std::complex<double> z(115, 600 * (f / resonance - 1));
    const double tos = Ligne::TOS(Ligne::ZEntree(z, chaine, f));
    if (tos < tosMin) {
      tosMin = tos;
      meilleure = f;
    }
  }
  return meilleure;
}

// A typed SWR minimum is read through the match chosen: the model's own minimum, through that
// match's lines, is where the stand-in's loop as built has its lowest SWR.
TEST_P(MesureProjet, UnMinimumDeSwrSeLitATraversLAdaptationChoisie) {
  Ouvrir();
  auto* verification = fenetre.findChild<TVerificationNec*>();
  TReglageAnalyse reglage = Etat().reglage;
  reglage.adaptation.choix = Code(Etat().Adaptation().options, GetParam());
  ASSERT_FALSE(reglage.adaptation.choix.isEmpty());
  size_t avant = nec.demandes.size();
  verification->Regler(reglage);
  nec.RepondreTout(avant);
  TDemandeMesure demande;
  demande.perimetreConstruitM = CONSTRUIT;
  demande.mesure = {::Mesure::TMesure::TGrandeur::TosMinimal, 14.2, u"saisie"_s};
  avant = nec.demandes.size();
  verification->Mesurer(demande);
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil)
      << (Etat().mesure && Etat().mesure->erreur ? Etat().mesure->erreur->message.toStdString()
                                                 : "");

  EXPECT_NEAR(Etat().mesure->conseil->frequenceModeleMHz,
              MinimumDuModele(Etat().ProjetCourant().Chaine()), 0.002);
}

// Another match chosen after the measurement reads the same minimum again, through it.
TEST_P(MesureProjet, UneAutreAdaptationChoisieApresLaMesureRelitLeMinimum) {
  Ouvrir();
  auto* verification = fenetre.findChild<TVerificationNec*>();
  TDemandeMesure demande;
  demande.perimetreConstruitM = CONSTRUIT;
  demande.mesure = {::Mesure::TMesure::TGrandeur::TosMinimal, 14.2, u"saisie"_s};
  size_t avant = nec.demandes.size();
  verification->Mesurer(demande);
  nec.RepondreTout(avant);
  TReglageAnalyse reglage = Etat().reglage;
  reglage.adaptation.choix = Code(Etat().Adaptation().options, GetParam());
  ASSERT_FALSE(reglage.adaptation.choix.isEmpty());
  avant = nec.demandes.size();
  verification->Regler(reglage);
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().mesure && Etat().mesure->conseil);
  EXPECT_NEAR(Etat().mesure->conseil->frequenceModeleMHz,
              MinimumDuModele(Etat().ProjetCourant().Chaine()), 0.002);
}

INSTANTIATE_TEST_SUITE_P(Projet, MesureProjet, testing::ValuesIn(SORTES),
                         [](const auto& info) { return NomSorte(info.param); });

// With nec2c: the 40 m loop of a 12 m mast, fed at a corner over average ground, through a series
// section. The band that holds F is read on the analysis at F, and `--fiche` with the same inputs
// writes the sheet the window writes.
TEST(ProjetReel, LaBandeDeFEtLaFicheDeLaLigneDeCommandeDisentLaBoucleACouper) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty() ||
      QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c ou pdftotext n'est pas installé (scripts/test.sh les installe)";
  }
  OuvrirReglages()->clear();
  TDialoguesFactices dialogues;
  TFormDeltaLoop fenetre(&dialogues, nullptr, &FabriqueAnalyseLiee);
  AccesFenetre a(fenetre);
  fenetre.show();
  a.EditFreq()->setText(u"7.1"_s);
  a.BtnCalculer()->click();
  auto* verification = fenetre.findChild<TVerificationNec*>();
  const TEtatVerification& etat = verification->Etat();
  TReglageAnalyse reglage = etat.reglage;
  reglage.sol = Nec::TSol::Moyen;
  reglage.hauteurM = 2.5;
  reglage.forme = {Forme::TSommet::Haut, Forme::ANGLE_EQUILATERAL, 12.0,
                   Forme::TAlimentation::CoinHorizontal};
  reglage.adaptation.choix = u"serie:Échelle 450"_s;
  verification->Regler(reglage);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return etat.phase == TPhaseVerification::Echec || etat.bandes || etat.erreurBandes; },
      4 * ATTENTE_MAX_MS));
  ASSERT_TRUE(etat.resultat && etat.bandes);
  const ::Projet::TProjet p = etat.ProjetCourant();
  ASSERT_EQ(p.adaptation.code, reglage.adaptation.choix);

  const Etude::TAdaptationAnalyse adaptation = etat.Adaptation();
  ASSERT_FALSE(adaptation.bandes.empty());
  ASSERT_TRUE(adaptation.bandes[0].bilan);
  const Ligne::TBilanBande& quarante = *adaptation.bandes[0].bilan;
  EXPECT_EQ(quarante.bande, u"40 m"_s);
  ASSERT_EQ(quarante.points.size(), 3u);
  const Ligne::TPointBande& centre = quarante.points[1];
  EXPECT_DOUBLE_EQ(centre.frequenceMHz, 7.1);
  EXPECT_LE(std::abs(centre.z - p.zF), 0.01 * std::abs(p.zF));
  EXPECT_NEAR(centre.tosPoste, p.adaptation.tosF, 0.02);

  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(u"fiche.pdf"_s);
  QProcess orvane;
  orvane.start(QStringLiteral(ORVANE_PROGRAMME),
               {u"--fiche"_s, chemin, u"--frequence"_s, u"7.1"_s, u"--sol"_s, u"moyen"_s,
                u"--hauteur"_s, u"2.5"_s, u"--hauteur-haute"_s, u"12"_s, u"--alimentation"_s,
                u"coin"_s, u"--choix"_s, u"serie:Échelle 450"_s});
  ASSERT_TRUE(orvane.waitForFinished(120000));
  ASSERT_EQ(orvane.exitCode(), 0) << orvane.readAllStandardError().toStdString();
  const QString texte = TexteDuPdf(chemin).simplified();
  const TContenuFiche fenetreFiche = ContenuFiche(etat, u'.');
  for (const QString& attendu :
       QStringList{fenetreFiche.projet, fenetreFiche.titreTos} + fenetreFiche.coupe.mid(0, 2)) {
    EXPECT_TRUE(texte.contains(attendu.simplified())) << attendu.toStdString() << "\n"
                                                      << texte.toStdString();
  }
}

// A measurement given to --fiche: the sheet is the loop's after the cut --ajuster advises, with the
// measurement and where to cut; a sheet that cannot be written says so, in French, status 1.
TEST(ProjetReel, LaFicheDUneMesureDonneLaCoupeQueConseilleAjuster) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty() ||
      QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c ou pdftotext n'est pas installé (scripts/test.sh les installe)";
  }
  const QStringList boucle = {u"--frequence"_s,
                              u"7.1"_s,
                              u"--sol"_s,
                              u"moyen"_s,
                              u"--hauteur"_s,
                              u"2.5"_s,
                              u"--hauteur-haute"_s,
                              u"12"_s,
                              u"--alimentation"_s,
                              u"coin"_s,
                              u"--perimetre-construit"_s,
                              u"44.9"_s,
                              u"--resonance-mesuree"_s,
                              u"7.05"_s};
  const auto orvane = [](const QStringList& arguments) {
    QProcess processus;
    processus.start(QStringLiteral(ORVANE_PROGRAMME), arguments);
    EXPECT_TRUE(processus.waitForFinished(120000));
    return std::pair{processus.exitCode(), QString::fromUtf8(processus.readAllStandardOutput() +
                                                             processus.readAllStandardError())};
  };
  const auto [statutAjuster, ajuster] = orvane(QStringList{u"--ajuster"_s} + boucle);
  ASSERT_EQ(statutAjuster, 0) << ajuster.toStdString();
  const QRegularExpressionMatch coupe =
      QRegularExpression(u"périmètre (\\d+\\.\\d{3}) m"_s).match(ajuster);
  ASSERT_TRUE(coupe.hasMatch()) << ajuster.toStdString();
  // The loop built is not the one advised: a sheet without the measurement would not say it.
  ASSERT_NE(coupe.captured(1), u"44.900"_s);

  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(u"fiche.pdf"_s);
  const auto [statut, sortie] = orvane(QStringList{u"--fiche"_s, chemin} + boucle);
  ASSERT_EQ(statut, 0) << sortie.toStdString();
  const QString texte = TexteDuPdf(chemin).simplified();
  for (const QString& attendu :
       {u"Boucle à couper, d'après la mesure"_s, u"Fil à couper : "_s + coupe.captured(1) + u" m"_s,
        ajuster.section(u'\n', 0, 0).simplified(), u"à chaque bout du fil"_s}) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }

  // A folder or no path at all is refused before nec2c runs; a file that cannot be written ends
  // with status 1.
  for (const QString& refuse : {dossier.path(), QString()}) {
    const auto [statutRefus, refus] = orvane(QStringList{u"--fiche"_s, refuse} + boucle);
    EXPECT_EQ(statutRefus, 2);
    EXPECT_TRUE(refus.contains(u"--fiche attend le chemin du fichier PDF à écrire."_s))
        << refus.toStdString();
  }
  const QString impossible = dossier.filePath(u"absent/fiche.pdf"_s);
  const auto [statutEchec, echec] = orvane(QStringList{u"--fiche"_s, impossible} + boucle);
  EXPECT_EQ(statutEchec, 1);
  EXPECT_TRUE(echec.contains(u"Impossible d'enregistrer le fichier"_s) &&
              echec.contains(impossible))
      << echec.toStdString();
}

// The longest sheet: a switched beam, a match of two sections, a measurement. Every word lies on
// the page and above the footer: a sheet that runs long is drawn smaller, never cut.
TEST(ProjetReel, LaFicheLaPlusLongueTientAuDessusDuPied) {
  if (QStandardPaths::findExecutable(u"nec2c"_s).isEmpty() ||
      QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
    GTEST_SKIP() << "nec2c ou pdftotext n'est pas installé (scripts/test.sh les installe)";
  }
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(u"fiche.pdf"_s);
  QProcess orvane;
  orvane.start(QStringLiteral(ORVANE_PROGRAMME), {u"--fiche"_s,
                                                  chemin,
                                                  u"--frequence"_s,
                                                  u"7.1"_s,
                                                  u"--sol"_s,
                                                  u"moyen"_s,
                                                  u"--hauteur"_s,
                                                  u"6"_s,
                                                  u"--hauteur-haute"_s,
                                                  u"14"_s,
                                                  u"--alimentation"_s,
                                                  u"coin"_s,
                                                  u"--elements"_s,
                                                  u"2"_s,
                                                  u"--commutable"_s,
                                                  u"--stub"_s,
                                                  u"RG-58:court:1.2"_s,
                                                  u"--choix"_s,
                                                  u"serie:Échelle 450"_s,
                                                  u"--perimetre-construit"_s,
                                                  u"44.9"_s,
                                                  u"--resonance-mesuree"_s,
                                                  u"7.05"_s});
  ASSERT_TRUE(orvane.waitForFinished(120000));
  ASSERT_EQ(orvane.exitCode(), 0) << orvane.readAllStandardError().toStdString();

  QProcess pdftotext;
  pdftotext.start(u"pdftotext"_s, {u"-bbox"_s, chemin, u"-"_s});
  ASSERT_TRUE(pdftotext.waitForFinished(30000));
  const QString boites = QString::fromUtf8(pdftotext.readAllStandardOutput());
  const double hauteurPage = QRegularExpression(u"<page width=\"[0-9.]+\" height=\"([0-9.]+)\""_s)
                                 .match(boites)
                                 .captured(1)
                                 .toDouble();
  ASSERT_GT(hauteurPage, 0) << boites.toStdString();
  struct TMot {
    double haut, bas;
    QString texte;
  };
  std::vector<TMot> mots;
  const QRegularExpression mot(
      u"<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"_s);
  for (const QRegularExpressionMatch& m : mot.globalMatch(boites)) {
    mots.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
  }
  // The footer is the lowest line, opened by the program's name.
  double pied = 0;
  for (const TMot& m : mots) {
    if (m.texte == u"Orvane"_s) {
      pied = std::max(pied, m.haut);
    }
  }
  ASSERT_GT(pied, hauteurPage / 2);
  QStringList texte;
  for (const TMot& m : mots) {
    texte << m.texte;
    if (m.haut < pied - 1) {
      EXPECT_LE(m.bas, pied) << m.texte.toStdString() << " touche le pied de page";
    }
    EXPECT_LE(m.bas, hauteurPage) << m.texte.toStdString() << " sort de la page";
  }
  const QString tout = texte.join(u' ');
  for (const QString& attendu : {u"Relais :"_s, u"Mesure"_s, u"Formules traditionnelles"_s,
                                 u"Entrées"_s, u"avant/arrière"_s}) {
    EXPECT_TRUE(tout.contains(attendu)) << attendu.toStdString() << "\n" << tout.toStdString();
  }
}

}  // namespace
