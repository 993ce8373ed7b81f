// The « Conception » tab: the site search run by the check with the stand-in for nec2c, and the
// loop it finds given to the analysis.

#include <cmath>
#include <functional>

#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>

#include "FixtureAnalyse.h"
#include "implantation/ImplantationNec.h"

using namespace Qt::StringLiterals;

namespace {

class OngletConception : public FixtureAnalyse {
 protected:
  // The analysis window at 7.1 MHz over an average ground, the site given in the tab.
  AccesFenetreAnalyse OuvrirSur(double hautMax, double basMin, double largeurMax,
                                const QString& frequence = u"7.1"_s) {
    const AccesFenetreAnalyse f = Ouvrir(frequence);
    AccesFenetreAnalyse::Choisir(f.Sol(), int(Nec::TSol::Moyen));
    nec.RepondreTout();
    f.HautMax()->setValue(hautMax);
    f.BasMin()->setValue(basMin);
    f.SansLimite()->setChecked(false);
    f.LargeurMax()->setValue(largeurMax);
    return f;
  }
  // The search on the tab's site, answered.
  void Chercher(const AccesFenetreAnalyse& f) {
    const size_t avant = nec.demandes.size();
    f.Conception().Chercher();
    Repondre(avant);
  }
  // Every run asked for since `depuis` answered until the search is over. A loop the model refuses
  // says so through the event loop.
  void Repondre(size_t depuis) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          nec.RepondreTout(depuis);
          depuis = nec.demandes.size();
          return Etat().conception.phase != TPhaseConception::EnCours;
        },
        ATTENTE_MAX_MS));
  }
  const std::vector<Conception::TCandidat>& Candidats() const {
    return Etat().conception.resultat->candidats;
  }
};

// The second candidate, applied: the shape's controls and the lowest point show it, the analysis
// runs on it to the millimetre and cuts it as the search did, through its match; the tab and the
// sheet know it for the search's until the shape changes.
TEST_F(OngletConception, AppliquerDonneLaBoucleChoisieALAnalyse) {
  // Heights finer than the fields show them.
  const AccesFenetreAnalyse f = OuvrirSur(13.97, 2.53, 22);
  Chercher(f);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::Resultat);
  ASSERT_GE(f.Candidats()->rowCount(), 2);
  EXPECT_FALSE(f.Appliquer()->isEnabled());
  f.Candidats()->selectRow(1);
  ASSERT_TRUE(f.Appliquer()->isEnabled());
  const Conception::TCandidat& candidat = Candidats()[1];
  const Conception::TBoucle& b = candidat.boucle;
  ASSERT_NE(std::round(b.hauteurBasseM * 10), b.hauteurBasseM * 10);
  ASSERT_NE(std::round(b.hauteurHauteM * 10), b.hauteurHauteM * 10);
  const size_t avant = nec.demandes.size();
  f.Appliquer()->click();

  EXPECT_EQ(f.Sommet()->currentIndex(), b.sommet == Forme::TSommet::Haut ? 0 : 1);
  EXPECT_EQ(f.DonneeForme()->currentIndex(), 1);  // the mast
  EXPECT_NEAR(f.SpinForme()->value(), b.hauteurHauteM, 0.05);
  EXPECT_EQ(f.Alimentation()->currentIndex(), 1 + int(b.alimentation));
  EXPECT_NEAR(f.Hauteur()->value(), b.hauteurBasseM, 0.05);

  ASSERT_GT(nec.demandes.size(), avant);
  nec.RepondreTout(avant);
  const Nec::TModeleBoucle& modele = Resultat().modele;
  EXPECT_EQ(modele.hauteurM, b.hauteurBasseM);
  EXPECT_EQ(modele.forme,
            (Forme::TForme{b.sommet, b.angleSommetDeg, b.hauteurHauteM, b.alimentation}));
  ASSERT_TRUE(Resultat().ajustage);
  const Etude::TEtudeCandidat& etude = Implantation::EtudeDuCandidat(candidat);
  EXPECT_NEAR(Resultat().ajustage->perimetreM, etude.perimetreM, 1e-6);
  EXPECT_EQ(Etat().Adaptation().Choisie().code, etude.adaptation.code);
  ASSERT_TRUE(Etat().CandidatApplique());
  EXPECT_EQ(Etat().CandidatApplique()->rang, 2);
  EXPECT_TRUE(f.PhraseConception()->text().contains(
      u"Boucle n° 2 sur %1 de la recherche"_s.arg(Candidats().size())))
      << f.PhraseConception()->text().toStdString();

  // Left as they show it, the rounded fields keep the millimetres: nothing runs again.
  const size_t laisses = nec.demandes.size();
  emit f.Hauteur()->editingFinished();
  emit f.SpinForme()->editingFinished();
  EXPECT_EQ(nec.demandes.size(), laisses);
  EXPECT_TRUE(Etat().CandidatApplique());

  f.SpinForme()->setValue(b.hauteurHauteM - 1);
  emit f.SpinForme()->editingFinished();
  EXPECT_FALSE(Etat().CandidatApplique());
}

