// The « Conception » tab and its texts on an answer made by hand: the ranks, the loops where they
// hang, the cuts overlaid, the feeds without a loop, and « Appliquer » from the first row.

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "analyse/PartieConception.h"
#include "analyse/TexteConception.h"
#include "analyse/VignetteBoucle.h"
#include "calc/Formules.h"
#include "implantation/CandidatsFactices.h"
#include "ligne/Catalogue.h"

using namespace Qt::StringLiterals;

struct AccesPartieConception {
  TPartieConception& p;
  QLineEdit* Bande() const { return p.EditBande; }
  QCheckBox* Coupleur() const { return p.CheckCoupleur; }
  QRadioButton* Proche() const { return p.RadioProche; }
  QTableWidget* Candidats() const { return p.TableCandidats; }
  QPlainTextEdit* Echecs() const { return p.TexteEchecs; }
  QLabel* Legende() const { return p.LabelLegende; }
  QPushButton* Appliquer() const { return p.BtnAppliquer; }
  QCheckBox* Faisceaux() const { return p.CheckFaisceaux; }
  QDoubleSpinBox* Profondeur() const { return p.SpinProfondeur; }
  QCheckBox* Commutable() const { return p.CheckCommutable; }
  TDemandeConception Demande() const { return p.DemandeAffichee(); }
};

namespace {

// The check as the tab sees it: a state the test writes, and the setups the tab asks for.
class TSourceFactice : public ISourceAnalyse {
 public:
  const TEtatVerification& Etat() const override { return etat; }
  void Regler(const TReglageAnalyse& reglage) override { reglages.push_back(reglage); }
  void Mesurer(const TDemandeMesure&) override {}
  void Concevoir(const TDemandeConception&) override {}
  void AnnulerConception() override {}
  void MontrerObjectif(Conception::TBut but) override { objectifsMontres.push_back(but); }
  QMetaObject::Connection Abonner(QObject*, std::function<void()>) override { return {}; }

