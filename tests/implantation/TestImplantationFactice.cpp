// The site search on stand-ins for nec2c: what it counts, and that what it proposes fits once cut
// however the trim varies across the site.

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "calc/Formules.h"
#include "fenetre/LanceurFactice.h"
#include "implantation/ImplantationNec.h"

using namespace Qt::StringLiterals;
using namespace Implantation;

namespace {

// The stand-in of the window's tests, answering every run once. Its loops may also gain as they
// widen, and come down (`Pente`, whose trim also lengthens a loop the lower it hangs: 2 % at 0 m
// against 8 m).
enum class TGeometrie { Aucune, Largeur, Pente };

class TLanceurEssai : public TLanceurFactice {
 public:
  explicit TLanceurEssai(TGeometrie geometrie = TGeometrie::Aucune) : geometrie_(geometrie) {}
  void Lancer(int numero, const QString& deck) override {
    if (geometrie_ == TGeometrie::Aucune) {
      sorties.push_back({numero, Sortie(deck)});
      return;
    }
    double xMin = 1e9, xMax = -1e9, zMin = 1e9;
    for (const QString& ligne : deck.split(u'\n')) {
      if (ligne.startsWith(u"GW "_s)) {
        const QStringList n = ligne.split(u' ', Qt::SkipEmptyParts);
        for (const int i : {3, 6}) {
          xMin = std::min(xMin, n[i].toDouble());
          xMax = std::max(xMax, n[i].toDouble());
          zMin = std::min(zMin, n[i + 2].toDouble());
        }
      }
    }
    static const QRegularExpression PERIMETRE(u"perimetre ([0-9.]+) m"_s);
    const double perimetre = PERIMETRE.match(deck).captured(1).toDouble();
    QString effectif = deck;
    const bool pente = geometrie_ == TGeometrie::Pente;
    effectif.replace(
        PERIMETRE,
        u"perimetre %1 m"_s.arg(perimetre * (pente ? 1 - 0.02 * (8 - zMin) / 8 : 1), 0, 'f', 8));
    Nec::TSortieNec sortie = Sortie(effectif);
    for (Nec::TPointDiagramme& p : sortie.diagramme) {
      p.gainDbi += 0.2 * (xMax - xMin) - (pente ? 0.1 * zMin : 0);
    }
    sorties.push_back({numero, sortie});
  }
  void RepondreTout() {
    while (!sorties.empty()) {
      const auto [numero, sortie] = sorties.front();
      sorties.erase(sorties.begin());
      emit Termine(numero, sortie);
    }
  }
  std::vector<std::pair<int, Nec::TSortieNec>> sorties;

 private:
  TGeometrie geometrie_;
};

Conception::TConception Chercher(TLanceurEssai& lanceur, const TDemandeImplantation& demande,
                                 int* essais = nullptr, int* demandees = nullptr) {
  TImplantationNec recherche(lanceur);
  QSignalSpy essai(&recherche, &TImplantationNec::Essai);
  QSignalSpy terminee(&recherche, &TImplantationNec::Terminee);
  recherche.Lancer(demande, std::get<Forme::TPlageSite>(PlageDemande(demande, u'.')));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        lanceur.RepondreTout();
        return terminee.count() > 0;
      },
      60000));
  if (essais) {
    *essais = int(essai.count());
  }
  if (demandees && !essai.isEmpty()) {
    *demandees = essai.last().at(2).toInt();
  }
  return terminee.isEmpty() ? Conception::TConception{}
                            : terminee.at(0).at(0).value<Conception::TConception>();
}

TDemandeImplantation Demande40m(std::optional<double> largeurMax) {
  TDemandeImplantation d;
  d.modele = {7.1, Noyau::EtatCalcule(7.1, 0.66, 2, 0).FPerimetre, 2,
              Nec::TPolarisation::Horizontale, Nec::TSol::Moyen};
  d.site = {14, 2.5, largeurMax};
  return d;
}

// « N boucles analysées » counts every loop run, the whole analyses of the best included: as many
// as the search said it tried, and the progress ends at what the answer counts.
TEST(ImplantationFactice, ElleCompteCeQuElleAnalyse) {
  for (const std::optional<double> largeur : {std::optional<double>(), std::optional(20.0)}) {
    TLanceurEssai lanceur;
    int essais = 0, demandees = 0;
    const Conception::TConception c = Chercher(lanceur, Demande40m(largeur), &essais, &demandees);
    ASSERT_FALSE(c.candidats.empty());
    EXPECT_EQ(c.evaluations, essais);
    EXPECT_EQ(demandees, c.evaluations);
  }
}