// At the size the window opens, the tab shows every control, « Appliquer » too, without
// scrolling: beams asked and a search under way, its progress and the loop it tries shown; then
// a beam it found applied.
TEST_F(OngletConception, LOngletTientDansLaLargeurDeLaFenetre) {
  const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
  f.Faisceaux()->setChecked(true);
  QWidget* onglet = &f.Conception();
  auto* zone = qobject_cast<QScrollArea*>(onglet->parentWidget()->parentWidget());
  ASSERT_TRUE(zone);
  QTabWidget* onglets = nullptr;
  for (QWidget* w = zone; w && !onglets; w = w->parentWidget()) {
    onglets = qobject_cast<QTabWidget*>(w);
  }
  ASSERT_TRUE(onglets);
  onglets->setCurrentWidget(zone);
  const size_t avant = nec.demandes.size();
  f.Conception().Chercher();
  ASSERT_TRUE(QTest::qWaitFor([&] { return nec.demandes.size() > avant; }, ATTENTE_MAX_MS));
  nec.Repondre(nec.demandes[avant].numero);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::EnCours);
  // The tab takes the window's width once the layouts the change of tab asked for are done.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  ASSERT_TRUE(zone->isVisible());
  EXPECT_LE(onglet->minimumSizeHint().width(), zone->viewport()->width());
  EXPECT_LE(onglet->minimumSizeHint().height(), zone->viewport()->height());
  EXPECT_EQ(zone->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(zone->verticalScrollBar()->maximum(), 0);
  // A beam found and applied: the sentence on two lines, the spacing and the reflector a row more
  // above the tabs.
  Repondre(avant);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::Resultat);
  for (size_t i = 0; i < Candidats().size(); ++i) {
    if (Implantation::EtudeDuCandidat(Candidats()[i]).reflecteur) {
      f.Candidats()->selectRow(int(i));
      break;
    }
  }
  const size_t applique = nec.demandes.size();
  f.Appliquer()->click();
  ASSERT_TRUE(Etat().reglage.reflecteur);
  nec.RepondreTout(applique);
  ASSERT_TRUE(Etat().CandidatApplique());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  EXPECT_LE(onglet->minimumSizeHint().height(), zone->viewport()->height());
  EXPECT_EQ(zone->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(zone->verticalScrollBar()->maximum(), 0);
}

// « 2 boucles »: once the loops are found, beams behind the best of them, listed with them; one
// applied gives the analysis its second loop, d behind within the depth.
TEST_F(OngletConception, LesFaisceauxSuiventLesBouclesEtSAppliquent) {
  const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
  f.Faisceaux()->setChecked(true);
  f.Profondeur()->setValue(7);
  Chercher(f);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::Resultat);
  ASSERT_TRUE(Etat().conception.lancee->faisceaux);
  int rang = -1;
  for (size_t i = 0; i < Candidats().size(); ++i) {
    if (Implantation::EtudeDuCandidat(Candidats()[i]).reflecteur && rang < 0) {
      rang = int(i);
    }
  }
  ASSERT_GE(rang, 0);
  const Nec::TReflecteur reflecteur =
      *Implantation::EtudeDuCandidat(Candidats()[size_t(rang)]).reflecteur;
  EXPECT_LE(reflecteur.espacementM, 7 + 1e-9);
  EXPECT_TRUE(f.Candidats()->item(rang, 2)->text().contains(u"2 boucles"_s));
  f.Candidats()->selectRow(rang);
  const size_t avant = nec.demandes.size();
  f.Appliquer()->click();
  EXPECT_EQ(Etat().reglage.reflecteur, reflecteur);
  ASSERT_GT(nec.demandes.size(), avant);
  EXPECT_TRUE(nec.demandes[avant].deck.contains(u"CM reflecteur ferme de "_s));
  // The tab and the sheet name the beam applied, not the loop alone it stands behind.
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().CandidatApplique());
  EXPECT_EQ(Etat().CandidatApplique()->rang, rang + 1);
}

