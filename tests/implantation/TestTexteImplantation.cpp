// What `Orvane --conception` writes of an answer made by hand: each figure where it belongs, in
// the text and in JSON.

#include <map>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "implantation/CandidatsFactices.h"
#include "implantation/TexteImplantation.h"
#include "ligne/Catalogue.h"

using namespace Qt::StringLiterals;
using namespace Implantation;

namespace {

TDemandeImplantation DemandeFactice(Conception::TBut but = Conception::TBut::Dx) {
  TDemandeImplantation d;
  d.modele = {7.1, 43.999, 2, Nec::TPolarisation::Horizontale, Nec::TSol::Moyen};
  d.site = SITE_FACTICE;
  d.objectif = {but, 15};
  return d;
}

TEST(TexteImplantation, ChaqueChiffreALaPlaceQuiLeNomme) {
  const Conception::TConception c = ConceptionFactice(3);
  const QString texte = TexteImplantation(DemandeFactice(), c, u'.');
  for (const QString& attendu : {
           u"37 boucles analysées par NEC-2"_s,
           u"1. Sommet en haut, alimentation : milieu du côté horizontal — limité par le mât et "
           u"par la largeur"_s,
           u"point bas 2.530 m, point haut 13.970 m"_s,
           u"2. Sommet en bas, alimentation : milieu d'un côté oblique\r\n"_s,
           u"point bas 3.530 m, point haut 13.970 m"_s,
           u"Périmètre à couper 45.063 m"_s,
           u"Gain visé 1.68 dBi ; maximum 2.03 dBi à 20.2° (vertical 1.98 dBi, horizontal "
           u"-25.68 dBi)"_s,
           u"Gain visé 1.43 dBi ; maximum 1.78 dBi à 21.2° (vertical 1.73 dBi, horizontal "
           u"-26.68 dBi)"_s,
           u"SWR 1.01 : 1 à F, bande 2:1 133 kHz ; au poste 1.02 : 1"_s,
           u"Sans boucle, sommet en bas, alimentation : côté oblique, à λ/4 du sommet — Le point "
           u"à λ/4"_s,
       }) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }
  const Forme::TTriangle t = TriangleCandidat(c.candidats.front());
  EXPECT_TRUE(
      texte.contains(u"Angle au sommet %1°, point bas 2.530 m, point haut 13.970 m, "
                     u"largeur %2 m"_s.arg(t.angleSommetDeg, 0, 'f', 1)
                         .arg(t.coteHorizontalM, 0, 'f', 3)))
      << texte.toStdString();
}

TEST(TexteImplantation, LeJsonNommeChaqueChiffre) {
  struct TCas {
    const char* nom;
    Conception::TBut but;
    int rang;
    const char16_t* cle;
    QJsonValue attendu;
  };
  const TCas cas[] = {
      {"elevation_dx", Conception::TBut::Dx, -1, u"elevation_deg", 15},
      {"elevation_proche", Conception::TBut::Proche, -1, u"elevation_deg", 90},
      {"analyses", Conception::TBut::Dx, -1, u"analyses", 37},
      {"gain_visee", Conception::TBut::Dx, 0, u"gain_elevation_dbi", 1.68},
      {"gain_max", Conception::TBut::Dx, 0, u"gain_max_dbi", 2.03},
      {"gain_vertical", Conception::TBut::Dx, 0, u"gain_vertical_dbi", 1.98},
      {"gain_horizontal", Conception::TBut::Dx, 0, u"gain_horizontal_dbi", -25.68},
      {"depart", Conception::TBut::Dx, 1, u"angle_depart_deg", 21.2},
      // The first limit the loop touches, in the order the site names them.
      {"premiere_limite", Conception::TBut::Dx, 0, u"limite", u"mat"_s},
      {"sans_limite", Conception::TBut::Dx, 1, u"limite", u"aucune"_s},
      {"point_bas", Conception::TBut::Dx, 1, u"hauteur_basse_m", 3.53},
      {"point_haut", Conception::TBut::Dx, 1, u"hauteur_haute_m", 13.97},
      {"au_poste", Conception::TBut::Dx, 1, u"swr_poste", 1.03},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.nom);
    const QJsonObject o =
        QJsonDocument::fromJson(JsonImplantation(DemandeFactice(c.but), ConceptionFactice(2)))
            .object();
    const QJsonObject porteur =
        c.rang < 0 ? o[u"site"_s].toObject() : o[u"candidats"_s].toArray()[c.rang].toObject();
    const QJsonValue lu = porteur[QString::fromUtf16(c.cle)];
    if (c.attendu.isDouble()) {
      EXPECT_NEAR(lu.toDouble(NAN), c.attendu.toDouble(), 1e-9);
    } else {
      EXPECT_EQ(lu, c.attendu);
    }
  }
}