// A loop proposed is inside the site once cut, however much longer the trim makes the loops the
// search walks to, and one said held back by the width touches it.
TEST(ImplantationFactice, CeQuiEstProposeTientDansLeSiteUneFoisCoupe) {
  for (const double largeur : {20.0, 18.0}) {
    SCOPED_TRACE(largeur);
    TLanceurEssai lanceur(TGeometrie::Pente);
    const Conception::TConception c = Chercher(lanceur, Demande40m(largeur));
    ASSERT_FALSE(c.candidats.empty());
    // The stand-in's loops gain as they widen: the best uses the whole width.
    EXPECT_NEAR(TriangleCandidat(c.candidats.front()).coteHorizontalM, largeur, 0.002);
    for (const Conception::TCandidat& candidat : c.candidats) {
      const Forme::TTriangle t = TriangleCandidat(candidat);
      EXPECT_LE(t.coteHorizontalM, largeur + 0.002);
      EXPECT_LE(t.hauteurHauteM, 14);
      EXPECT_GE(t.hauteurBasseM, 2.5);
      EXPECT_EQ(candidat.limites, Forme::LimitesTouchees(Demande40m(largeur).site, t));
    }
  }
}

// A width the flattest loop cannot reach once cut, though it held back the length the site was
// walked for: the loop proposed is the flattest, and is not said limited by the width.
TEST(ImplantationFactice, UneLargeurHorsDAtteinteNeLimitePas) {
  TDemandeImplantation demande = Demande40m(std::nullopt);
  demande.sommets = {Forme::TSommet::Haut};
  demande.alimentations = {Forme::TAlimentation::CoinHorizontal};
  // The stand-in cuts every loop 2 % longer than the formulas' wire, the site is walked for a few
  // parts in a thousand more: a width between the flattest loop's at both lengths.
  const double coupe = 1.02 * demande.modele.perimetreM;
  const auto largeurPlate = [](double perimetre) {
    return Forme::Triangle({Forme::TSommet::Haut, Forme::ANGLE_SOMMET_MAX}, perimetre, 0)
        .coteHorizontalM;
  };
  demande.site.largeurMaxM = largeurPlate(coupe) + 0.02;
  ASSERT_LT(*demande.site.largeurMaxM, largeurPlate(coupe * 1.003));
  TLanceurEssai lanceur(TGeometrie::Largeur);
  const Conception::TConception c = Chercher(lanceur, demande);
  ASSERT_EQ(c.candidats.size(), 1u);
  const Conception::TCandidat& candidat = c.candidats.front();
  EXPECT_NEAR(TriangleCandidat(candidat).angleSommetDeg, Forme::ANGLE_SOMMET_MAX, 0.05);
  EXPECT_LT(TriangleCandidat(candidat).coteHorizontalM, *demande.site.largeurMaxM - 0.002);
  EXPECT_EQ(std::ranges::count(candidat.limites, Forme::TLimite::Largeur), 0);
}

// A trim that takes a loop past 160° at its two heights leaves no figure for it.
TEST(ImplantationFactice, UnAjustageAuDelaDe160DegresEstRefuse) {
  TLanceurEssai lanceur;
  Etude::TAnalyseVisee visee(lanceur);
  QSignalSpy terminee(&visee, &Etude::TAnalyseVisee::Terminee);
  QSignalSpy echouee(&visee, &Etude::TAnalyseVisee::Echouee);
  // At 159.8°, the 2 % the stand-in lengthens the wire by flattens it past 160°.
  Nec::TModeleBoucle modele = Demande40m(std::nullopt).modele;
  const Forme::TTriangle t = Forme::Triangle({Forme::TSommet::Haut, 159.8}, modele.perimetreM, 5);
  modele.hauteurM = 5;
  modele.forme = {Forme::TSommet::Haut, 159.8, t.hauteurHauteM};
  visee.Lancer(modele, Etude::TVisee{15});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        lanceur.RepondreTout();
        return terminee.count() + echouee.count() > 0;
      },
      60000));
  EXPECT_EQ(terminee.count(), 0);
  ASSERT_EQ(echouee.count(), 1);
  EXPECT_EQ(echouee.at(0).at(0).value<Nec::TErreurNec>().type, Nec::TErreurNec::HorsLimites);
}

}  // namespace