// The analysis set to a beam leaves the search's loops alone: without « 2 boucles », each deck
// it sends holds one loop.
TEST_F(OngletConception, UnFaisceauDansLAnalyseLaisseLesBouclesDuSiteSeules) {
  const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
  AccesFenetreAnalyse::Choisir(f.Elements(), 1);
  nec.RepondreTout();
  ASSERT_TRUE(Etat().reglage.reflecteur);
  ASSERT_FALSE(f.Faisceaux()->isChecked());
  const size_t avant = nec.demandes.size();
  Chercher(f);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::Resultat);
  ASSERT_GT(nec.demandes.size(), avant);
  for (size_t i = avant; i < nec.demandes.size(); ++i) {
    EXPECT_FALSE(nec.demandes[i].deck.contains(u" derriere (y = -"_s))
        << nec.demandes[i].deck.toStdString();
  }
  for (const Conception::TCandidat& c : Candidats()) {
    EXPECT_FALSE(Implantation::EtudeDuCandidat(c).reflecteur);
  }
}

// Cancelled while the beams are searched behind the loops found: their runs go, and whatever
// still answers leaves the search cancelled.
TEST_F(OngletConception, AnnuleePendantLesFaisceauxLaRechercheLeReste) {
  const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
  f.Faisceaux()->setChecked(true);
  f.Profondeur()->setValue(7);
  const size_t avant = nec.demandes.size();
  f.Conception().Chercher();
  // The loops' runs answered one by one, until the first beam's is asked for.
  size_t repondues = avant;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (; repondues < nec.demandes.size(); ++repondues) {
          if (nec.demandes[repondues].deck.contains(u"CM reflecteur ferme"_s)) {
            return true;
          }
          nec.Repondre(nec.demandes[repondues].numero);
        }
        return false;
      },
      ATTENTE_MAX_MS));
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::EnCours);
  const int annulations = nec.annulations;
  f.AnnulerConception()->click();
  EXPECT_GT(nec.annulations, annulations);
  nec.RepondreTout(repondues);
  QCoreApplication::processEvents();
  EXPECT_EQ(Etat().conception.phase, TPhaseConception::Annulee);
}

// While the search runs, the beams asked otherwise start it again on them.
TEST_F(OngletConception, LesFaisceauxChangesPendantLaRechercheLaRelancent) {
  const struct {
    const char* nom;
    bool faisceauxAvant;
    std::function<void(const AccesFenetreAnalyse&)> changer;
    std::optional<double> profondeur;
  } cas[] = {
      {"deux_boucles_cochees", false,
       [](const AccesFenetreAnalyse& f) { f.Faisceaux()->setChecked(true); }, 6},
      {"profondeur_changee", true,
       [](const AccesFenetreAnalyse& f) {
         f.Profondeur()->setValue(4.5);
         emit f.Profondeur()->editingFinished();
       },
       4.5},
      {"deux_boucles_decochees", true,
       [](const AccesFenetreAnalyse& f) { f.Faisceaux()->setChecked(false); }, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
    f.Faisceaux()->setChecked(c.faisceauxAvant);
    f.Profondeur()->setValue(6);
    f.Conception().Chercher();
    ASSERT_EQ(Etat().conception.phase, TPhaseConception::EnCours);
    const int numero = Etat().conception.numero;
    c.changer(f);
    ASSERT_EQ(Etat().conception.phase, TPhaseConception::EnCours);
    EXPECT_GT(Etat().conception.numero, numero);
    const auto& faisceaux = Etat().conception.lancee->faisceaux;
    EXPECT_EQ(faisceaux.has_value(), c.profondeur.has_value());
    if (faisceaux && c.profondeur) {
      EXPECT_EQ(faisceaux->profondeurMaxM, *c.profondeur);
    }
    EXPECT_EQ(LireConception().faisceaux, Etat().conception.lancee->faisceaux);
    nec.RepondreTout();
  }
}

// The shape applied kept, the lowest point moved: the analysis is on another loop than the
// search's, and the tab no longer says it is the search's.
TEST_F(OngletConception, UnPointBasDeplaceNEstPlusLaBoucleDeLaRecherche) {
  const AccesFenetreAnalyse f = OuvrirSur(13.97, 2.53, 22);
  Chercher(f);
  ASSERT_GE(f.Candidats()->rowCount(), 1);
  f.Candidats()->selectRow(0);
  const size_t avant = nec.demandes.size();
  f.Appliquer()->click();
  nec.RepondreTout(avant);
  ASSERT_TRUE(Etat().CandidatApplique());
  const Forme::TForme forme = Etat().reglage.forme;

  f.Hauteur()->setValue(Candidats()[0].boucle.hauteurBasseM - 0.5);
  emit f.Hauteur()->editingFinished();
  nec.RepondreTout(avant);
  ASSERT_EQ(Etat().reglage.forme, forme);
  EXPECT_FALSE(Etat().CandidatApplique());
  EXPECT_FALSE(f.PhraseConception()->text().contains(u"de la recherche"_s))
      << f.PhraseConception()->text().toStdString();
}

// The sheet of the loop applied says where it hangs, what for and why this one, until its shape
// changes.
TEST_F(OngletConception, LaFicheDitLaRechercheDeLaBoucleAppliquee) {
  if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty()) {
    GTEST_SKIP() << "pdftotext n'est pas installé (scripts/test.sh l'installe)";
  }
  const AccesFenetreAnalyse f = OuvrirSur(13.97, 2.53, 22);
  Chercher(f);
  ASSERT_GE(f.Candidats()->rowCount(), 2);
  f.Candidats()->selectRow(1);
  const size_t avant = nec.demandes.size();
  f.Appliquer()->click();
  nec.RepondreTout(avant);
  const QString chemin = dossier.filePath(u"fiche.pdf"_s);
  dialogues.reponseSauvegarde = chemin;
  f.f.ExporterFiche();
  QString texte = TexteDuPdf(chemin).simplified();
  for (const QString& attendu : {u"Site : 13.97 m au plus haut, 2.53 m au plus bas"_s,
                                 u"Objectif DX : gain à 15° au-dessus de l'horizon"_s,
                                 u"Boucle n° 2 sur %1 de la recherche"_s.arg(Candidats().size())}) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }

  f.SpinForme()->setValue(Candidats()[1].boucle.hauteurHauteM - 1);
  emit f.SpinForme()->editingFinished();
  nec.RepondreTout(avant);
  f.f.ExporterFiche();
  texte = TexteDuPdf(chemin);
  EXPECT_FALSE(texte.contains(u"de la recherche"_s)) << texte.toStdString();
  EXPECT_FALSE(texte.contains(u"Site :"_s)) << texte.toStdString();
}