// Each section from the loop down, as long as the match cuts it; a transformer has none.
TEST(TexteImplantation, LeJsonDonneLesSectionsDeLAdaptation) {
  Conception::TConception c = ConceptionFactice(2);
  Etude::TEtudeCandidat& transformateur =
      std::any_cast<Etude::TEtudeCandidat&>(c.candidats[1].mesure.donnees);
  transformateur.adaptation.type = Ligne::TTypeAdaptation::Transformateur;
  transformateur.adaptation.chaine = {Ligne::TTransformateur{4}};
  const QJsonArray candidats =
      QJsonDocument::fromJson(JsonImplantation(DemandeFactice(), c))[u"candidats"_s].toArray();
  const QJsonArray serie = candidats[0][u"adaptation"_s][u"sections"_s].toArray();
  ASSERT_EQ(serie.size(), 2);
  const Ligne::TOptionAdaptation& option = EtudeDuCandidat(c.candidats[0]).adaptation;
  EXPECT_EQ(serie[0][u"ligne"_s].toString(), u"Ecoflex 10"_s);
  EXPECT_EQ(serie[0][u"longueur_m"_s].toDouble(), option.longueursM[0]);
  EXPECT_EQ(serie[1][u"ligne"_s].toString(), u"Échelle 450"_s);
  EXPECT_EQ(serie[1][u"longueur_m"_s].toDouble(), option.longueursM[1]);
  EXPECT_EQ(candidats[1][u"adaptation"_s][u"sections"_s], QJsonArray());
}

// The design as the other commands take it: each option once with its value, the heights to the
// millimetre; the wire's options only where they differ from the bare copper the command line
// takes by default.
TEST(TexteImplantation, LesArgumentsDonnentLaBoucleEtSonAdaptation) {
  TDemandeImplantation d = DemandeFactice();
  d.choix.lignes = {u"Ecoflex 10"_s, u"Échelle 450"_s};
  d.choix.descente = Ligne::TDescente{*Ligne::TrouverLigne(u"RG-213"_s), 30};
  const Conception::TConception c = ConceptionFactice(2);
  const auto arguments = [](const TDemandeImplantation& demande,
                            const Conception::TCandidat& candidat) {
    const QJsonArray lus = QJsonDocument::fromJson(JsonImplantation(
        demande, {{candidat}, {}, 1}))[u"candidats"_s][0][u"arguments"_s]
                               .toArray();
    std::multimap<QString, QString> options;
    for (qsizetype i = 0; i + 1 < lus.size(); i += 2) {
      EXPECT_TRUE(lus[i].toString().startsWith(u"--"_s)) << lus[i].toString().toStdString();
      options.emplace(lus[i].toString(), lus[i + 1].toString());
    }
    EXPECT_EQ(lus.size() % 2, 0);
    return options;
  };
  const std::multimap<QString, QString> attendues = {
      {u"--frequence"_s, u"7.1"_s},
      {u"--diametre"_s, u"2"_s},
      {u"--sol"_s, u"moyen"_s},
      {u"--hauteur"_s, u"3.530"_s},
      {u"--sommet"_s, u"bas"_s},
      {u"--hauteur-haute"_s, u"13.970"_s},
      {u"--alimentation"_s, u"cote"_s},
      {u"--choix"_s, u"serie:Ecoflex 10"_s},
      {u"--ligne-adaptation"_s, u"Ecoflex 10"_s},
      {u"--ligne-adaptation"_s, u"Échelle 450"_s},
      {u"--descente"_s, u"RG-213"_s},
      {u"--longueur-descente"_s, u"30"_s},
  };
  EXPECT_EQ(arguments(d, c.candidats[1]), attendues);

  d.modele.fil = {Nec::TConducteur::Aluminium, Nec::TIsolant::Pvc, 3.5, 3.2};
  d.choix.personnelle = Etude::TLignePersonnelle{75, 0.8, 3.5};
  std::multimap<QString, QString> fil = attendues;
  fil.insert({{u"--conducteur"_s, u"aluminium"_s},
              {u"--isolant"_s, u"pvc"_s},
              {u"--diametre-isolant"_s, u"3.5"_s},
              {u"--permittivite"_s, u"3.2"_s},
              {u"--ligne-personnelle"_s, u"75:0.8:3.5"_s}});
  EXPECT_EQ(arguments(d, c.candidats[1]), fil);
}

}  // namespace