  TEtatVerification etat;
  std::vector<TReglageAnalyse> reglages;
  std::vector<Conception::TBut> objectifsMontres;
};

// A search over, in free space (the window's default ground), with `candidats` loops.
TSourceFactice SourceAvecReponse(int candidats) {
  TSourceFactice source;
  source.etat.calcul = Noyau::EtatCalcule(7.1, 0.66, 2, 0);
  TEtatConception& c = source.etat.conception;
  c.phase = TPhaseConception::Resultat;
  c.numero = 1;
  Implantation::TDemandeImplantation lancee;
  lancee.modele = {7.1, source.etat.calcul->FPerimetre, 2, Nec::TPolarisation::Horizontale,
                   Nec::TSol::Libre};
  lancee.site = SITE_FACTICE;
  c.lancee = lancee;
  c.demande.site = SITE_FACTICE;
  c.resultat = ConceptionFactice(candidats);
  return source;
}

TEST(PartieConception, LesRangsLesHauteursDuSiteEtTroisCoupes) {
  TSourceFactice source = SourceAvecReponse(4);
  TPartieConception partie(source, u'.');
  partie.show();
  partie.Afficher();
  const AccesPartieConception p{partie};
  ASSERT_EQ(p.Candidats()->rowCount(), 4);
  for (int rang = 0; rang < 4; ++rang) {
    EXPECT_EQ(p.Candidats()->item(rang, 0)->text(), QString::number(rang + 1));
  }
  // Where the loop hangs in the site, not the free-space model's triangle on z = 0.
  EXPECT_TRUE(p.Candidats()->item(0, 3)->text().startsWith(u"2.53 – 13.97 m\n"_s))
      << p.Candidats()->item(0, 3)->text().toStdString();
  EXPECT_TRUE(p.Candidats()->item(1, 3)->text().startsWith(u"3.53 – 13.97 m\n"_s));
  const QString legende = p.Legende()->text();
  for (const QString& nom :
       {u"1. sommet en haut"_s, u"2. sommet en bas"_s, u"3. sommet en haut"_s}) {
    EXPECT_TRUE(legende.contains(nom)) << legende.toStdString();
  }
  EXPECT_FALSE(legende.contains(u"4. "_s)) << legende.toStdString();
  EXPECT_TRUE(p.Echecs()->isVisible());
  EXPECT_TRUE(p.Echecs()->toPlainText().startsWith(u"Sans boucle, sommet en bas, λ/4 du sommet"_s))
      << p.Echecs()->toPlainText().toStdString();
}

// Any rows ticked are overlaid, not only the first three; unticked, a row's cut goes.
TEST(PartieConception, LesLignesCocheesSontSuperposees) {
  TSourceFactice source = SourceAvecReponse(5);
  TPartieConception partie(source, u'.');
  partie.show();
  partie.Afficher();
  const AccesPartieConception p{partie};
  p.Candidats()->item(4, 0)->setCheckState(Qt::Checked);
  p.Candidats()->item(0, 0)->setCheckState(Qt::Unchecked);
  const QString legende = p.Legende()->text();
  for (const QString& nom : {u"2. "_s, u"3. "_s, u"5. sommet en haut"_s}) {
    EXPECT_TRUE(legende.contains(nom)) << legende.toStdString();
  }
  EXPECT_FALSE(legende.contains(u"1. "_s)) << legende.toStdString();
  EXPECT_FALSE(legende.contains(u"4. "_s)) << legende.toStdString();
}

// The band typed sets the design's band with the tuner; one that does not hold F sets nothing and
// says why. The other goal asked for shows the answer kept for it.
TEST(PartieConception, LaBandeLeCoupleurEtLAutreObjectif) {
  TSourceFactice source = SourceAvecReponse(2);
  TPartieConception partie(source, u',');
  partie.show();
  partie.Afficher();
  const AccesPartieConception p{partie};
  EXPECT_EQ(p.Bande()->placeholderText(), u"7,000–7,200"_s);
  p.Bande()->setText(u"7,000–7,100"_s);
  p.Coupleur()->setChecked(true);
  ASSERT_FALSE(source.reglages.empty());
  const Etude::TChoixAdaptation& choix = source.reglages.back().adaptation;
  ASSERT_TRUE(choix.bande);
  EXPECT_EQ(choix.bande->basMHz, 7.0);
  EXPECT_EQ(choix.bande->hautMHz, 7.1);
  EXPECT_TRUE(choix.coupleur);

  const size_t avant = source.reglages.size();
  p.Bande()->setText(u"7,2–7,3"_s);
  emit p.Bande()->editingFinished();
  EXPECT_EQ(source.reglages.size(), avant);
  EXPECT_TRUE(p.Bande()->toolTip().contains(u"doit contenir la fréquence"_s))
      << p.Bande()->toolTip().toStdString();

  p.Proche()->setChecked(true);
  EXPECT_EQ(source.objectifsMontres, std::vector{Conception::TBut::Proche});
}

// Each row's side view is its loop as it hangs in the site, to the scale all rows share.
TEST(PartieConception, LesVignettesMontrentLesBouclesOuEllesPendent) {
  TSourceFactice source = SourceAvecReponse(3);
  TPartieConception partie(source, u'.');
  partie.Afficher();
  const AccesPartieConception p{partie};
  std::vector<Forme::TTriangle> triangles;
  for (const Conception::TCandidat& c : source.etat.conception.resultat->candidats) {
    triangles.push_back(Implantation::TriangleCandidat(c));
  }
  for (int rang = 0; rang < 3; ++rang) {
    const QPixmap vue = p.Candidats()->item(rang, 1)->data(Qt::DecorationRole).value<QPixmap>();
    ASSERT_FALSE(vue.isNull());
    QImage attendue(vue.size(), vue.toImage().format());
    attendue.fill(Qt::white);
    QPainter peintre(&attendue);
    DessinerVignette(peintre, QRectF(QPointF(), QSizeF(vue.size())), triangles[size_t(rang)],
                     source.etat.conception.resultat->candidats[size_t(rang)].boucle.alimentation,
                     SITE_FACTICE.hauteurMaxM,
                     EchelleVignettes(triangles, SITE_FACTICE.hauteurMaxM, QSizeF(vue.size())));
    peintre.end();
    EXPECT_EQ(vue.toImage(), attendue) << rang;
  }
}

// The gain's column is headed by the goal the answer was searched for, not the one the tab opened
// with.
TEST(PartieConception, LEnteteDuGainEstLObjectifDeLaRecherche) {
  TSourceFactice source = SourceAvecReponse(2);
  source.etat.conception.lancee->objectif = {Conception::TBut::Proche};
  TPartieConception partie(source, u'.');
  partie.Afficher();
  EXPECT_EQ(AccesPartieConception{partie}.Candidats()->horizontalHeaderItem(5)->text(),
            u"Gain au zénith\nmaximum, départ"_s);
}

TEST(PartieConception, SansEchecLaListeSeCache) {
  TSourceFactice source = SourceAvecReponse(2);
  source.etat.conception.resultat->echecs.clear();
  TPartieConception partie(source, u'.');
  partie.show();
  partie.Afficher();
  EXPECT_FALSE(AccesPartieConception{partie}.Echecs()->isVisible());
}

// Beams and loops in one list: a beam says so, with its front-to-back, short of the 15 dB marked;
// applied, the analysis gets its second loop. Its depth and kind go into the next search.
TEST(PartieConception, LesFaisceauxParmiLesBoucles) {
  TSourceFactice source = SourceAvecReponse(2);
  Conception::TCandidat& faisceau = source.etat.conception.resultat->candidats[1];
  Etude::TEtudeCandidat etude = Implantation::EtudeDuCandidat(faisceau);
  etude.reflecteur = Nec::TReflecteur{6.3, 45.5, std::nullopt, 15};
  etude.faisceau = Etude::TFaisceauAnalyse{};
  etude.faisceau->avantArriereDb = 12.3;
  faisceau.mesure.donnees = etude;
  faisceau.mesure.avantArriereDb = 12.3;
  faisceau.mesure.avantArriereMinDb = 15;
  TPartieConception partie(source, u'.');
  partie.show();
  partie.Afficher();
  const AccesPartieConception p{partie};
  ASSERT_EQ(p.Candidats()->rowCount(), 2);
  EXPECT_FALSE(p.Candidats()->item(0, 2)->text().contains(u"2 boucles"_s));
  EXPECT_TRUE(p.Candidats()->item(1, 2)->text().contains(u", 2 boucles\n"_s));
  EXPECT_TRUE(p.Candidats()->item(1, 2)->toolTip().endsWith(u", 2 boucles"_s));
  EXPECT_TRUE(
      p.Legende()->text().contains(u"2. sommet en bas, au milieu d'un oblique, 2 boucles"_s))
      << p.Legende()->text().toStdString();
  EXPECT_TRUE(p.Candidats()->item(1, 5)->text().endsWith(u"\nav/ar 12.3 dB ✗"_s))
      << p.Candidats()->item(1, 5)->text().toStdString();
  p.Candidats()->selectRow(1);
  p.Appliquer()->click();
  ASSERT_EQ(source.reglages.size(), 1u);
  EXPECT_EQ(source.reglages.back().reflecteur, etude.reflecteur);

  EXPECT_FALSE(p.Demande().faisceaux);
  p.Faisceaux()->setChecked(true);
  p.Profondeur()->setValue(5.5);
  p.Commutable()->setChecked(true);
  const TDemandeConception d = p.Demande();
  ASSERT_TRUE(d.faisceaux && d.faisceaux->stub);
  EXPECT_EQ(d.faisceaux->profondeurMaxM, 5.5);
  EXPECT_EQ(d.faisceaux->stub->nom, Implantation::LIGNE_STUB_PAR_DEFAUT);
}

// The beams last asked, as the settings give them back: shown again, the next search asks them.
TEST(PartieConception, LesFaisceauxDemandesSeRemontrent) {
  TSourceFactice source = SourceAvecReponse(2);
  source.etat.conception.demande.faisceaux =
      Implantation::TDemandeFaisceaux{8.5, Implantation::AVANT_ARRIERE_MIN_PAR_DEFAUT_DB,
                                      *Ligne::TrouverLigne(Implantation::LIGNE_STUB_PAR_DEFAUT)};
  TPartieConception partie(source, u'.');
  const AccesPartieConception p{partie};
  EXPECT_TRUE(p.Faisceaux()->isChecked());
  EXPECT_TRUE(p.Profondeur()->isEnabled());
  EXPECT_EQ(p.Profondeur()->value(), 8.5);
  EXPECT_TRUE(p.Commutable()->isChecked());
  EXPECT_EQ(p.Demande().faisceaux, source.etat.conception.demande.faisceaux);
}

TEST(PartieConception, AppliquerLaPremiereLigne) {
  TSourceFactice source = SourceAvecReponse(3);
  TPartieConception partie(source, u'.');
  partie.show();
  partie.Afficher();
  const AccesPartieConception p{partie};
  EXPECT_FALSE(p.Appliquer()->isEnabled());
  p.Candidats()->selectRow(0);
  ASSERT_TRUE(p.Appliquer()->isEnabled());
  p.Appliquer()->click();
  ASSERT_EQ(source.reglages.size(), 1u);
  EXPECT_EQ(source.reglages.back(),
            ReglageApplique(source.etat.reglage, source.etat.conception.resultat->candidats[0]));
}

TEST(TexteConception, UneLigneDuTableau) {
  const Conception::TCandidat c =
      CandidatFactice(0, {Forme::TLimite::Mat, Forme::TLimite::Largeur});
  const Forme::TTriangle t = Implantation::TriangleCandidat(c);
  const TLigneCandidat l = LigneCandidat(c, u'.');
  EXPECT_EQ(l.boucle, u"sommet en haut\nau milieu de l'horizontal"_s);
  EXPECT_EQ(l.dimensions, u"2.53 – 13.97 m\n%1 m, %2°"_s.arg(t.coteHorizontalM, 0, 'f', 2)
                              .arg(t.angleSommetDeg, 0, 'f', 1));
  EXPECT_EQ(l.coupe, u"45.063 m\n39.0 + j0.2 Ω"_s);
  EXPECT_EQ(l.gain, u"1.68 dBi\n2.03 dBi à 20°"_s);
  EXPECT_EQ(l.bande, u"1.52 : 1\nà 7.200 MHz"_s);
  EXPECT_EQ(l.largeur, u"233 kHz"_s);
  EXPECT_EQ(l.adaptation, u"série Ecoflex 10 + Échelle 450\nSWR 1.01 : 1, au poste 1.02 : 1"_s);
  EXPECT_EQ(l.limite, u"mât,\nlargeur"_s);
}

// A loop that misses the band is marked where its worst SWR is; a 2:1 band past the wide sweep is
// a floor.
TEST(TexteConception, UneLigneHorsDeLaBande) {
  Conception::TCandidat c = CandidatFactice(1);
  c.mesure.tosBande = 3.91;
  auto& e = std::any_cast<Etude::TEtudeCandidat&>(c.mesure.donnees);
  e.adaptation.pireBande = {3.91, 7.2};
  e.adaptation.largeurOuverte = true;
  e.adaptation.largeurTos2KHz = 2130;
  const TLigneCandidat l = LigneCandidat(c, u',');
  EXPECT_EQ(l.bande, u"3,91 : 1 ✗\nà 7,200 MHz"_s);
  EXPECT_EQ(l.largeur, u"plus de\n2130 kHz"_s);

  // Its feed has no other loop: the list under the table says that feed misses the band.
  Conception::TConception conception = ConceptionFactice(1);
  conception.candidats.push_back(c);
  const QStringList lignes = LignesEchecs(conception, u',');
  EXPECT_EQ(lignes.last(),
            u"Alimentée au milieu d'un oblique, aucune boucle ne tient la bande (✗)."_s)
      << lignes.join(u'\n').toStdString();
}

TEST(TexteConception, EntetesEssaisEtPhrases) {
  EXPECT_EQ(EnteteGain({Conception::TBut::Dx, 15}, u'.'), u"Gain à 15°\nmaximum, départ"_s);
  EXPECT_EQ(EnteteGain({Conception::TBut::Proche, 15}, u'.'), u"Gain au zénith\nmaximum, départ"_s);
  EXPECT_EQ(TexteEssai(CandidatFactice(0).boucle, u','),
            u"sommet en haut, au milieu de l'horizontal, 2,53 m – 13,97 m"_s);

  const Conception::TConception conception = ConceptionFactice(4);
  const auto phrase = [&](int rang) {
    return PhraseCandidatApplique({&conception.candidats[size_t(rang - 1)], rang}, conception,
                                  u'.');
  };
  EXPECT_EQ(phrase(1),
            u"Boucle n° 1 sur 4 de la recherche : 1.68 dBi à l'élévation visée, limité par le mât "
            u"et par la largeur."_s);
  EXPECT_EQ(
      phrase(2),
      u"Boucle n° 2 sur 4 de la recherche : 1.43 dBi à l'élévation visée (n° 1 : 1.68 dBi)."_s);
}

// Any change of the site, the goal, the orientations or the feeds is another search.
TEST(DemandeConception, ChaqueChampCompte) {
  const TDemandeConception base;
  const std::pair<const char*, std::function<void(TDemandeConception&)>> changements[] = {
      {"mat", [](auto& d) { d.site.hauteurMaxM += 1; }},
      {"point_bas", [](auto& d) { d.site.hauteurMinM += 1; }},
      {"largeur", [](auto& d) { d.site.largeurMaxM = 20; }},
      {"but", [](auto& d) { d.objectif.but = Conception::TBut::Proche; }},
      {"elevation", [](auto& d) { d.objectif.elevationDx = 20; }},
      {"sommets", [](auto& d) { d.sommets = {Forme::TSommet::Bas}; }},
      {"alimentations", [](auto& d) { d.alimentations = {Forme::TAlimentation::Sommet}; }},
  };
  EXPECT_TRUE(base == TDemandeConception{});
  for (const auto& [nom, changer] : changements) {
    TDemandeConception autre;
    changer(autre);
    EXPECT_FALSE(autre == base) << nom;
  }
}

}  // namespace