// What the search's loops were cut for changes: the answer goes, and the tab says why. The shape
// and the lowest point are the search's own: a candidate applied keeps the answer.
TEST_F(OngletConception, CeQuiChangeLesBouclesEffaceLaReponse) {
  struct TCas {
    const char* nom;
    std::function<void(const AccesFenetreAnalyse&)> changer;
    const char16_t* raison;
  };
  const TCas cas[] = {
      {"sol",
       [](const AccesFenetreAnalyse& f) {
         AccesFenetreAnalyse::Choisir(f.Sol(), int(Nec::TSol::Pauvre));
       },
       u"le sol a changé"},
      {"frequence", [this](const AccesFenetreAnalyse&) { Calculer(u"7.2"_s); },
       u"le calcul a changé"},
      {"diametre",
       [this](const AccesFenetreAnalyse&) {
         a.EditConducteur()->setText(u"3"_s);
         Calculer(u"7.1"_s);
       },
       u"le calcul a changé"},
      {"conducteur",
       [](const AccesFenetreAnalyse& f) { AccesFenetreAnalyse::Choisir(f.Conducteur(), 1); },
       u"le fil a changé"},
      {"isolant",
       [](const AccesFenetreAnalyse& f) { AccesFenetreAnalyse::Choisir(f.Isolant(), 1); },
       u"le fil a changé"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    a.EditConducteur()->setText(u"2"_s);
    const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
    AccesFenetreAnalyse::Choisir(f.Conducteur(), 0);
    AccesFenetreAnalyse::Choisir(f.Isolant(), 0);
    nec.RepondreTout();
    Chercher(f);
    ASSERT_GT(f.Candidats()->rowCount(), 0);
    f.Candidats()->selectRow(0);
    f.Appliquer()->click();
    nec.RepondreTout();
    ASSERT_TRUE(Etat().conception.resultat);

    c.changer(f);
    EXPECT_FALSE(Etat().conception.resultat);
    EXPECT_EQ(f.Candidats()->rowCount(), 0);
    EXPECT_TRUE(f.PhraseConception()->text().contains(QString::fromUtf16(c.raison)))
        << f.PhraseConception()->text().toStdString();
    nec.RepondreTout();
  }
}

// A site changed while the search runs: the runs asked for go, the search starts again on it.
TEST_F(OngletConception, UnSiteChangePendantLaRechercheLaRelance) {
  const AccesFenetreAnalyse f = OuvrirSur(14, 2.5, 22);
  f.Conception().Chercher();
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::EnCours);
  const int numero = Etat().conception.numero;
  const int annulations = nec.annulations;
  const size_t avant = nec.demandes.size();
  f.HautMax()->setValue(18);
  emit f.HautMax()->editingFinished();
  EXPECT_GT(nec.annulations, annulations);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::EnCours);
  EXPECT_GT(Etat().conception.numero, numero);
  EXPECT_EQ(Etat().conception.lancee->site.hauteurMaxM, 18);
  Repondre(avant);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::Resultat);
  for (const Conception::TCandidat& c : Candidats()) {
    EXPECT_LE(c.boucle.hauteurHauteM, 18);
  }
  EXPECT_EQ(LireConception().site.hauteurMaxM, 18);
}

