// What `Orvane --conception` writes of an answer made by hand: each figure where it belongs, in
// the text and in JSON.

#include <map>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "implantation/CandidatsFactices.h"
#include "implantation/FaisceauxNec.h"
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
           u"Bande : 40 m (7.000–7.200 MHz), SWR au poste 2 au plus\r\n"_s,
           u"SWR 1.01 : 1 à F (au poste 1.02 : 1)\r\n"_s,
           u"Sur la bande, au poste : au pire 1.52 : 1 à 7.200 MHz ; bande 2:1 233 kHz"_s,
           u"Sur la bande, au poste : au pire 1.53 : 1 à 7.000 MHz ; bande 2:1 234 kHz"_s,
           u"Sans boucle, sommet en bas, alimentation : côté oblique, à λ/4 du sommet — Le point "
           u"à λ/4"_s,
       }) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }
  EXPECT_FALSE(texte.contains(u"ne tient"_s)) << texte.toStdString();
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
      {"raison_sans_objet", Conception::TBut::Dx, 1, u"raison_hors_bande",
       QJsonValue(QJsonValue::Undefined)},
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

// A feed none of whose loops covers the band is said, with the best loop that does; the loop says
// why, in words and in JSON, with its match's figures over the band. A 2:1 band that runs past the
// wide sweep is a floor, never a width.
TEST(TexteImplantation, UneAlimentationSansLaBandeEtSaRaison) {
  Conception::TConception c = ConceptionFactice(2);
  Conception::TCandidat& hors = c.candidats[0];
  Etude::TEtudeCandidat& e = std::any_cast<Etude::TEtudeCandidat&>(hors.mesure.donnees);
  e.adaptation.pireBande = {3.91, 7.2};
  e.adaptation.couvreBande = false;
  hors.mesure.tosBande = 3.91;
  Etude::TEtudeCandidat& large =
      std::any_cast<Etude::TEtudeCandidat&>(c.candidats[1].mesure.donnees);
  large.adaptation.largeurOuverte = true;
  large.adaptation.largeurTos2KHz = 2130;

  const QString texte = TexteImplantation(DemandeFactice(), c, u'.');
  for (const QString& attendu : {
           u"Alimentation milieu du côté horizontal : aucune boucle ne tient la bande ; la "
           u"meilleure "
           u"qui la tient est la n° 2 (sommet en bas, milieu d'un côté oblique)."_s,
           u"   Ne tient pas la bande : SWR 3.9 à 7.200 MHz\r\n"_s,
           u"bande 2:1 plus de 2130 kHz"_s,
       }) {
    EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
  }

  const QJsonObject o = QJsonDocument::fromJson(JsonImplantation(DemandeFactice(), c)).object();
  EXPECT_EQ(o[u"bande"_s][u"alimentations_hors_bande"_s], QJsonArray{u"base"_s});
  EXPECT_EQ(o[u"bande"_s][u"bande_mhz"_s], (QJsonArray{7.0, 7.2}));
  const QJsonArray candidats = o[u"candidats"_s].toArray();
  EXPECT_EQ(candidats[0][u"raison_hors_bande"_s], u"SWR 3.9 à 7.200 MHz"_s);
  const QJsonObject a0 = candidats[0][u"adaptation"_s].toObject();
  EXPECT_EQ(a0[u"swr_bande_max"_s], 3.91);
  EXPECT_EQ(a0[u"frequence_swr_max_mhz"_s], 7.2);
  EXPECT_EQ(a0[u"couvre_bande"_s], false);
  EXPECT_EQ(a0[u"bande_swr2_khz"_s], 233);
  EXPECT_FALSE(a0.contains(u"bande_swr2_min_khz"_s));
  const QJsonObject a1 = candidats[1][u"adaptation"_s].toObject();
  EXPECT_EQ(a1[u"couvre_bande"_s], true);
  EXPECT_TRUE(a1[u"bande_swr2_khz"_s].isNull());
  EXPECT_EQ(a1[u"bande_swr2_min_khz"_s], 2130);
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

// Beams go behind the first loop of the ranking, and behind the strongest other one only where it
// is stronger: a loop that gave up gain for the band may make a poor beam. A closed reflector
// passes over the loops the width or the flattest angle holds back while another has room; a
// switched twin, as long as its loop, has room behind any.
TEST(TexteImplantation, LesBouclesDesFaisceaux) {
  using enum Forme::TLimite;
  struct TCas {
    const char* nom;
    std::vector<double> gains;
    std::vector<std::vector<Forme::TLimite>> limites;
    bool ferme;
    std::vector<size_t> choisies;
  };
  const TCas cas[] = {
      {"la_premiere_et_la_plus_forte", {1.1, 1.4, 0.7, 1.3}, {{}, {}, {}, {}}, true, {0, 1}},
      {"la_premiere_est_la_plus_forte", {2, 1.4, 0.7, 1.3}, {{}, {}, {}, {}}, true, {0}},
      {"sans_place_derriere",
       {1.1, 1.4, 0.7, 1.3},
       {{Mat, Largeur}, {AngleMax}, {Mat}, {}},
       true,
       {2, 3}},
      {"commutable", {1.1, 1.4, 0.7, 1.3}, {{Mat, Largeur}, {AngleMax}, {Mat}, {}}, false, {0, 1}},
      {"aucune_place",
       {1.1, 1.4, 0.7, 1.3},
       {{Largeur}, {AngleMax}, {Largeur}, {AngleMax}},
       true,
       {0, 1}},
  };
  for (const TCas& k : cas) {
    Conception::TConception c = ConceptionFactice(4);
    for (size_t i = 0; i < k.gains.size(); ++i) {
      c.candidats[i].mesure.gainDbi = k.gains[i];
      c.candidats[i].limites = k.limites[i];
    }
    const auto choisies = BouclesDesFaisceaux(c, k.ferme);
    ASSERT_EQ(choisies.size(), k.choisies.size()) << k.nom;
    for (size_t i = 0; i < choisies.size(); ++i) {
      EXPECT_EQ(choisies[i].boucle, c.candidats[k.choisies[i]].boucle) << k.nom << " " << i;
    }
  }
  EXPECT_TRUE(BouclesDesFaisceaux({}, true).empty());
}

// A beam says what it buys over its loop alone, where that loop is in the answer.
TEST(TexteImplantation, CeQueLaDeuxiemeBoucleApporte) {
  Conception::TConception c = ConceptionFactice(2);
  Conception::TCandidat faisceau = c.candidats[1];
  Etude::TEtudeCandidat etude = EtudeDuCandidat(faisceau);
  etude.reflecteur = Nec::TReflecteur{8, 46, std::nullopt, 15};
  etude.faisceau = Etude::TFaisceauAnalyse{};
  etude.faisceau->avantArriereDb = 23.5;
  etude.gainViseeDbi = EtudeDuCandidat(c.candidats[1]).gainViseeDbi + 3.4;
  faisceau.mesure.donnees = etude;
  EXPECT_FALSE(ApportFaisceau(c, c.candidats[1]));
  EXPECT_FALSE(ApportFaisceau({{c.candidats[0], faisceau}, {}, 1}, faisceau));
  c.candidats.insert(c.candidats.begin(), faisceau);
  const auto apport = ApportFaisceau(c, faisceau);
  ASSERT_TRUE(apport);
  EXPECT_EQ(apport->rangBoucle, 3);
  EXPECT_NEAR(apport->gainDb, 3.4, 1e-9);
  EXPECT_EQ(TexteApport(*apport, {Conception::TBut::Dx, 15}, u','),
            u"Sur la boucle n° 3 seule : +3,40 dB à 15°, 23,5 dB d'avant/arrière, pour un "
            u"deuxième support 8,00 m derrière."_s);
  const QByteArray json = JsonImplantation(DemandeFactice(), c);
  EXPECT_EQ(QJsonDocument::fromJson(json)[u"candidats"_s][0][u"sur_la_boucle"_s][u"rang"_s].toInt(),
            3);
}

// A beam's arguments give `--nec` the same two loops judged at the goal's elevation; the search's
// model hangs the reflector from the driven loop's cut, the stub as searched.
TEST(TexteImplantation, LesArgumentsEtLeModeleDUnFaisceau) {
  TDemandeImplantation d = DemandeFactice();
  d.faisceaux = TDemandeFaisceaux{6, 15, std::nullopt};
  Conception::TCandidat candidat = ConceptionFactice(1).candidats[0];
  Etude::TEtudeCandidat etude = EtudeDuCandidat(candidat);
  const auto arguments = [&](const Nec::TReflecteur& r) {
    etude.reflecteur = r;
    candidat.mesure.donnees = etude;
    return ArgumentsCandidat(d, candidat).join(u' ');
  };
  EXPECT_TRUE(arguments({6.3, 45.5, std::nullopt, 15})
                  .endsWith(u" --elements 2 --espacement 6.3 --perimetre-reflecteur 45.5 "
                            u"--elevation 15"_s));
  const Ligne::TStub stub{*Ligne::TrouverLigne(u"RG-213"_s), Ligne::TExtremite::Court, 5.4};
  EXPECT_TRUE(arguments({6.3, 0, stub, 15})
                  .endsWith(u" --elements 2 --espacement 6.3 --commutable --stub RG-213:court:5.4 "
                            u"--elevation 15"_s));

  const Conception::TReglageFaisceau reglage{5.5, 1.04};
  const Nec::TModeleBoucle ferme = ModeleFaisceau(d, candidat.boucle, 44.2, reglage);
  ASSERT_TRUE(ferme.reflecteur);
  EXPECT_EQ(ferme.perimetreM, 44.2);
  EXPECT_DOUBLE_EQ(ferme.reflecteur->perimetreM, 1.04 * 44.2);
  EXPECT_EQ(ferme.reflecteur->espacementM, 5.5);
  EXPECT_EQ(ferme.reflecteur->elevationDeg, 15);
  EXPECT_EQ(ferme.hauteurM, candidat.boucle.hauteurBasseM);
  d.faisceaux->stub = stub.ligne;
  const Nec::TModeleBoucle commutable = ModeleFaisceau(d, candidat.boucle, 44.2, {5.5, 3.1});
  ASSERT_TRUE(commutable.reflecteur && commutable.reflecteur->stub);
  EXPECT_EQ(commutable.reflecteur->stub->longueurM, 3.1);
  EXPECT_EQ(commutable.reflecteur->stub->extremite, Ligne::TExtremite::Court);

  // A setting between two millimetres is the beam its figures show: the one typed back from them.
  const Nec::TModeleBoucle fin = ModeleFaisceau(d, candidat.boucle, 44.2, {5.51234, 2.98765});
  EXPECT_EQ(fin.reflecteur->espacementM, 5.512);
  EXPECT_EQ(fin.reflecteur->stub->longueurM, 2.988);
  d.faisceaux->stub.reset();
  EXPECT_EQ(ModeleFaisceau(d, candidat.boucle, 44.2, {5.5, 1.0412345}).reflecteur->perimetreM,
            46.023);
}

}  // namespace