// A site too small for the loop: no run, and the tab says what would do.
TEST_F(OngletConception, UnSiteTropPetitDitCeQuIlFaudrait) {
  const AccesFenetreAnalyse f = OuvrirSur(5, 2.5, 6);
  const size_t avant = nec.demandes.size();
  f.Conception().Chercher();
  EXPECT_EQ(nec.demandes.size(), avant);
  EXPECT_EQ(Etat().conception.phase, TPhaseConception::Refus);
  EXPECT_TRUE(f.PhraseConception()->text().startsWith(
      u"À 7.100 MHz, avec 5 m au plus haut et 2.5 m au plus bas, il faut au moins"_s))
      << f.PhraseConception()->text().toStdString();
}

// Free space has no elevation to aim at nor ground to hang a loop from: the tab says so, its button
// stays off and a search asked all the same runs nothing. A ground chosen gives it back; free space
// chosen after a search takes its answer away.
TEST_F(OngletConception, EnEspaceLibreLaRechercheDemandeUnSol) {
  const QString phrase =
      u"La recherche d'implantation demande un sol : choisissez-en un dans le cadre « Sol »."_s;
  const AccesFenetreAnalyse f = Ouvrir(u"7.1"_s);
  ASSERT_EQ(Etat().reglage.sol, Nec::TSol::Libre);
  EXPECT_FALSE(f.ChercherConception()->isEnabled());
  EXPECT_EQ(f.PhraseConception()->text(), phrase);
  const size_t avant = nec.demandes.size();
  f.Conception().Chercher();
  EXPECT_EQ(nec.demandes.size(), avant);
  EXPECT_EQ(Etat().conception.phase, TPhaseConception::Refus);
  EXPECT_EQ(f.PhraseConception()->text(), phrase);

  const AccesFenetreAnalyse sol = OuvrirSur(14, 2.5, 22);
  EXPECT_TRUE(sol.ChercherConception()->isEnabled());
  Chercher(sol);
  ASSERT_EQ(Etat().conception.phase, TPhaseConception::Resultat);
  AccesFenetreAnalyse::Choisir(sol.Sol(), int(Nec::TSol::Libre));
  EXPECT_FALSE(Etat().conception.resultat);
  EXPECT_FALSE(sol.ChercherConception()->isEnabled());
  EXPECT_EQ(sol.PhraseConception()->text(), phrase);
  nec.RepondreTout();
}

// Under French settings, the tab's figures and sentences take the comma.
class FrancaisConception : public OngletConception {};

TEST_F(FrancaisConception, LesChiffresDeLOngletEcriventLaVirgule) {
  ASSERT_EQ(QLocale::system().decimalPoint(), u","_s) << "lancer sous LC_ALL=fr_FR.UTF-8";
  const AccesFenetreAnalyse f = OuvrirSur(5, 2.5, 6, u"7,1"_s);
  f.Conception().Chercher();
  EXPECT_TRUE(f.PhraseConception()->text().startsWith(
      u"À 7,100 MHz, avec 5 m au plus haut et 2,5 m au plus bas, il faut au moins"_s))
      << f.PhraseConception()->text().toStdString();

  f.HautMax()->setValue(13.97);
  f.LargeurMax()->setValue(22);
  Chercher(f);
  ASSERT_GT(f.Candidats()->rowCount(), 0);
  const Conception::TBoucle& b = Candidats()[0].boucle;
  EXPECT_TRUE(f.Candidats()->item(0, 3)->text().startsWith(
      u"%1 – 13,97 m"_s.arg(QString::number(b.hauteurBasseM, 'f', 2).replace(u'.', u','))))
      << f.Candidats()->item(0, 3)->text().toStdString();
  EXPECT_TRUE(f.PhraseConception()->text().contains(u"à 7,100 MHz"_s));
}

}  // namespace
