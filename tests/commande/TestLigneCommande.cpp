// The built program run with arguments, as a shell or a script runs it: no display.

#include <cmath>
#include <complex>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include "Version.h"
#include "calc/Formules.h"
#include "calc/Presets.h"
#include "ligne/Transmission.h"
#include "nec/ExecuteurNec.h"
#include "report/RapportTexte.h"

using namespace Qt::StringLiterals;

namespace {

struct TSortie {
  int statut = -1;
  QByteArray sortie;
  QString erreur;
};

TSortie Orvane(const QStringList& arguments, const QString& locale = u"C.UTF-8"_s,
               const QByteArray& chemin = qgetenv("PATH")) {
  QProcess processus;
  QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
  environnement.insert(u"LC_ALL"_s, locale);
  environnement.insert(u"PATH"_s, QString::fromLocal8Bit(chemin));
  environnement.remove(u"DISPLAY"_s);
  environnement.remove(u"WAYLAND_DISPLAY"_s);
  environnement.remove(u"QT_QPA_PLATFORM"_s);
  processus.setProcessEnvironment(environnement);
  processus.start(QStringLiteral(ORVANE_PROGRAMME), arguments);
  EXPECT_TRUE(processus.waitForFinished(120000));
  return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
          processus.readAllStandardOutput(), QString::fromUtf8(processus.readAllStandardError())};
}

QByteArray Fixture(const char* nom) {
  QFile fichier(QStringLiteral(ORVANE_FIXTURES "/") + QLatin1String(nom));
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll().replace("{TOOLKIT}", NOM_TOOLKIT)
                                           : QByteArray();
}

bool NecPresent() {
  return !QStandardPaths::findExecutable(u"nec2c"_s).isEmpty();
}

TEST(LigneCommande, LeRapportEstCeluiDeCopier) {
  const TSortie horizontal = Orvane({u"--rapport"_s, u"--frequence"_s, u"14.175"_s});
  EXPECT_EQ(horizontal.statut, 0) << horizontal.erreur.toStdString();
  EXPECT_EQ(horizontal.sortie, Fixture("rapport_14175_horizontal.txt"));
  EXPECT_TRUE(horizontal.erreur.isEmpty());

  // Defaults are the window's initial inputs; a typed comma reads as in the window.
  const TSortie vertical =
      Orvane({u"--rapport"_s, u"--polarisation"_s, u"verticale"_s, u"--velocite"_s, u"0,66"_s});
  EXPECT_EQ(vertical.statut, 0);
  EXPECT_EQ(vertical.sortie, Fixture("rapport_14175_vertical.txt"));
}

TEST(LigneCommande, LeCableEtLaVelociteCommeDansLaFenetre) {
  const auto rapport = [](double velocite, int cable) {
    const Noyau::TEtatCalcul etat = Noyau::EtatCalcule(7.1, velocite, 2, 0);
    return Noyau::GenererRapportTexte(etat, Noyau::CableNoms[size_t(cable)].toString(),
                                      Noyau::PolarisationNoms[0].toString(), u'.')
        .toUtf8();
  };
  // Picking a cable writes its velocity; typing one afterwards replaces it; the custom entry
  // leaves the velocity as it was.
  EXPECT_EQ(Orvane({u"--rapport"_s, u"--frequence"_s, u"7.1"_s, u"--cable"_s, u"4"_s}).sortie,
            rapport(0.82, 4));
  EXPECT_EQ(Orvane({u"--rapport"_s, u"--frequence"_s, u"7.1"_s, u"--cable"_s, u"2"_s,
                    u"--velocite"_s, u"0.7"_s})
                .sortie,
            rapport(0.7, 2));
  EXPECT_EQ(Orvane({u"--rapport"_s, u"--frequence"_s, u"7.1"_s, u"--cable"_s, u"5"_s}).sortie,
            rapport(0.66, 5));
}

TEST(LigneCommande, SousLesReglagesFrancaisLesNombresPrennentLaVirgule) {
  const TSortie francais = Orvane({u"--rapport"_s}, u"fr_FR.UTF-8"_s);
  ASSERT_EQ(francais.statut, 0);
  const Noyau::TEtatCalcul etat = Noyau::EtatCalcule(14.175, 0.66, 2, 0);
  const QByteArray attendu = Noyau::GenererRapportTexte(etat, Noyau::CableNoms[0].toString(),
                                                        Noyau::PolarisationNoms[0].toString(), u',')
                                 .toUtf8();
  if (!francais.sortie.contains("14,175 MHz")) {
    GTEST_SKIP() << "la locale fr_FR.UTF-8 n'est pas installée (scripts/test.sh l'installe)";
  }
  EXPECT_EQ(francais.sortie, attendu);
}

// A refusal's figures follow the same settings as the rest of its sentence.
TEST(LigneCommande, SousLesReglagesFrancaisUnRefusPrendLaVirgule) {
  const TSortie s = Orvane({u"--deck"_s, u"--frequence"_s, u"7,1"_s, u"--sol"_s, u"moyen"_s,
                            u"--hauteur"_s, u"2,5"_s, u"--hauteur-haute"_s, u"30"_s},
                           u"fr_FR.UTF-8"_s);
  EXPECT_EQ(s.statut, 2);
  if (!s.erreur.contains(u"2,5 m"_s)) {
    ASSERT_TRUE(s.erreur.contains(u"2.5 m"_s)) << s.erreur.toStdString();
    GTEST_SKIP() << "la locale fr_FR.UTF-8 n'est pas installée (scripts/test.sh l'installe)";
  }
  EXPECT_EQ(s.erreur,
            u"Avec le point le plus bas à 2,5 m, une boucle de 43,999 m a son point le plus haut "
            u"entre 4,5 et 20,9 m (angle au sommet de 160 à 20°) : changez la hauteur haute "
            u"(30,0 m).\n"_s);
}

struct CasRefus {
  const char* nom;
  QStringList arguments;
  const char16_t* message;  // the whole of standard error
};

const CasRefus REFUS[] = {
    {"frequence_hors_limites",
     {u"--rapport"_s, u"--frequence"_s, u"6000"_s},
     u"La fréquence doit être entre 0.1 et 5000 MHz.\n"},
    {"frequence_illisible",
     {u"--nec"_s, u"--frequence"_s, u"abc"_s},
     u"Fréquence invalide !\nEntrez une valeur numérique (ex: 14.175)\n"},
    {"velocite_nulle",
     {u"--rapport"_s, u"--velocite"_s, u"0"_s},
     u"Le coefficient de vélocité doit être entre 0.01 et 1.00\n\nValeurs courantes :\n"
     u"  • RG-59 / RG-11  = 0.66\n  • RG-6            = 0.75\n  • RG-6 Quad       = 0.82\n"},
    {"cable_inconnu",
     {u"--rapport"_s, u"--cable"_s, u"6"_s},
     u"Le câble doit être un numéro de 0 à 5.\n"},
    {"polarisation_inconnue",
     {u"--rapport"_s, u"--polarisation"_s, u"oblique"_s},
     u"La polarisation est « horizontale » ou « verticale ».\n"},
    {"sol_inconnu",
     {u"--nec"_s, u"--sol"_s, u"lune"_s},
     u"Le sol est libre, parfait, moyen, pauvre, riche ou mer.\n"},
    {"hauteur_nulle",
     {u"--nec"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"0"_s},
     u"La hauteur de la base doit être entre 0.1 et 1000 m.\n"},
    {"fil_trop_epais",
     {u"--deck"_s, u"--frequence"_s, u"5000"_s, u"--diametre"_s, u"25"_s},
     u"Fil trop épais pour le modèle NEC-2 : à 5000.000 MHz, un segment de 4.2 mm doit mesurer "
     u"au moins 8 rayons du fil. Choisissez un diamètre de 1.0 mm au plus, ou une fréquence plus "
     u"basse.\n"},
    {"fil_trop_epais_pour_l_analyse",
     {u"--nec"_s, u"--frequence"_s, u"435"_s, u"--diametre"_s, u"25"_s},
     u"Fil trop épais pour le modèle NEC-2 : à 435.000 MHz, un segment de 47.9 mm doit mesurer "
     u"au moins 8 rayons du fil. Choisissez un diamètre de 11.9 mm au plus, ou une fréquence plus "
     u"basse.\n"},
    {"isolant_pas_plus_gros_que_le_fil",
     {u"--nec"_s, u"--isolant"_s, u"pvc"_s, u"--diametre-isolant"_s, u"2"_s},
     u"Le diamètre sur l'isolant (2.0 mm) doit dépasser celui du conducteur (2.0 mm).\n"},
    {"permittivite_hors_limites",
     {u"--deck"_s, u"--isolant"_s, u"pe"_s, u"--permittivite"_s, u"10.5"_s},
     u"La permittivité de l'isolant doit être entre 1.0 et 10.0.\n"},
    {"permittivite_illisible",
     {u"--nec"_s, u"--isolant"_s, u"pe"_s, u"--permittivite"_s, u"nan"_s},
     u"--permittivite attend un nombre.\n"},
    {"isolant_inconnu",
     {u"--nec"_s, u"--isolant"_s, u"soie"_s},
     u"L'isolant est nu, pvc, pe ou ptfe.\n"},
    {"conducteur_inconnu",
     {u"--deck"_s, u"--conducteur"_s, u"or"_s},
     u"Le conducteur est cuivre ou aluminium.\n"},
    {"deux_formes",
     {u"--deck"_s, u"--angle-sommet"_s, u"90"_s, u"--hauteur-haute"_s, u"12"_s},
     u"--angle-sommet et --hauteur-haute donnent chacun la forme : choisissez l'un des deux.\n"},
    {"angle_hors_limites",
     {u"--deck"_s, u"--angle-sommet"_s, u"170"_s},
     u"L'angle au sommet doit être entre 20 et 160°.\n"},
    {"mat_trop_haut",
     {u"--nec"_s, u"--frequence"_s, u"7.1"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"4.6"_s,
      u"--hauteur-haute"_s, u"30"_s},
     u"Avec le point le plus bas à 4.6 m, une boucle de 43.999 m a son point le plus haut entre "
     u"6.6 et 23.0 m (angle au sommet de 160 à 20°) : changez la hauteur haute (30.0 m).\n"},
    {"lambda_4_dans_le_coin",
     {u"--nec"_s, u"--frequence"_s, u"7.1"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"4.6"_s,
      u"--angle-sommet"_s, u"160"_s, u"--alimentation"_s, u"quart"_s},
     u"Le point à λ/4 du sommet n'est qu'à 8.4 cm du coin du côté horizontal, où les deux fils ne "
     u"sont qu'à 14.6 mm l'un de l'autre : trop près d'un coin si aigu pour le modèle NEC-2. "
     u"Alimentez au coin du côté horizontal, ou choisissez un angle au sommet plus petit.\n"},
    // A number typed with hundreds of digits is recalled in four.
    {"mat_immense",
     {u"--deck"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"4"_s, u"--hauteur-haute"_s,
      u"1"_s + QString(320, u'0')},
     u"Avec le point le plus bas à 4.0 m, une boucle de 22.038 m a son point le plus haut entre "
     u"5.0 et 13.2 m (angle au sommet de 160 à 20°) : changez la hauteur haute (1.798e308 m).\n"},
    {"isolant_immense",
     {u"--deck"_s, u"--isolant"_s, u"pvc"_s, u"--diametre-isolant"_s, u"1"_s + QString(320, u'0')},
     u"Fil isolé trop épais pour le modèle NEC-2 : à 14.175 MHz, un segment de 1469.2 mm doit "
     u"mesurer au moins 8 fois le rayon équivalent du fil isolé (9.267e219 mm). Choisissez un "
     u"isolant plus mince, un fil plus fin ou une fréquence plus basse.\n"},
    {"isolant_immense_negatif",
     {u"--deck"_s, u"--isolant"_s, u"pvc"_s, u"--diametre-isolant"_s, u"-1"_s + QString(320, u'0')},
     u"Le diamètre sur l'isolant (-1.798e308 mm) doit dépasser celui du conducteur (2.0 mm).\n"},
    {"alimentation_inconnue",
     {u"--deck"_s, u"--alimentation"_s, u"milieu"_s},
     u"L'alimentation est base, cote, coin, sommet ou quart.\n"},
    {"sommet_inconnu",
     {u"--deck"_s, u"--sommet"_s, u"gauche"_s},
     u"Le sommet est « haut » ou « bas ».\n"},
    {"base_dans_le_sol_pour_nec2c",
     {u"--nec"_s, u"--frequence"_s, u"0.1"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"0.1"_s},
     u"Base trop près du sol pour le modèle NEC-2 : à 0.100 MHz, ses segments de 115.7 m doivent "
     u"être à 0.3 m du sol au moins. Montez la base.\n"},
    {"valeur_manquante",
     {u"--nec"_s, u"--frequence"_s},
     u"Argument invalide : Valeur manquante après \"--frequence\".\nOrvane --aide liste les "
     u"options.\n"},
    {"option_inconnue",
     {u"--rapport"_s, u"--frequency"_s, u"7"_s},
     u"Option inconnue : frequency\nOrvane --aide liste les options.\n"},
    {"sans_action",
     {u"--frequence"_s, u"7"_s},
     u"Choisissez --rapport, --nec, --deck, --ajuster, --adaptation, --conception ou "
     u"--fiche.\nOrvane "
     u"--aide liste les "
     u"options.\n"},
    {"deux_actions",
     {u"--rapport"_s, u"--nec"_s},
     u"Choisissez --rapport, --nec, --deck, --ajuster, --adaptation, --conception ou "
     u"--fiche.\nOrvane "
     u"--aide liste les "
     u"options.\n"},
    // 43.999 m of wire, worked by hand: a 17.898 m base under 9.5 m of height; 14 m sides over a
    // 16 m base stand 11.489 m high, 13.989 m with the 2.5 m below.
    {"site_trop_etroit",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--frequence"_s, u"7.1"_s, u"--hauteur-max"_s,
      u"12"_s, u"--largeur-max"_s, u"16"_s},
     u"À 7.100 MHz, avec 12 m au plus haut et 2.5 m au plus bas, il faut au moins 17.9 m de large, "
     u"ou 14.0 m au plus haut pour 16 m de large.\n"},
    {"bande_sans_f",
     {u"--adaptation"_s, u"--frequence"_s, u"7.1"_s, u"--bande"_s, u"7.2-7.3"_s},
     u"La bande 7.200–7.300 MHz doit contenir la fréquence, 7.100 MHz.\n"},
    {"bande_illisible",
     {u"--adaptation"_s, u"--frequence"_s, u"7.1"_s, u"--bande"_s, u"7.0"_s},
     u"--bande attend deux fréquences en MHz, du bas vers le haut : 7.000-7.100.\n"},
    {"bande_trop_large",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--frequence"_s, u"7.1"_s, u"--hauteur-max"_s,
      u"12"_s, u"--bande"_s, u"6-7.2"_s},
     u"La bande 6.000–7.200 MHz doit tenir dans F ± 15 %, 6.035–8.165 MHz : NEC-2 ne la calcule "
     u"pas au-delà.\n"},
    {"site_sans_mat",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--frequence"_s, u"7.1"_s},
     u"--conception demande --hauteur-max, le point le plus haut que les supports permettent.\n"},
    {"point_bas_au_dessus_du_mat",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--hauteur-min"_s,
      u"15"_s},
     u"Le point le plus haut (14 m) doit être au-dessus du point le plus bas (15 m).\n"},
    {"site_inverse",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"2"_s},
     u"Le point le plus haut (2 m) doit être au-dessus du point le plus bas (2.5 m).\n"},
    {"conception_et_mat",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--hauteur-haute"_s,
      u"14"_s},
     u"Avec --conception, la forme est celle que la recherche trouve : --hauteur-haute la "
     u"contredit ; donnez --hauteur-max.\n"},
    {"proche_et_elevation",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--objectif"_s,
      u"proche"_s, u"--elevation"_s, u"20"_s},
     u"--elevation va avec l'objectif dx : l'objectif proche vise le zénith.\n"},
    {"elevation_hors_plage",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--elevation"_s,
      u"60"_s},
     u"L'élévation visée doit être entre 5 et 45°.\n"},
    {"conception_et_point_bas",
     {u"--conception"_s, u"--hauteur-max"_s, u"14"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s,
      u"5"_s},
     u"Avec --conception, la forme est celle que la recherche trouve : --hauteur la contredit ; "
     u"donnez --hauteur-min.\n"},
    {"objectif_inconnu",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--objectif"_s,
      u"nvis"_s},
     u"L'objectif est « dx » ou « proche ».\n"},
    {"alimentation_inconnue_parmi_d_autres",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--alimentation"_s,
      u"milieu"_s, u"--alimentation"_s, u"coin"_s},
     u"L'alimentation est base, cote, coin, sommet ou quart.\n"},
    // Two loops: what each option takes, and what a search finds by itself.
    {"elements_trois", {u"--nec"_s, u"--elements"_s, u"3"_s}, u"--elements attend 1 ou 2.\n"},
    {"espacement_hors_des_limites",
     {u"--nec"_s, u"--elements"_s, u"2"_s, u"--espacement"_s, u"12"_s},
     u"L'espacement des deux boucles doit être entre 0.63 et 10.57 m à 14.175 MHz (0.03 à 0.5 "
     u"longueur d'onde).\n"},
    {"reflecteur_hors_des_limites",
     {u"--nec"_s, u"--elements"_s, u"2"_s, u"--perimetre-reflecteur"_s, u"30"_s},
     u"Le périmètre du réflecteur doit être entre 17.631 et 27.548 m : 0.8 à 1.25 fois celui de la "
     u"boucle alimentée (22.038 m).\n"},
    {"commutable_sans_stub",
     {u"--deck"_s, u"--elements"_s, u"2"_s, u"--commutable"_s},
     u"--commutable demande --stub ligne:court|ouvert:longueur, par exemple RG-58:court:1.2.\n"},
    {"stub_sans_extremite",
     {u"--deck"_s, u"--elements"_s, u"2"_s, u"--commutable"_s, u"--stub"_s, u"RG-58:1.2"_s},
     u"--commutable demande --stub ligne:court|ouvert:longueur, par exemple RG-58:court:1.2.\n"},
    {"stub_ligne_inconnue",
     {u"--deck"_s, u"--elements"_s, u"2"_s, u"--commutable"_s, u"--stub"_s, u"RG-9:court:1"_s},
     u"Ligne inconnue pour le stub : « RG-9 ».\n"},
    {"stub_sur_le_reflecteur_ferme",
     {u"--deck"_s, u"--elements"_s, u"2"_s, u"--stub"_s, u"RG-58:court:1.2"_s},
     u"--stub va avec --commutable : le réflecteur fermé n'a pas de stub.\n"},
    {"perimetre_des_boucles_commutables",
     {u"--deck"_s, u"--elements"_s, u"2"_s, u"--commutable"_s, u"--stub"_s, u"RG-58:court:1.2"_s,
      u"--perimetre-reflecteur"_s, u"23"_s},
     u"--perimetre-reflecteur va avec le réflecteur fermé : les boucles commutables sont "
     u"égales.\n"},
    {"faisceau_sans_profondeur",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--elements"_s,
      u"2"_s},
     u"--conception --elements 2 demande --profondeur-max, l'écart que le site permet entre les "
     u"deux boucles.\n"},
    {"faisceau_au_zenith",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--elements"_s,
      u"2"_s, u"--profondeur-max"_s, u"4"_s, u"--objectif"_s, u"proche"_s},
     u"Un faisceau vise l'horizon : --elements 2 va avec l'objectif dx.\n"},
    {"faisceau_espacement_donne",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--elements"_s,
      u"2"_s, u"--espacement"_s, u"3"_s},
     u"Avec --conception, --espacement est ce que la recherche trouve ; donnez "
     u"--profondeur-max.\n"},
    {"profondeur_trop_petite",
     {u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s, u"--elements"_s,
      u"2"_s, u"--profondeur-max"_s, u"0.5"_s},
     u"--profondeur-max attend un écart en mètres, de 0.64 (0.03 longueur d'onde) à 1000.\n"},
    // Free space has no elevation to aim at, nor ground to hang the loops from.
    {"conception_en_espace_libre",
     {u"--conception"_s, u"--sol"_s, u"libre"_s, u"--hauteur-max"_s, u"14"_s},
     u"La recherche d'implantation demande un sol : choisissez-en un avec --sol, moyen s'il "
     u"n'est pas donné.\n"},
};

class Refus : public testing::TestWithParam<CasRefus> {};

TEST_P(Refus, StatutDeuxEtLeMessageSurLaSortieDErreur) {
  const TSortie s = Orvane(GetParam().arguments);
  EXPECT_EQ(s.statut, 2);
  EXPECT_EQ(s.erreur, QString::fromUtf16(GetParam().message));
  EXPECT_TRUE(s.sortie.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, Refus, testing::ValuesIn(REFUS),
                         [](const auto& info) { return std::string(info.param.nom); });

// A program asking for JSON gets the refusal as JSON too, with what the site lacks; the sentence
// still goes to standard error.
TEST(LigneCommande, UnSiteRefuseEnJson) {
  const TSortie s =
      Orvane({u"--conception"_s, u"--json"_s, u"--sol"_s, u"moyen"_s, u"--frequence"_s, u"7.1"_s,
              u"--hauteur-max"_s, u"12"_s, u"--largeur-max"_s, u"16"_s});
  EXPECT_EQ(s.statut, 2);
  EXPECT_TRUE(s.erreur.startsWith(u"À 7.100 MHz"_s)) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  EXPECT_EQ(o[u"erreur"_s].toString() + u'\n', s.erreur);
  EXPECT_NEAR(o[u"largeur_necessaire_m"_s].toDouble(), 17.898, 0.01);
  EXPECT_NEAR(o[u"hauteur_necessaire_m"_s].toDouble(), 13.989, 0.01);

  const TSortie inverse =
      Orvane({u"--conception"_s, u"--json"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"2"_s});
  EXPECT_EQ(inverse.statut, 2);
  const QJsonObject refus = QJsonDocument::fromJson(inverse.sortie).object();
  EXPECT_EQ(refus.keys(), QStringList{u"erreur"_s});
}

struct CasAvertissement {
  const char* nom;
  QStringList arguments;
  const char16_t* avertissements;  // standard error, whole
};

// A 6 cm loop of 2 mm wire: the search ends at once, each feed refused before nec2c runs.
const QStringList SITE_SANS_BOUCLE = {
    u"--conception"_s,  u"--frequence"_s, u"5000"_s,           u"--hauteur-max"_s, u"2"_s,
    u"--hauteur-min"_s, u"0.1"_s,         u"--alimentation"_s, u"sommet"_s};
const QStringList SOL_MOYEN = {u"--sol"_s, u"moyen"_s};

// Two heights 0.9 m apart do not hang at the 14.175 MHz formulas' 22.038 m (160° needs 0.96 m):
// the loop analysed is the one they hang at.
const QStringList MAT_AU_BORD = {u"--deck"_s, u"--sol"_s,     u"moyen"_s, u"--sommet"_s,
                                 u"bas"_s,    u"--hauteur"_s, u"10"_s,    u"--hauteur-haute"_s,
                                 u"10.9"_s};

const CasAvertissement AVERTISSEMENTS[] = {
    {"diametre_illisible",
     {u"--rapport"_s, u"--diametre"_s, u"abc"_s},
     u"Attention : diamètre « abc » remplacé par 2.0 mm.\n"},
    {"diametre_nul",
     {u"--deck"_s, u"--diametre"_s, u"0"_s},
     u"Attention : diamètre « 0 » remplacé par 0.1 mm.\n"},
    {"hauteur_en_espace_libre",
     {u"--deck"_s, u"--hauteur"_s, u"3"_s},
     u"Attention : --hauteur est sans effet en espace libre (--sol).\n"},
    {"json_avec_le_deck",
     {u"--deck"_s, u"--json"_s},
     u"Attention : --json est sans effet avec --deck.\n"},
    {"sol_et_json_avec_le_rapport",
     {u"--rapport"_s, u"--json"_s, u"--sol"_s, u"moyen"_s},
     u"Attention : --sol est sans effet avec --rapport.\n"
     u"Attention : --json est sans effet avec --rapport.\n"},
    {"permittivite_sur_fil_nu",
     {u"--deck"_s, u"--permittivite"_s, u"3"_s},
     u"Attention : --permittivite est sans effet sur un fil nu (--isolant).\n"},
    {"nec_avec_le_deck",
     {u"--deck"_s, u"--nec"_s},
     u"Attention : --nec est sans effet avec --deck.\n"},
    {"option_donnee_deux_fois",
     {u"--deck"_s, u"--frequence"_s, u"7"_s, u"--frequence"_s, u"14"_s},
     u"Attention : --frequence est donnée 2 fois ; la dernière, « 14 », est prise.\n"},
    {"mesure_sans_ajuster",
     {u"--deck"_s, u"--resonance-mesuree"_s, u"14.2"_s},
     u"Attention : --resonance-mesuree est sans effet sans --ajuster ni --fiche.\n"},
    {"au_point_d_alimentation_sans_fichier",
     {u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--swr-min-mesure"_s, u"14.21"_s,
      u"--au-point-alimentation"_s},
     u"Attention : --au-point-alimentation est sans effet sans --mesure.\n"},
    // A match picked serves a sweep carried back from the shack, and nothing else --ajuster does.
    {"choix_sans_releve_au_poste",
     {u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--resonance-mesuree"_s, u"14.21"_s,
      u"--choix"_s, u"serie:RG-62"_s},
     u"Attention : --choix est sans effet sans --adaptation, --fiche ni mesure à travers "
     u"l'adaptation.\n"},
    // A sweep taken at the feed point goes through no feeder.
    {"descente_avec_un_releve_au_point_d_alimentation",
     {u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--mesure"_s,
      QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv"), u"--au-point-alimentation"_s,
      u"--descente"_s, u"RG-213"_s},
     u"Attention : --descente est sans effet sans --adaptation, --fiche ni mesure à travers "
     u"l'adaptation.\n"},
    {"au_poste_et_choix_sans_fichier",
     {u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--resonance-mesuree"_s, u"14.21"_s,
      u"--au-poste"_s, u"--choix"_s, u"serie:RG-62"_s},
     u"Attention : --au-poste est sans effet sans --mesure.\n"
     u"Attention : --choix est sans effet sans --adaptation, --fiche ni mesure à travers "
     u"l'adaptation.\n"},
    // The band and the tuner judge a match: nothing else takes them.
    {"bande_et_coupleur_sans_adaptation",
     {u"--deck"_s, u"--bande"_s, u"14.000-14.350"_s, u"--coupleur"_s},
     u"Attention : --bande est sans effet sans --adaptation, --fiche ni mesure à travers "
     u"l'adaptation.\n"
     u"Attention : --coupleur est sans effet sans --adaptation, --fiche ni mesure à travers "
     u"l'adaptation.\n"},
    {"au_poste_sans_ajuster",
     {u"--deck"_s, u"--au-poste"_s, u"--choix"_s, u"transformateur:4"_s},
     u"Attention : --au-poste est sans effet sans --ajuster ni --fiche.\n"
     u"Attention : --choix est sans effet sans --adaptation, --fiche ni mesure à travers "
     u"l'adaptation.\n"},
    {"forme_avec_le_rapport",
     {u"--rapport"_s, u"--sommet"_s, u"bas"_s, u"--alimentation"_s, u"coin"_s},
     u"Attention : --sommet est sans effet avec --rapport.\n"
     u"Attention : --alimentation est sans effet avec --rapport.\n"},
    // With the mast, the lowest point gives the shape even where there is no ground.
    {"hauteur_et_mat_en_espace_libre",
     {u"--deck"_s, u"--hauteur"_s, u"4"_s, u"--hauteur-haute"_s, u"10"_s},
     u""},
    {"velocite_avec_le_deck",
     {u"--deck"_s, u"--velocite"_s, u"0.8"_s},
     u"Attention : --velocite est sans effet avec --deck.\n"},
    // The search picks its own match: the calculator's section is not among them.
    {"velocite_avec_la_conception",
     SITE_SANS_BOUCLE + SOL_MOYEN + QStringList{u"--velocite"_s, u"0.8"_s},
     u"Attention : --velocite est sans effet avec --conception.\n"},
    // The feeder's length, untold, is one the builder should see.
    {"descente_sans_longueur",
     SITE_SANS_BOUCLE + SOL_MOYEN + QStringList{u"--descente"_s, u"RG-213"_s},
     u"Attention : --descente sans --longueur-descente : 20 m de descente supposés.\n"},
    // Several feeds are the ones the search may use.
    {"alimentations_de_la_conception",
     SITE_SANS_BOUCLE + SOL_MOYEN + QStringList{u"--alimentation"_s, u"base"_s}, u""},
    // The search needs a ground: the commonest, said.
    {"conception_sans_sol", SITE_SANS_BOUCLE,
     u"Attention : --conception sans --sol : la recherche se fait sur un sol moyen.\n"},
    {"mat_au_bord_des_160_degres", MAT_AU_BORD,
     u"Attention : la boucle des formules (22.038 m) ne pend pas à ces deux hauteurs ; celle de "
     u"20.574 m, à 160° au sommet, est analysée.\n"},
    {"tout_sert",
     {u"--deck"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"3"_s, u"--diametre"_s, u"1,5"_s},
     u""},
    {"options_du_faisceau_sans_deux_boucles",
     {u"--deck"_s, u"--espacement"_s, u"3"_s, u"--commutable"_s},
     u"Attention : --espacement est sans effet sans --elements 2.\n"
     u"Attention : --commutable est sans effet sans --elements 2.\n"},
};

class Avertissement : public testing::TestWithParam<CasAvertissement> {};

// Each input replaced or unused gets its line; the run goes on as the window's would.
TEST_P(Avertissement, UneLigneParEntreeRemplaceeOuSansEffet) {
  const TSortie s = Orvane(GetParam().arguments);
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.erreur, QString::fromUtf16(GetParam().avertissements));
  EXPECT_FALSE(s.sortie.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, Avertissement, testing::ValuesIn(AVERTISSEMENTS),
                         [](const auto& info) { return std::string(info.param.nom); });

// A bare wire named as such is today's wire: the same analysis to the byte.
TEST(LigneCommande, LeFilNuNommeNeChangeRien) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie sans = Orvane({u"--nec"_s, u"--json"_s});
  const TSortie nu =
      Orvane({u"--nec"_s, u"--json"_s, u"--isolant"_s, u"nu"_s, u"--conducteur"_s, u"cuivre"_s});
  ASSERT_EQ(sans.statut, 0);
  EXPECT_EQ(nu.sortie, sans.sortie);
  EXPECT_EQ(Orvane({u"--deck"_s, u"--isolant"_s, u"nu"_s}).sortie, Orvane({u"--deck"_s}).sortie);
}

// The loop cut to its trimmed free-space perimeter, hung 10 m over average ground: its feed point
// resonates at 14.2095 MHz, its SWR minimum through the section is at 14.2128 MHz
// (tests/fixtures/mesures/fabriquer.py). Over that ground the perimeter whose X at F is zero is
// 22.5133 m (nec2c, secant steps on the same segments down to |X| < 0.0001 Ω).
constexpr double PERIMETRE_VRAI = 22.5133;

struct CasMesure {
  const char* nom;
  QStringList arguments;
  double frequenceMesureeMHz;
  double ecartMax;  // from the true perimeter, share of it (0.00002: half a millimetre)
  // Where the model knows the site, the method beats scaling the length by the frequency ratio.
  bool mieuxQueProportionnel;
};

const CasMesure CAS_MESURES[] = {
    // A loop's resonance scales almost as 1/P: from a resonance, scaling is already close.
    {"resonance_modele_libre",
     {u"--mesure"_s, u"releve_rx.csv"_s, u"--au-point-alimentation"_s},
     14.2095,
     0.0001,
     false},
    {"resonance_modele_sur_le_sol",
     {u"--mesure"_s, u"releve_rx.csv"_s, u"--au-point-alimentation"_s, u"--sol"_s, u"moyen"_s,
      u"--hauteur"_s, u"10"_s},
     14.2095,
     0.00002,
     true},
    {"swr_min_modele_sur_le_sol",
     {u"--mesure"_s, u"releve_ri_hz.s1p"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"10"_s},
     14.2128,
     0.00003,
     true},
    // The SWR minimum sits off resonance by an amount that depends on R, which the free-space
    // model gets wrong over a ground.
    {"swr_min_modele_libre", {u"--mesure"_s, u"releve_ri_hz.s1p"_s}, 14.2128, 0.0005, false},
};

TEST(LigneCommande, AjusterDApresUneMesure) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  for (const CasMesure& cas : CAS_MESURES) {
    SCOPED_TRACE(cas.nom);
    QStringList arguments = {u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s, u"22.458"_s};
    for (const QString& argument : cas.arguments) {
      arguments << (argument.contains(u'.') ? QStringLiteral(ORVANE_FIXTURES "/mesures/") + argument
                                            : argument);
    }
    const TSortie s = Orvane(arguments);
    ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
    EXPECT_NEAR(o[u"mesure"_s][u"frequence_mhz"_s].toDouble(), cas.frequenceMesureeMHz, 0.0005);
    const double conseil = o[u"perimetre_conseille_m"_s].toDouble();
    EXPECT_NEAR(conseil / PERIMETRE_VRAI - 1, 0, cas.ecartMax) << conseil;
    const double proportionnel = 22.458 * cas.frequenceMesureeMHz / 14.175;
    if (cas.mieuxQueProportionnel) {
      EXPECT_LT(std::abs(conseil - PERIMETRE_VRAI), std::abs(proportionnel - PERIMETRE_VRAI));
    }
  }

  const QString releve = QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv");
  const TSortie s = Orvane({u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s, u"22.458"_s,
                            u"--mesure"_s, releve, u"--au-point-alimentation"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  QStringList cles = o.keys();
  cles.sort();
  EXPECT_EQ(cles, QStringList({u"cote_conseille_m"_s, u"difference_cm"_s,
                               u"difference_par_cote_cm"_s, u"facteur_environnement"_s,
                               u"forme_conseillee"_s, u"frequence_modele_mhz"_s, u"mesure"_s,
                               u"perimetre_conseille_m"_s, u"perimetre_construit_m"_s}));
  EXPECT_EQ(o[u"mesure"_s][u"grandeur"_s].toString(), u"resonance"_s);
  EXPECT_EQ(o[u"mesure"_s][u"source"_s].toString(), u"releve_rx.csv"_s);
  const double conseil = o[u"perimetre_conseille_m"_s].toDouble();
  EXPECT_NEAR(o[u"difference_cm"_s].toDouble(), (conseil - 22.458) * 100, 1e-9);
  EXPECT_NEAR(o[u"cote_conseille_m"_s].toDouble() * 3, conseil, 1e-9);

  // A measurement of the model itself: the model's own trimmed perimeter, nothing to cut.
  const TSortie modele = Orvane({u"--nec"_s, u"--json"_s});
  const double ajuste =
      QJsonDocument::fromJson(modele.sortie).object()[u"perimetre_resonance_m"_s].toDouble();
  const TSortie lui = Orvane({u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s,
                              u"--resonance-mesuree"_s, u"14.175"_s});
  EXPECT_EQ(lui.statut, 0);
  EXPECT_TRUE(lui.sortie.contains("rien à couper ni à ajouter")) << lui.sortie.toStdString();
  const TSortie luiJson =
      Orvane({u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s,
              QString::number(ajuste, 'f', 4), u"--resonance-mesuree"_s, u"14.175"_s});
  EXPECT_NEAR(
      QJsonDocument::fromJson(luiJson.sortie).object()[u"perimetre_conseille_m"_s].toDouble(),
      ajuste, 0.0005 * ajuste);
  // A cut, said in centimetres.
  const TSortie court = Orvane(
      {u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--swr-min-mesure"_s, u"14.0"_s});
  EXPECT_TRUE(court.sortie.contains("\nRaccourcir de ")) << court.sortie.toStdString();
}

// The cut in JSON gives the sides as the shape has them: one side and its third of the change for
// the equilateral loop, as before; for the others no single side, but the horizontal side's
// change and each slanted side's. With a mast the heights stay, and the horizontal side takes
// more than its third.
TEST(LigneCommande, LeConseilEnJsonDonneLesCotesDeLaForme) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const QStringList cles = {u"cote_conseille_m"_s,
                            u"difference_cm"_s,
                            u"difference_par_cote_cm"_s,
                            u"facteur_environnement"_s,
                            u"forme_conseillee"_s,
                            u"frequence_modele_mhz"_s,
                            u"mesure"_s,
                            u"perimetre_conseille_m"_s,
                            u"perimetre_construit_m"_s};
  const struct {
    const char* nom;
    QStringList forme;
    double horizontalSurOblique;  // of the two changes; 0: not a fixed ratio
  } cas[] = {
      {"equilateral", {}, 1},
      {"angle_au_sommet_90", {u"--angle-sommet"_s, u"90"_s}, std::sqrt(2.0)},
      {"mat", {u"--sol"_s, u"moyen"_s, u"--hauteur-haute"_s, u"16.5"_s}, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const TSortie s = Orvane(QStringList{u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s,
                                         u"22.458"_s, u"--resonance-mesuree"_s, u"14.1"_s} +
                             c.forme);
    ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
    const double conseil = o[u"perimetre_conseille_m"_s].toDouble();
    const double difference = o[u"difference_cm"_s].toDouble();
    EXPECT_NEAR(difference, (conseil - 22.458) * 100, 1e-9);
    EXPECT_LT(difference, -10);  // measured 0.5 % low: shorten
    QStringList lues = o.keys();
    lues.sort();
    if (c.forme.isEmpty()) {
      EXPECT_EQ(lues, cles);
      EXPECT_NEAR(o[u"cote_conseille_m"_s].toDouble() * 3, conseil, 1e-9);
      EXPECT_NEAR(o[u"difference_par_cote_cm"_s].toDouble() * 3, difference, 1e-9);
      continue;
    }
    QStringList attendues = cles;
    attendues << u"difference_cote_horizontal_cm"_s << u"difference_cote_oblique_cm"_s;
    attendues.sort();
    EXPECT_EQ(lues, attendues);
    EXPECT_TRUE(o[u"cote_conseille_m"_s].isNull());
    EXPECT_TRUE(o[u"difference_par_cote_cm"_s].isNull());
    const double horizontal = o[u"difference_cote_horizontal_cm"_s].toDouble();
    const double oblique = o[u"difference_cote_oblique_cm"_s].toDouble();
    EXPECT_NEAR(horizontal + 2 * oblique, difference, 1e-9);
    const QJsonObject forme = o[u"forme_conseillee"_s].toObject();
    EXPECT_NEAR(
        forme[u"cote_horizontal_m"_s].toDouble() + 2 * forme[u"cote_oblique_m"_s].toDouble(),
        conseil, 1e-9);
    if (c.horizontalSurOblique > 0) {
      EXPECT_NEAR(horizontal / oblique, c.horizontalSurOblique, 1e-9);
    } else {
      EXPECT_GT(horizontal / difference, 0.5) << horizontal;
    }
  }
}

// Loops far from the formulas' own, where the model's offset matters: too short or too long for
// 20 m, 2 m in thick wire or over the sea, 80 m low over ground where the resonance and the SWR
// minimum lie apart. The truths are nec2c's, on decks of the same loops: the resonance of the loop
// built, then the perimeter whose X is zero at F scaled by the measurement, both by secant steps
// to |X| < 0.0001 Ω; the SWR minimum by a golden-section search.
struct CasCoupe {
  const char* nom;
  QStringList arguments;
  const char* grandeur;
  double perimetreVraiM;
  double ecartMaxM;
};

const QStringList QUATRE_VINGTS_METRES = {
    u"--frequence"_s, u"3.65"_s, u"--polarisation"_s,        u"verticale"_s, u"--sol"_s, u"moyen"_s,
    u"--hauteur"_s,   u"2"_s,    u"--perimetre-construit"_s, u"86"_s};

const CasCoupe COUPES[] = {
    {"vingt_metres_trop_court",
     {u"--perimetre-construit"_s, u"20.5"_s, u"--resonance-mesuree"_s, u"15.45"_s},
     "resonance",
     22.3281,
     0.0005},
    {"vingt_metres_trop_long",
     {u"--perimetre-construit"_s, u"24.0"_s, u"--resonance-mesuree"_s, u"13.3"_s},
     "resonance",
     22.5301,
     0.0005},
    {"vingt_metres_trop_long_swr_min",
     {u"--perimetre-construit"_s, u"24.0"_s, u"--swr-min-mesure"_s, u"13.3"_s},
     "swr_min",
     22.6090,
     0.002},
    {"deux_metres_fil_de_10_mm",
     {u"--frequence"_s, u"145"_s, u"--diametre"_s, u"10"_s, u"--perimetre-construit"_s, u"2.340"_s,
      u"--resonance-mesuree"_s, u"145.5"_s},
     "resonance",
     2.34780,
     0.0001},
    {"deux_metres_a_1_m_de_la_mer",
     {u"--frequence"_s, u"145"_s, u"--sol"_s, u"mer"_s, u"--hauteur"_s, u"1"_s,
      u"--perimetre-construit"_s, u"2.25"_s, u"--resonance-mesuree"_s, u"145.5"_s},
     "resonance",
     2.25803,
     0.0001},
    {"quatre_vingts_metres_resonance",
     QUATRE_VINGTS_METRES + QStringList{u"--resonance-mesuree"_s, u"3.62"_s}, "resonance", 85.3100,
     0.002},
    {"quatre_vingts_metres_swr_min",
     QUATRE_VINGTS_METRES + QStringList{u"--swr-min-mesure"_s, u"3.62"_s}, "swr_min", 85.4377,
     0.01},
    // Built a fifth too long or too short: the model's resonance lies far from the formulas'.
    {"vingt_metres_bien_trop_long",
     {u"--perimetre-construit"_s, u"27"_s, u"--resonance-mesuree"_s, u"11.6"_s},
     "resonance",
     22.1304,
     0.0005},
    {"vingt_metres_bien_trop_court",
     {u"--perimetre-construit"_s, u"18.5"_s, u"--resonance-mesuree"_s, u"16.9"_s},
     "resonance",
     22.0242,
     0.0005},
};

void PrintTo(const CasCoupe& c, std::ostream* os) {
  *os << c.nom;
}

class Coupe : public testing::TestWithParam<CasCoupe> {};

// The quantity typed is the one used, and the cut lands on nec2c's own; from an SWR minimum it
// says how much the match's lines 3 % off would move it.
TEST_P(Coupe, LaMesureTapeeDonneLaCoupeDeNec2c) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const CasCoupe& c = GetParam();
  const TSortie s = Orvane(QStringList{u"--ajuster"_s, u"--json"_s} + c.arguments);
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  EXPECT_EQ(o[u"mesure"_s][u"grandeur"_s].toString(), QLatin1String(c.grandeur));
  EXPECT_NEAR(o[u"perimetre_conseille_m"_s].toDouble(), c.perimetreVraiM, c.ecartMaxM);
  EXPECT_EQ(o.contains(u"deplacement_section_3pct_cm"_s), c.grandeur == std::string("swr_min"));
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, Coupe, testing::ValuesIn(COUPES),
                         [](const auto& info) { return std::string(info.param.nom); });

// The fixture's SWR minimum, 22.5 m over average ground: lines 3 % long or short move the cut
// by 36.6 and 34.9 mm (nec2c, the same searches with the section's quarter wave at F / 1.03 and
// F × 1.03). That is more than a centimetre: the sentence points to the feed point.
TEST(LigneCommande, UnMinimumDeSwrDitCeQueLaSectionDeplace) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const QStringList arguments = {u"--ajuster"_s,
                                 u"--perimetre-construit"_s,
                                 u"22.458"_s,
                                 u"--sol"_s,
                                 u"moyen"_s,
                                 u"--hauteur"_s,
                                 u"10"_s,
                                 u"--mesure"_s,
                                 QStringLiteral(ORVANE_FIXTURES "/mesures/releve_ri_hz.s1p")};
  const TSortie json = Orvane(arguments + QStringList{u"--json"_s});
  ASSERT_EQ(json.statut, 0) << json.erreur.toStdString();
  EXPECT_NEAR(
      QJsonDocument::fromJson(json.sortie).object()[u"deplacement_section_3pct_cm"_s].toDouble(),
      3.66, 0.15);
  const TSortie texte = Orvane(arguments);
  EXPECT_TRUE(texte.sortie.contains(
      " Des lignes d'adaptation 3 % plus longues ou plus courtes déplacent ce conseil de 3.7 "
      "cm : mesurez plutôt la "
      "résonance au point d'alimentation.\n"))
      << texte.sortie.toStdString();
}

// 80 m, 2 m over average ground: the model's SWR minimum sits 0.14 % under its resonance, so an
// SWR minimum measured at F still asks for about 13 cm more wire, and the sentence says so.
TEST(LigneCommande, UnMinimumDeSwrAFNEstPasUneResonanceAF) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s = Orvane(QStringList{u"--ajuster"_s} + QUATRE_VINGTS_METRES +
                           QStringList{u"--swr-min-mesure"_s, u"3.6505"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  EXPECT_TRUE(s.sortie.contains("\nAllonger de ")) << s.sortie.toStdString();
}

struct CasRefusAjuster {
  const char* nom;
  QStringList arguments;
  const char16_t* debut;
};

const CasRefusAjuster REFUS_AJUSTER[] = {
    {"sans_mesure", {u"--perimetre-construit"_s, u"22"_s}, u"Avec --ajuster, donnez une mesure"},
    {"deux_mesures",
     {u"--perimetre-construit"_s, u"22"_s, u"--resonance-mesuree"_s, u"14.2"_s,
      u"--swr-min-mesure"_s, u"14.2"_s},
     u"Avec --ajuster, une seule mesure"},
    {"deux_lieux",
     {u"--perimetre-construit"_s, u"22"_s, u"--mesure"_s, u"a.s1p"_s, u"--au-point-alimentation"_s,
      u"--au-poste"_s},
     u"Un relevé est pris au point d'alimentation ou au poste, pas les deux."},
    // A sweep of SWR alone cannot be carried back through the match and the feeder.
    {"swr_seul_au_poste",
     {u"--perimetre-construit"_s, u"22.458"_s, u"--mesure"_s,
      QStringLiteral(ORVANE_FIXTURES "/mesures/releve_virgule.csv"), u"--au-poste"_s},
     u"Un relevé de SWR seul ne se ramène pas au point d'alimentation"},
    {"sans_perimetre", {u"--resonance-mesuree"_s, u"14.2"_s}, u"--perimetre-construit attend"},
    {"perimetre_absurde",
     {u"--perimetre-construit"_s, u"2"_s, u"--resonance-mesuree"_s, u"14.2"_s},
     u"--perimetre-construit attend"},
    {"perimetre_negatif",
     {u"--perimetre-construit"_s, u"-22"_s, u"--resonance-mesuree"_s, u"14.2"_s},
     u"--perimetre-construit attend"},
    {"mesure_loin_de_f",
     {u"--perimetre-construit"_s, u"22"_s, u"--resonance-mesuree"_s, u"18"_s},
     u"--resonance-mesuree attend la fréquence mesurée"},
    {"chemin_vide",
     {u"--perimetre-construit"_s, u"22"_s, u"--mesure"_s, u""_s},
     u"Aucun relevé n'est nommé : donnez le chemin de son fichier."},
    {"fichier_absent",
     {u"--perimetre-construit"_s, u"22"_s, u"--mesure"_s, u"/chemin/absent.s1p"_s},
     u"Impossible de lire le relevé"},
    {"fichier_hostile",
     {u"--perimetre-construit"_s, u"22"_s, u"--mesure"_s,
      QStringLiteral(ORVANE_FIXTURES "/rapport_14175_horizontal.txt")},
     u"Ligne 1 du relevé : il faut une colonne SWR"},
    {"perimetre_trop_long",
     {u"--perimetre-construit"_s, u"33.1"_s, u"--resonance-mesuree"_s, u"14.2"_s},
     u"--perimetre-construit attend"},
    {"perimetre_trop_court",
     {u"--perimetre-construit"_s, u"14.6"_s, u"--resonance-mesuree"_s, u"14.2"_s},
     u"--perimetre-construit attend"},
    // The model's own refusal, said before any run.
    {"fil_trop_epais",
     {u"--frequence"_s, u"5000"_s, u"--diametre"_s, u"25"_s, u"--perimetre-construit"_s,
      u"0.0625"_s, u"--resonance-mesuree"_s, u"5000"_s},
     u"Fil trop épais"},
};

class RefusAjuster : public testing::TestWithParam<CasRefusAjuster> {};

TEST_P(RefusAjuster, StatutDeuxSansChiffre) {
  const TSortie s = Orvane(QStringList{u"--ajuster"_s} + GetParam().arguments);
  EXPECT_EQ(s.statut, 2);
  EXPECT_TRUE(s.erreur.startsWith(QString::fromUtf16(GetParam().debut))) << s.erreur.toStdString();
  EXPECT_TRUE(s.sortie.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, RefusAjuster, testing::ValuesIn(REFUS_AJUSTER),
                         [](const auto& info) { return std::string(info.param.nom); });

// The analysis and the site search alike.
TEST(LigneCommande, SansSolveurStatutTroisEtLePaquetAInstaller) {
  for (const QStringList& arguments :
       {QStringList{u"--nec"_s},
        QStringList{u"--conception"_s, u"--sol"_s, u"moyen"_s, u"--hauteur-max"_s, u"14"_s}}) {
    const TSortie s = Orvane(arguments, u"C.UTF-8"_s, "/chemin/sans/nec2c");
    EXPECT_EQ(s.statut, 3) << arguments.join(u' ').toStdString();
    EXPECT_EQ(s.erreur, Nec::MessageNecAbsent() + u'\n');
    EXPECT_TRUE(s.sortie.isEmpty());
  }
}

TEST(LigneCommande, LeConseilSansSolveurStatutTrois) {
  const TSortie s = Orvane({u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s,
                            u"--resonance-mesuree"_s, u"14.2"_s},
                           u"C.UTF-8"_s, "/chemin/sans/nec2c");
  EXPECT_EQ(s.statut, 3);
  EXPECT_EQ(s.erreur, Nec::MessageNecAbsent() + u'\n');
  EXPECT_TRUE(s.sortie.isEmpty());
}

TEST(LigneCommande, LAideNommeChaqueOption) {
  const TSortie s = Orvane({u"--aide"_s});
  EXPECT_EQ(s.statut, 0);
  for (const char* option : {"--rapport", "--nec", "--json", "--deck", "--frequence", "--velocite",
                             "--cable", "--polarisation", "--diametre", "--sol", "--hauteur"}) {
    EXPECT_TRUE(s.sortie.contains(option)) << option;
  }
  EXPECT_TRUE(s.sortie.startsWith("Utilisation : Orvane"));
  // The first line gives every command a refusal asks to choose from.
  const QByteArray utilisation = s.sortie.left(s.sortie.indexOf('\n'));
  for (const char* commande :
       {"--rapport", "--nec", "--deck", "--ajuster", "--adaptation", "--conception", "--fiche"}) {
    EXPECT_TRUE(utilisation.contains(commande)) << commande;
  }
  // --json goes with every command that has a JSON answer.
  EXPECT_TRUE(s.sortie.contains(
      "Avec --nec, --adaptation, --ajuster ou --conception : le résultat en un objet JSON."));
}

// The deck prints without the solver, and the solver reads it as it is.
TEST(LigneCommande, LeDeckSeLitDansNec2c) {
  const TSortie deck = Orvane({u"--deck"_s, u"--sol"_s, u"moyen"_s}, u"C.UTF-8"_s, "/vide");
  ASSERT_EQ(deck.statut, 0) << deck.erreur.toStdString();
  const QStringList cartes = QString::fromLatin1(deck.sortie).split(u'\n');
  EXPECT_TRUE(cartes.contains(u"GN 2 0 0 0 13 0.005"_s));
  EXPECT_TRUE(cartes.contains(u"FR 0 101 0 0 13.46625 0.014175"_s));
  EXPECT_TRUE(cartes.contains(u"RP 0 46 91 1000 0 0 2 2"_s));
  EXPECT_EQ(cartes.filter(QRegularExpression(u"^GW "_s)).size(), 3);
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  QTemporaryDir dossier;
  QFile fichier(dossier.filePath(u"deck.nec"_s));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(deck.sortie);
  fichier.close();
  QProcess nec;
  nec.start(u"nec2c"_s, {u"-i"_s, fichier.fileName(), u"-o"_s, dossier.filePath(u"sortie"_s)});
  ASSERT_TRUE(nec.waitForFinished(120000));
  EXPECT_EQ(nec.exitCode(), 0);
  QFile sortie(dossier.filePath(u"sortie"_s));
  ASSERT_TRUE(sortie.open(QIODevice::ReadOnly));
  EXPECT_EQ(sortie.readAll().count("ANTENNA INPUT PARAMETERS"), 102);
}

// A beam's deck says which second loop it was given: the closed reflector 3 % past the formulas'
// loop (22.038 m) and 0.15 λ behind unless told, the stub's line, end and length as typed.
struct CasDeckFaisceau {
  const char* nom;
  QStringList arguments;
  QString commentaire;
};

class DeckFaisceau : public testing::TestWithParam<CasDeckFaisceau> {};

TEST_P(DeckFaisceau, LeCommentaireDitLaSecondeBoucle) {
  const TSortie deck =
      Orvane(QStringList{u"--deck"_s, u"--elements"_s, u"2"_s} + GetParam().arguments);
  ASSERT_EQ(deck.statut, 0) << deck.erreur.toStdString();
  const QStringList cartes = QString::fromLatin1(deck.sortie).split(u'\n');
  EXPECT_TRUE(cartes.contains(GetParam().commentaire)) << deck.sortie.toStdString();
}

const CasDeckFaisceau DECKS_FAISCEAU[] = {
    {"reflecteur_par_defaut",
     {},
     u"CM reflecteur ferme de 22.700 m de perimetre, a 3.172 m derriere (y = -3.172)"_s},
    {"stub_court_circuite",
     {u"--commutable"_s, u"--stub"_s, u"RG-58:court:2.7"_s},
     u"CM RG-58 court-circuite de 2.700 m, charge LD 4 a chaque frequence"_s},
    {"stub_ouvert",
     {u"--commutable"_s, u"--stub"_s, u"RG-58:ouvert:3.5"_s},
     u"CM RG-58 ouvert de 3.500 m, charge LD 4 a chaque frequence"_s},
};
INSTANTIATE_TEST_SUITE_P(LigneCommande, DeckFaisceau, testing::ValuesIn(DECKS_FAISCEAU),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(LigneCommande, LAnalyseEnJson) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s = Orvane({u"--nec"_s, u"--json"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  QJsonParseError erreur;
  const QJsonObject o = QJsonDocument::fromJson(s.sortie, &erreur).object();
  ASSERT_EQ(erreur.error, QJsonParseError::NoError);
  for (const char* cle :
       {"frequence_mhz", "polarisation", "sol", "hauteur_m", "segments", "impedance_f0_ohm",
        "resonance_mhz", "resistance_resonance_ohm", "swr_50_f0", "swr_50_f0_sans_stub",
        "bande_swr2_mhz", "gain_max_dbi", "ouverture_h_deg", "ouverture_v_deg",
        "perimetre_resonance_m", "cote_resonance_m", "balayage"}) {
    EXPECT_TRUE(o.contains(QLatin1String(cle))) << cle;
  }
  EXPECT_EQ(o[u"frequence_mhz"_s].toDouble(), 14.175);
  EXPECT_EQ(o[u"polarisation"_s].toString(), u"horizontale"_s);
  EXPECT_EQ(o[u"sol"_s].toString(), u"libre"_s);
  EXPECT_TRUE(o[u"hauteur_m"_s].isNull());
  EXPECT_EQ(o[u"segments"_s].toInt(), 27);
  EXPECT_NEAR(o[u"resonance_mhz"_s].toDouble(), 14.45, 0.1);
  EXPECT_NEAR(o[u"impedance_f0_ohm"_s][u"r"_s].toDouble(), 113, 3);
  EXPECT_NEAR(o[u"impedance_f0_ohm"_s][u"x"_s].toDouble(), -54, 4);
  EXPECT_NEAR(o[u"cote_resonance_m"_s].toDouble() * 3, o[u"perimetre_resonance_m"_s].toDouble(),
              1e-9);
  const QJsonArray balayage = o[u"balayage"_s].toArray();
  ASSERT_EQ(balayage.size(), 101);
  for (const char* cle : {"f_mhz", "r", "x", "swr_50"}) {
    EXPECT_TRUE(balayage[50].toObject()[QLatin1String(cle)].isDouble()) << cle;
  }
  EXPECT_EQ(balayage[50][u"swr_50"_s].toDouble(), o[u"swr_50_f0"_s].toDouble());
}

// Without a shape named, the deck's cards and every figure of the analysis are those of the
// equilateral loop as Orvane had it (stored before shapes came): the JSON only gains keys.
TEST(LigneCommande, LaFormeParDefautNeChangeRien) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const QStringList verticale = {u"--polarisation"_s, u"verticale"_s, u"--sol"_s,       u"moyen"_s,
                                 u"--hauteur"_s,      u"4.6"_s,       u"--frequence"_s, u"7.1"_s};
  const struct {
    const char* nom;
    QStringList arguments;
    const char* deck;
    const char* json;
  } cas[] = {{"libre_horizontale",
              {},
              "forme_defaut/deck_libre_horizontale.nec",
              "forme_defaut/nec_libre_horizontale.json"},
             {"moyen_verticale", verticale, "forme_defaut/deck_moyen_verticale.nec",
              "forme_defaut/nec_moyen_verticale.json"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(Orvane(QStringList{u"--deck"_s} + c.arguments).sortie, Fixture(c.deck));
    const TSortie s = Orvane(QStringList{u"--nec"_s, u"--json"_s} + c.arguments);
    ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
    const QJsonObject avant = QJsonDocument::fromJson(Fixture(c.json)).object();
    const QJsonObject apres = QJsonDocument::fromJson(s.sortie).object();
    ASSERT_FALSE(avant.isEmpty());
    for (const QString& cle : avant.keys()) {
      EXPECT_EQ(apres[cle], avant[cle]) << cle.toStdString();
    }
  }
}

struct CasForme {
  const char* nom;
  QStringList arguments;
  const char* alimentation;
  double angleAjuste;  // 0: the trimmed loop keeps the mast instead
};

const QStringList QUARANTE_METRES = {u"--nec"_s, u"--json"_s, u"--frequence"_s, u"7.1"_s,
                                     u"--sol"_s, u"moyen"_s,  u"--hauteur"_s,   u"4.6"_s};

const CasForme FORMES[] = {
    {"polarisation_verticale", {u"--polarisation"_s, u"verticale"_s}, "cote", 60},
    {"angle_droit_quart",
     {u"--angle-sommet"_s, u"90"_s, u"--alimentation"_s, u"quart"_s},
     "quart",
     90},
    {"mat_de_12_m_au_coin",
     {u"--hauteur-haute"_s, u"12"_s, u"--alimentation"_s, u"coin"_s},
     "coin",
     0},
    {"sommet_bas", {u"--sommet"_s, u"bas"_s, u"--alimentation"_s, u"sommet"_s}, "sommet", 60},
};

class FormeEnJson : public testing::TestWithParam<CasForme> {};

// The loop as given and as trimmed: by its angle it keeps the angle and its lowest point, by the
// mast it keeps both heights; its sides hold its perimeter, and the feed point follows it.
TEST_P(FormeEnJson, LaBoucleDonneeEtLaBoucleAjustee) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const CasForme& c = GetParam();
  const TSortie s = Orvane(QUARANTE_METRES + c.arguments);
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  const QJsonObject forme = o[u"forme"_s].toObject();
  const QJsonObject ajustee = o[u"forme_ajustee"_s].toObject();
  EXPECT_EQ(forme[u"alimentation"_s].toString(), QLatin1String(c.alimentation));
  for (const auto& [f, perimetre] :
       {std::pair{forme, o[u"perimetre_m"_s].toDouble()},
        std::pair{ajustee, o[u"perimetre_resonance_m"_s].toDouble()}}) {
    EXPECT_NEAR(f[u"cote_horizontal_m"_s].toDouble() + 2 * f[u"cote_oblique_m"_s].toDouble(),
                perimetre, 1e-9);
    EXPECT_EQ(f[u"hauteur_basse_m"_s].toDouble(), 4.6);
  }
  // One side only where the three are one length; the others are the shape's two.
  if (c.angleAjuste == 60) {
    EXPECT_NEAR(o[u"cote_resonance_m"_s].toDouble() * 3, o[u"perimetre_resonance_m"_s].toDouble(),
                1e-9);
  } else {
    EXPECT_TRUE(o[u"cote_resonance_m"_s].isNull());
  }
  if (c.angleAjuste > 0) {
    EXPECT_NEAR(ajustee[u"angle_sommet_deg"_s].toDouble(), c.angleAjuste, 1e-9);
  } else {
    EXPECT_NEAR(forme[u"hauteur_haute_m"_s].toDouble(), 12, 1e-9);
    EXPECT_NEAR(ajustee[u"hauteur_haute_m"_s].toDouble(), 12, 1e-9);
  }
  if (QLatin1String(c.alimentation) == u"quart"_s) {
    const double quart = o[u"perimetre_resonance_m"_s].toDouble() / 4;
    EXPECT_NEAR(ajustee[u"alimentation_depuis_coin_m"_s].toDouble(),
                std::min(quart, ajustee[u"cote_oblique_m"_s].toDouble() - quart), 1e-9);
  }
  EXPECT_TRUE(o[u"gain_vertical_dbi"_s].isDouble() || o[u"gain_horizontal_dbi"_s].isDouble());
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, FormeEnJson, testing::ValuesIn(FORMES),
                         [](const auto& info) { return std::string(info.param.nom); });

struct CasRefusAdaptation {
  const char* nom;
  QStringList arguments;
  const char16_t* debut;
};

const CasRefusAdaptation REFUS_ADAPTATION[] = {
    {"descente_inconnue",
     {u"--descente"_s, u"RG-8X"_s},
     u"Ligne inconnue : « RG-8X ». Le catalogue : RG-11, "},
    {"ligne_adaptation_inconnue", {u"--ligne-adaptation"_s, u"fil de fer"_s}, u"Ligne inconnue"},
    {"longueur_sans_descente", {u"--longueur-descente"_s, u"20"_s}, u"--longueur-descente va avec"},
    {"ligne_personnelle_illisible",
     {u"--ligne-personnelle"_s, u"75:x:2"_s},
     u"--ligne-personnelle attend Z0:vélocité:pertes"},
    {"longueur_negative",
     {u"--descente"_s, u"RG-213"_s, u"--longueur-descente"_s, u"-3"_s},
     u"--longueur-descente attend une longueur"},
};

class RefusAdaptation : public testing::TestWithParam<CasRefusAdaptation> {};

TEST_P(RefusAdaptation, StatutDeuxEtLaListe) {
  const TSortie s = Orvane(QStringList{u"--adaptation"_s} + GetParam().arguments);
  EXPECT_EQ(s.statut, 2);
  EXPECT_TRUE(s.erreur.startsWith(QString::fromUtf16(GetParam().debut))) << s.erreur.toStdString();
  EXPECT_TRUE(s.sortie.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, RefusAdaptation, testing::ValuesIn(REFUS_ADAPTATION),
                         [](const auto& info) { return std::string(info.param.nom); });

// The 40 m loop of the formulas 10 m over average ground, matched as it will be cut (trimmed to
// resonate at F): the calculator's section first, the others best first, each bringing 50 Ω where
// it says; the feeder's figures; the other bands from F to 54 MHz on the same loop.
TEST(LigneCommande, LAdaptationEnJson) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s =
      Orvane({u"--adaptation"_s, u"--json"_s, u"--frequence"_s, u"7.1"_s, u"--sol"_s, u"moyen"_s,
              u"--descente"_s, u"RG-213"_s, u"--longueur-descente"_s, u"30"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  const QJsonArray z = o[u"z_f_ohm"_s].toArray();
  ASSERT_EQ(z.size(), 2);
  EXPECT_NEAR(z[0].toDouble(), 138.3, 1);
  EXPECT_LT(std::abs(z[1].toDouble()), 0.01 * z[0].toDouble());  // resonant, as trimmed
  EXPECT_EQ(o[u"perimetre_adapte_m"_s].toDouble(), o[u"bandes_perimetre_m"_s].toDouble());
  const QJsonArray adaptations = o[u"adaptations"_s].toArray();
  ASSERT_GE(adaptations.size(), 5);
  const QJsonObject calculateur = adaptations[0].toObject();
  EXPECT_TRUE(calculateur[u"calculateur"_s].toBool());
  EXPECT_EQ(calculateur[u"type"_s].toString(), u"quart_onde"_s);
  EXPECT_EQ(calculateur[u"ligne"_s].toString(), u"RG-11"_s);
  EXPECT_EQ(calculateur[u"velocite"_s].toDouble(), 0.66);
  EXPECT_NEAR(calculateur[u"longueurs_m"_s][0].toDouble(), 299.792458 * 0.66 / 7.1 / 4, 1e-9);
  // Ranked by the worst SWR at the transmitter across 40 m, within 0.05 the simpler first.
  EXPECT_EQ(o[u"bande"_s][u"nom"_s].toString(), u"40 m"_s);
  double precedent = 0;
  for (qsizetype i = 1; i < adaptations.size(); ++i) {
    const QJsonObject a = adaptations[i].toObject();
    const double pire = a[u"swr_bande_max"_s].toDouble();
    EXPECT_GE(pire, precedent - 0.05 - 1e-9) << i;
    precedent = std::max(precedent, pire);
    const double fPire = a[u"frequence_swr_max_mhz"_s].toDouble();
    EXPECT_TRUE(fPire >= 7.0 && fPire <= 7.2) << i;
    EXPECT_EQ(a[u"couvre_bande"_s].toBool(), pire <= 2) << i;
    EXPECT_EQ(a[u"degres"_s].toArray().size(), a[u"longueurs_m"_s].toArray().size());
  }
  const QJsonObject descente = o[u"descente"_s].toObject();
  EXPECT_EQ(descente[u"ligne"_s].toString(), u"RG-213"_s);
  EXPECT_EQ(descente[u"longueur_m"_s].toDouble(), 30);
  // Loss hides the mismatch: the shack reads a lower SWR than the loop shows.
  EXPECT_LT(descente[u"swr_poste"_s].toDouble(), descente[u"swr_antenne"_s].toDouble());
  EXPECT_GT(descente[u"perte_db"_s].toDouble(), 0.5);
  const QJsonArray bandes = o[u"bandes"_s].toArray();
  ASSERT_EQ(bandes.size(), 8 * 3);  // 40 m to 6 m, edges and centre
  EXPECT_EQ(bandes[0][u"bande"_s].toString(), u"40 m"_s);
  EXPECT_EQ(bandes.last()[u"bande"_s].toString(), u"6 m"_s);
  EXPECT_GT(o[u"bandes_perimetre_m"_s].toDouble(), 43.999);
  for (const QJsonValue b : bandes) {
    EXPECT_TRUE(QStringList({u"sans coupleur"_s, u"avec coupleur"_s, u"déconseillé"_s})
                    .contains(b[u"verdict"_s].toString()));
    // What set the verdict, for the whole band.
    EXPECT_TRUE(b[u"raison"_s].toString().contains(u"sur la bande"_s))
        << b[u"raison"_s].toString().toStdString();
  }
}

// The 80 m loop 2 m over average ground: Sommerfeld's solution fails on 15 m (negative R) and
// 12 m (a leap across 50 kHz); those bands get a flag and a reason, no figure and no verdict, and
// 6 m is beyond the model's size. The matching the user asked for is all there.
TEST(LigneCommande, LesBandesNonFiablesOuHorsDuModeleSansChiffre) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s =
      Orvane({u"--adaptation"_s, u"--json"_s, u"--frequence"_s, u"3.65"_s, u"--polarisation"_s,
              u"verticale"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"2"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  EXPECT_GE(o[u"adaptations"_s].toArray().size(), 5);
  QStringList nonFiables, horsModele;
  for (const QJsonValue b : o[u"bandes"_s].toArray()) {
    const QString bande = b[u"bande"_s].toString();
    if (b[u"sans_calcul"_s].isString()) {
      (b[u"non_fiable"_s].toBool() ? nonFiables : horsModele) << bande;
      for (const char16_t* chiffre : {u"r_ohm", u"x_ohm", u"swr_poste", u"perte_db", u"verdict"}) {
        EXPECT_FALSE(b.toObject().contains(QString::fromUtf16(chiffre))) << bande.toStdString();
      }
      EXPECT_FALSE(b[u"raison"_s].toString().isEmpty());
    } else {
      EXPECT_GT(b[u"r_ohm"_s].toDouble(), 0) << bande.toStdString();
      EXPECT_TRUE(std::isfinite(b[u"perte_db"_s].toDouble())) << bande.toStdString();
    }
  }
  EXPECT_EQ(nonFiables, QStringList({u"15 m"_s, u"12 m"_s}));
  EXPECT_EQ(horsModele, QStringList({u"6 m"_s}));

  const TSortie texte = Orvane({u"--adaptation"_s, u"--frequence"_s, u"3.65"_s, u"--polarisation"_s,
                                u"verticale"_s, u"--sol"_s, u"moyen"_s, u"--hauteur"_s, u"2"_s});
  ASSERT_EQ(texte.statut, 0);
  const QString lignes = QString::fromUtf8(texte.sortie);
  EXPECT_TRUE(lignes.contains(u"  15 m      calcul NEC-2 non fiable ici : nec2c donne -"_s))
      << lignes.toStdString();
  EXPECT_TRUE(
      lignes.contains(u"  6 m       La boucle y fait 14.4 longueurs d'onde : au-delà de 10,"_s))
      << lignes.toStdString();
  EXPECT_FALSE(lignes.contains(QRegularExpression(u"\\bnan\\b"_s)));
  EXPECT_FALSE(lignes.contains(u"∞"_s));
}

// A loop of 0.1 MHz is hundreds of wavelengths on every band: no band is run, each says why, and
// the match comes back at once.
TEST(LigneCommande, LaBoucleLaPlusBasseGardeSonAdaptation) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s = Orvane(
      {u"--adaptation"_s, u"--json"_s, u"--frequence"_s, u"0.1"_s, u"--diametre"_s, u"25"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  EXPECT_GE(o[u"adaptations"_s].toArray().size(), 5);
  const QJsonArray bandes = o[u"bandes"_s].toArray();
  ASSERT_EQ(bandes.size(), 11);
  for (const QJsonValue b : bandes) {
    EXPECT_TRUE(b[u"sans_calcul"_s].toString().startsWith(u"hors du modèle"_s));
    EXPECT_FALSE(b[u"non_fiable"_s].toBool());
  }
}

// A line of the builder's own, as the feeder: its loss at F is the one given.
TEST(LigneCommande, UneLignePersonnelleSertDeDescente) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s =
      Orvane({u"--adaptation"_s, u"--json"_s, u"--frequence"_s, u"7.1"_s, u"--ligne-personnelle"_s,
              u"75:0,85:2"_s, u"--descente"_s, u"personnelle"_s, u"--longueur-descente"_s, u"25"_s},
             u"fr_FR.UTF-8"_s);
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
  const QJsonObject descente = o[u"descente"_s].toObject();
  EXPECT_EQ(descente[u"ligne"_s].toString(), u"personnelle"_s);
  EXPECT_EQ(descente[u"velocite"_s].toDouble(), 0.85);
  EXPECT_NEAR(descente[u"attenuation_db_100m_f"_s].toDouble(), 2, 1e-9);
  bool proposee = false;
  for (const QJsonValue a : o[u"adaptations"_s].toArray()) {
    proposee = proposee || a[u"code"_s].toString() == u"quart:personnelle"_s;
  }
  EXPECT_TRUE(proposee);
}

// A sweep taken in the shack through the match picked and 30 m of RG-213, made from the
// fixture's feed-point sweep by the line math, with the lengths `--adaptation` gives for that
// match: it gives the cut the fixture gives at the feed point.
TEST(LigneCommande, UnReleveAuPosteDonneLaCoupeDuPointDAlimentation) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const QString fixture = QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv");
  const QStringList descente = {u"--descente"_s, u"RG-213"_s, u"--longueur-descente"_s, u"30"_s};
  const TSortie auPoint =
      Orvane({u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--mesure"_s,
              fixture, u"--au-point-alimentation"_s});
  ASSERT_EQ(auPoint.statut, 0) << auPoint.erreur.toStdString();
  const QJsonObject attendu = QJsonDocument::fromJson(auPoint.sortie).object();
  const auto rg213 = Ligne::TrouverLigne(u"RG-213"_s);
  ASSERT_TRUE(rg213);
  QFile rx(fixture);
  ASSERT_TRUE(rx.open(QIODevice::ReadOnly));
  const QList<QByteArray> lignes = rx.readAll().split('\n');
  QTemporaryDir dossier;
  // The calculator's section (no --choix), a series section, a transformer.
  for (const QString& code : {QString(), u"serie:RG-62"_s, u"transformateur:2"_s}) {
    SCOPED_TRACE(code.toStdString());
    const QStringList choix = code.isEmpty() ? QStringList() : QStringList{u"--choix"_s, code};
    const TSortie adaptation =
        Orvane(QStringList{u"--adaptation"_s, u"--json"_s} + choix + descente);
    ASSERT_EQ(adaptation.statut, 0) << adaptation.erreur.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(adaptation.sortie).object();
    QJsonObject option;
    for (const QJsonValue o : a[u"adaptations"_s].toArray()) {
      if (o[u"code"_s] == a[u"adaptation_choisie"_s]) {
        option = o.toObject();
        break;
      }
    }
    ASSERT_FALSE(option.isEmpty());
    // From the loop, as the builder cuts it: the feeder's 50 Ω line then the section, the
    // section alone, or the transformer; then the feeder.
    const QJsonArray longueurs = option[u"longueurs_m"_s].toArray();
    Ligne::TChaine chaine;
    if (option[u"type"_s] == u"transformateur"_s) {
      chaine.push_back(Ligne::TTransformateur{option[u"rapport"_s].toDouble()});
    } else {
      Ligne::TLigne section = *Ligne::TrouverLigne(option[u"ligne"_s].toString());
      section.velocite = option[u"velocite"_s].toDouble();
      if (longueurs.size() == 2) {
        chaine.push_back(Ligne::TTroncon{*rg213, longueurs[0].toDouble()});
      }
      chaine.push_back(Ligne::TTroncon{section, longueurs.last().toDouble()});
    }
    chaine.push_back(Ligne::TTroncon{*rg213, 30});
    QByteArray poste = "freq_khz,r,x\n";
    for (qsizetype i = 1; i < lignes.size(); ++i) {
      const QList<QByteArray> champs = lignes[i].split('\t');
      if (champs.size() != 3) {
        continue;
      }
      const double f = champs[0].toDouble() / 1000;
      const auto z = Ligne::ZEntree({champs[1].toDouble(), champs[2].toDouble()}, chaine, f);
      poste += QByteArray::number(f * 1000, 'f', 1) + ',' + QByteArray::number(z.real(), 'g', 15) +
               ',' + QByteArray::number(z.imag(), 'g', 15) + '\n';
    }
    QFile fichier(dossier.filePath(u"poste.csv"_s));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(poste);
    fichier.close();
    const TSortie s =
        Orvane(QStringList{u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s, u"22.458"_s,
                           u"--mesure"_s, fichier.fileName(), u"--au-poste"_s} +
               choix + descente);
    ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
    EXPECT_TRUE(s.erreur.isEmpty()) << s.erreur.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(s.sortie).object();
    EXPECT_EQ(o[u"mesure"_s][u"grandeur"_s].toString(), u"resonance"_s);
    EXPECT_NEAR(o[u"mesure"_s][u"frequence_mhz"_s].toDouble(),
                attendu[u"mesure"_s][u"frequence_mhz"_s].toDouble(), 1e-9);
    EXPECT_NEAR(o[u"perimetre_conseille_m"_s].toDouble(),
                attendu[u"perimetre_conseille_m"_s].toDouble(), 1e-6);
  }
}

// The builder's own line within the window's limits: each value out of them is named, with the
// ranges, and no figure is computed.
TEST(LigneCommande, UneLignePersonnelleHorsLimitesEstRefusee) {
  const QString attendu =
      u"--ligne-personnelle attend Z0:vélocité:pertes, par exemple 75:0.8:3.5, avec Z0 de 1 à "
      u"1000 Ω, une vélocité de 0.01 à 1 et des pertes à F de 0 à 100 dB/100 m"_s;
  const struct {
    const char* nom;
    QString valeur;
    const char16_t* horsLimites;  // empty: unreadable
  } cas[] = {
      {"z0_du_plus_grand_double", u"18"_s + QString(307, u'0') + u":0.8:3"_s, u"Z0"},
      {"pertes_de_1e400", u"75:0.8:1"_s + QString(400, u'0'), u"pertes"},
      {"velocite_d_un_millionieme", u"75:0.000001:3"_s, u"vélocité"},
      {"z0_d_un_dix_millieme", u"0.0001:0.8:3"_s, u"Z0"},
      {"tout_faux", u"0:2:-1"_s, u"Z0, vélocité, pertes"},
      {"exposant_illisible", u"1e308:0.8:3"_s, u""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const TSortie s = Orvane({u"--adaptation"_s, u"--ligne-personnelle"_s, c.valeur});
    EXPECT_EQ(s.statut, 2);
    const QString hors = QString::fromUtf16(c.horsLimites);
    EXPECT_EQ(s.erreur,
              attendu + (hors.isEmpty() ? u"."_s : u". Hors limites : "_s + hors + u'.') + u'\n');
    EXPECT_TRUE(s.sortie.isEmpty());
  }
}

// The window's own limits are accepted.
TEST(LigneCommande, UneLignePersonnelleAuxBornesEstPrise) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  for (const QString& valeur : {u"1:0.01:0"_s, u"1000:1:100"_s}) {
    const TSortie s =
        Orvane({u"--adaptation"_s, u"--json"_s, u"--frequence"_s, u"7.1"_s,
                u"--ligne-personnelle"_s, valeur, u"--choix"_s, u"quart:personnelle"_s});
    EXPECT_EQ(s.statut, 0) << valeur.toStdString() << s.erreur.toStdString();
  }
}

// A match that this loop does not have, mistyped or impossible here, is refused with the codes it
// has: the figures would otherwise be the calculator's section's.
TEST(LigneCommande, UnChoixQueLaBoucleNAPasEstRefuseAvecSesCodes) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const QStringList quaranteMetres = {u"--adaptation"_s, u"--frequence"_s, u"7.1"_s, u"--sol"_s,
                                      u"moyen"_s};
  // Series RG-62 (93 Ω) cannot match the 80 m loop of 178 Ω 2 m over ground.
  const QStringList quatreVingtsMetres = {u"--adaptation"_s,   u"--frequence"_s, u"3.65"_s,
                                          u"--polarisation"_s, u"verticale"_s,   u"--sol"_s,
                                          u"moyen"_s,          u"--hauteur"_s,   u"2"_s};
  const struct {
    const char* nom;
    QStringList boucle;
    QString choix;
  } cas[] = {
      {"code_inconnu", quaranteMetres, u"xyz"_s},
      {"casse_du_catalogue", quaranteMetres, u"quart:rg-11"_s},
      {"rapport_ecrit_autrement", quaranteMetres, u"transformateur:4.0"_s},
      {"serie_impossible_ici", quatreVingtsMetres, u"serie:RG-62"_s},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const TSortie s = Orvane(c.boucle + QStringList{u"--choix"_s, c.choix});
    EXPECT_EQ(s.statut, 2);
    EXPECT_TRUE(s.sortie.isEmpty());
    const QString debut = u"Aucune adaptation « "_s + c.choix +
                          u" » pour cette boucle. --choix prend l'un de ces codes : "_s;
    ASSERT_TRUE(s.erreur.startsWith(debut)) << s.erreur.toStdString();
    const QStringList codes =
        s.erreur.mid(debut.size()).chopped(2).split(u", "_s);  // « .\n » at the end
    EXPECT_EQ(codes.front(), u"quart:RG-11"_s);
    EXPECT_TRUE(codes.contains(u"transformateur:4"_s));
    EXPECT_TRUE(codes.contains(u"transformateur:1:4"_s));
    EXPECT_FALSE(codes.contains(c.choix));
    // Each code the sentence gives is taken.
    const TSortie pris = Orvane(c.boucle + QStringList{u"--json"_s, u"--choix"_s, codes.back()});
    EXPECT_EQ(pris.statut, 0) << codes.back().toStdString();
  }
  // Through --au-poste as well: the sweep would be carried back through another match.
  const TSortie auPoste =
      Orvane({u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--mesure"_s,
              QStringLiteral(ORVANE_FIXTURES "/mesures/releve_rx.csv"), u"--au-poste"_s,
              u"--choix"_s, u"xyz"_s});
  EXPECT_EQ(auPoste.statut, 2);
  EXPECT_TRUE(auPoste.erreur.startsWith(u"Aucune adaptation « xyz »"_s))
      << auPoste.erreur.toStdString();
}

// --ligne-adaptation is repeated by design: no warning, and a line named twice under two spellings
// gives its options once.
TEST(LigneCommande, UneLigneNommeeDeuxFoisNeDoublePas) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const TSortie s = Orvane({u"--adaptation"_s, u"--json"_s, u"--frequence"_s, u"7.1"_s,
                            u"--ligne-adaptation"_s, u"RG-62"_s, u"--ligne-adaptation"_s,
                            u"RG-213"_s, u"--ligne-adaptation"_s, u"rg62"_s});
  ASSERT_EQ(s.statut, 0) << s.erreur.toStdString();
  EXPECT_TRUE(s.erreur.isEmpty()) << s.erreur.toStdString();
  QStringList codes;
  for (const QJsonValue a : QJsonDocument::fromJson(s.sortie)[u"adaptations"_s].toArray()) {
    if (!a[u"calculateur"_s].toBool()) {
      codes << a[u"code"_s].toString();
    }
  }
  EXPECT_EQ(codes.count(u"quart:RG-62"_s), 1);
  EXPECT_EQ(codes.count(u"quart:RG-213"_s), 1);
  EXPECT_EQ(codes.count(u"serie:RG-62"_s), 1);
  codes.removeDuplicates();
  EXPECT_EQ(codes.size(), QJsonDocument::fromJson(s.sortie)[u"adaptations"_s].toArray().size() - 1);
}

// A mast that takes the trimmed loop past 20° is refused before any figure, with the heights that
// fit the trimmed loop: the other bands would refuse it with that sentence.
TEST(LigneCommande, UnMatQueLaBoucleAjusteeNeTientPasEstRefuse) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  const QStringList boucle = {u"--frequence"_s,    u"7.1"_s,   u"--sol"_s,          u"moyen"_s,
                              u"--hauteur"_s,      u"4.6"_s,   u"--sommet"_s,       u"bas"_s,
                              u"--alimentation"_s, u"quart"_s, u"--hauteur-haute"_s};
  for (const QString& action : {u"--nec"_s, u"--adaptation"_s}) {
    const TSortie s = Orvane(QStringList{action} + boucle + QStringList{u"22.9"_s});
    EXPECT_EQ(s.statut, 2) << action.toStdString();
    EXPECT_TRUE(s.sortie.isEmpty());
    EXPECT_EQ(
        s.erreur,
        u"Pour résonner à 7.100 MHz, la boucle se coupe à 43.513 m. Avec le point le plus bas "
        u"à 4.6 m, une boucle de 43.513 m a son point le plus haut entre 6.6 et 22.8 m (angle "
        u"au sommet de 160 à 20°) : changez la hauteur haute (22.9 m).\n"_s);
  }
  // The highest of the heights given: its loop trims within, and every band is run.
  const TSortie dedans =
      Orvane(QStringList{u"--adaptation"_s, u"--json"_s} + boucle + QStringList{u"22.8"_s});
  ASSERT_EQ(dedans.statut, 0) << dedans.erreur.toStdString();
  EXPECT_TRUE(dedans.erreur.isEmpty()) << dedans.erreur.toStdString();
  EXPECT_FALSE(QJsonDocument::fromJson(dedans.sortie)[u"bandes"_s].toArray().isEmpty());
}

// A flat 5 Ω taken in the shack is no antenna: carried back through the section it shows the
// section's own resonance at 1347 Ω, which is refused, not turned into a cut.
TEST(LigneCommande, UnReleveAuPosteQuiNEstPasLaBoucleEstRefuse) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé";
  }
  QByteArray plat = "f_mhz,r,x\n";
  for (int i = 0; i <= 100; ++i) {
    plat += QByteArray::number(13 + 0.025 * i, 'f', 3) + ",5,0\n";
  }
  QTemporaryDir dossier;
  QFile fichier(dossier.filePath(u"plat.csv"_s));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  fichier.write(plat);
  fichier.close();
  const TSortie s = Orvane({u"--ajuster"_s, u"--perimetre-construit"_s, u"22.458"_s, u"--mesure"_s,
                            fichier.fileName(), u"--au-poste"_s});
  EXPECT_EQ(s.statut, 2);
  EXPECT_TRUE(s.sortie.isEmpty());
  EXPECT_EQ(s.erreur,
            u"Conseil impossible : au point d'alimentation, le relevé résonne à 14.175 MHz avec "
            u"R = 1347.4 Ω, le modèle de la boucle construite à 14.173 MHz avec R = 116.9 Ω. Avec "
            u"plus d'un facteur 3 entre les deux R, ce n'est pas la résonance de cette boucle : le "
            u"câble, sa longueur ou l'adaptation est probablement faux.\n"_s);
}

}  // namespace

// The search's best loop is the loop `--nec` analyses when given its heights and feed: the same
// cut, the same impedance at F, the same match. Its gains are the cut loop's own (tests/nec checks
// them against nec2c), where `--nec` gives the pattern of the formulas' length.
TEST(LigneCommande, LaMeilleureBoucleEstCelleQueNecAnalyse) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
  }
  const QStringList sol = {u"--frequence"_s, u"7.1"_s, u"--sol"_s, u"moyen"_s};
  const TSortie conception =
      Orvane(sol + QStringList{u"--conception"_s, u"--json"_s, u"--hauteur-max"_s, u"14"_s,
                               u"--largeur-max"_s, u"22"_s, u"--sommet"_s, u"haut"_s,
                               u"--alimentation"_s, u"coin"_s});
  ASSERT_EQ(conception.statut, 0) << conception.erreur.toStdString();
  const QJsonObject site = QJsonDocument::fromJson(conception.sortie).object();
  ASSERT_EQ(site[u"candidats"_s].toArray().size(), 1);
  const QJsonObject c = site[u"candidats"_s][0].toObject();
  EXPECT_EQ(c[u"limite"_s].toString(), u"mat"_s);
  EXPECT_DOUBLE_EQ(c[u"hauteur_haute_m"_s].toDouble(), 14);
  EXPECT_LE(c[u"largeur_m"_s].toDouble(), 22 + 0.002);

  const QStringList boucle =
      sol + QStringList{u"--json"_s,
                        u"--hauteur"_s,
                        QString::number(c[u"hauteur_basse_m"_s].toDouble(), 'f', 3),
                        u"--hauteur-haute"_s,
                        QString::number(c[u"hauteur_haute_m"_s].toDouble(), 'f', 3),
                        u"--alimentation"_s,
                        u"coin"_s};
  const TSortie nec = Orvane(QStringList{u"--nec"_s} + boucle);
  ASSERT_EQ(nec.statut, 0) << nec.erreur.toStdString();
  const QJsonObject n = QJsonDocument::fromJson(nec.sortie).object();
  EXPECT_EQ(n[u"perimetre_resonance_m"_s].toDouble(), c[u"perimetre_m"_s].toDouble());
  const QJsonObject ajustee = n[u"forme_ajustee"_s].toObject();
  for (const QString& cle : {u"angle_sommet_deg"_s, u"cote_horizontal_m"_s, u"cote_oblique_m"_s,
                             u"alimentation_depuis_coin_m"_s}) {
    EXPECT_EQ(ajustee[cle].toDouble(), c[cle].toDouble()) << cle.toStdString();
  }

  const TSortie adaptation = Orvane(QStringList{u"--adaptation"_s} + boucle);
  ASSERT_EQ(adaptation.statut, 0) << adaptation.erreur.toStdString();
  const QJsonObject a = QJsonDocument::fromJson(adaptation.sortie).object();
  EXPECT_EQ(a[u"z_f_ohm"_s].toArray(), c[u"z_ohm"_s].toArray());
  const QJsonObject meilleure = c[u"adaptation"_s].toObject();
  bool trouvee = false;
  for (const QJsonValue& option : a[u"adaptations"_s].toArray()) {
    if (option[u"code"_s] == meilleure[u"code"_s]) {
      trouvee = true;
      EXPECT_EQ(option[u"swr_f"_s].toDouble(), meilleure[u"swr_f"_s].toDouble());
    }
  }
  EXPECT_TRUE(trouvee) << meilleure[u"code"_s].toString().toStdString();
}

// On 15 m under a 9 m mast, the best loop for 10° is apex down against the mast at the 160° edge:
// its two heights do not hang at the formulas' 14.736 m. Its `arguments` give `--nec`,
// `--adaptation` and `--ajuster` the loop the search analysed: the same cut, the same Z at F, the
// same match, each section as long; measured resonant at F as cut, nothing to cut.
TEST(LigneCommande, LesArgumentsDUnCandidatAuBordDes160DegresDonnentLaMemeBoucle) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
  }
  const TSortie conception = Orvane({u"--conception"_s,
                                     u"--json"_s,
                                     u"--frequence"_s,
                                     u"21.2"_s,
                                     u"--sol"_s,
                                     u"moyen"_s,
                                     u"--hauteur-max"_s,
                                     u"9"_s,
                                     u"--hauteur-min"_s,
                                     u"2.5"_s,
                                     u"--objectif"_s,
                                     u"dx"_s,
                                     u"--elevation"_s,
                                     u"10"_s,
                                     u"--sommet"_s,
                                     u"bas"_s,
                                     u"--alimentation"_s,
                                     u"sommet"_s,
                                     u"--descente"_s,
                                     u"RG-213"_s,
                                     u"--longueur-descente"_s,
                                     u"25"_s});
  ASSERT_EQ(conception.statut, 0) << conception.erreur.toStdString();
  const QJsonObject c = QJsonDocument::fromJson(conception.sortie)[u"candidats"_s][0].toObject();
  ASSERT_GT(c[u"angle_sommet_deg"_s].toDouble(), 159.5);
  QStringList arguments;
  for (const QJsonValue& argument : c[u"arguments"_s].toArray()) {
    arguments << argument.toString();
  }
  const double perimetre = c[u"perimetre_m"_s].toDouble();

  const TSortie nec = Orvane(QStringList{u"--nec"_s, u"--json"_s} + arguments);
  ASSERT_EQ(nec.statut, 0) << nec.erreur.toStdString();
  EXPECT_TRUE(nec.erreur.contains(u"à 160° au sommet, est analysée"_s)) << nec.erreur.toStdString();
  EXPECT_NEAR(QJsonDocument::fromJson(nec.sortie)[u"perimetre_resonance_m"_s].toDouble(), perimetre,
              0.001);

  const TSortie adaptation = Orvane(QStringList{u"--adaptation"_s, u"--json"_s} + arguments);
  ASSERT_EQ(adaptation.statut, 0) << adaptation.erreur.toStdString();
  const QJsonObject a = QJsonDocument::fromJson(adaptation.sortie).object();
  const auto z = [](const QJsonValue& v) {
    return std::complex<double>(v[0].toDouble(), v[1].toDouble());
  };
  const std::complex<double> zCandidat = z(c[u"z_ohm"_s]);
  EXPECT_LE(std::abs(z(a[u"z_f_ohm"_s]) - zCandidat), 0.005 * std::abs(zCandidat));
  const QJsonObject meilleure = c[u"adaptation"_s].toObject();
  ASSERT_EQ(a[u"adaptation_choisie"_s], meilleure[u"code"_s]);
  const QJsonArray sections = meilleure[u"sections"_s].toArray();
  for (const QJsonValue& option : a[u"adaptations"_s].toArray()) {
    if (option[u"code"_s] != meilleure[u"code"_s]) {
      continue;
    }
    const QJsonArray longueurs = option[u"longueurs_m"_s].toArray();
    ASSERT_EQ(longueurs.size(), sections.size());
    for (qsizetype i = 0; i < sections.size(); ++i) {
      EXPECT_NEAR(sections[i][u"longueur_m"_s].toDouble(), longueurs[i].toDouble(), 0.001) << i;
    }
    EXPECT_EQ(sections.last()[u"ligne"_s], option[u"ligne"_s]);
  }

  const TSortie ajuster =
      Orvane(QStringList{u"--ajuster"_s, u"--json"_s, u"--perimetre-construit"_s,
                         QString::number(perimetre, 'f', 3), u"--resonance-mesuree"_s, u"21.2"_s} +
             arguments);
  ASSERT_EQ(ajuster.statut, 0) << ajuster.erreur.toStdString();
  EXPECT_NEAR(QJsonDocument::fromJson(ajuster.sortie)[u"perimetre_conseille_m"_s].toDouble(),
              perimetre, 0.002)
      << ajuster.sortie.toStdString();
}

// The feeds on the horizontal side stand well below the corner feed at 15° on 40 m: the answer
// puts the stronger first, whatever order the feeds were given in.
TEST(LigneCommande, LesBouclesSontClasseesParGain) {
  if (!NecPresent()) {
    GTEST_SKIP() << "nec2c n'est pas installé (scripts/test.sh l'installe)";
  }
  const TSortie sortie =
      Orvane({u"--conception"_s, u"--json"_s, u"--frequence"_s, u"7.1"_s, u"--sol"_s, u"moyen"_s,
              u"--hauteur-max"_s, u"14"_s, u"--sommet"_s, u"haut"_s, u"--alimentation"_s, u"base"_s,
              u"--alimentation"_s, u"coin"_s});
  ASSERT_EQ(sortie.statut, 0) << sortie.erreur.toStdString();
  const QJsonArray candidats =
      QJsonDocument::fromJson(sortie.sortie).object()[u"candidats"_s].toArray();
  ASSERT_EQ(candidats.size(), 2);
  EXPECT_EQ(candidats[0][u"alimentation"_s].toString(), u"coin"_s);
  EXPECT_GT(candidats[0][u"gain_elevation_dbi"_s].toDouble(),
            candidats[1][u"gain_elevation_dbi"_s].toDouble() + 0.2);
}

// Where no loop can be modelled, each orientation and feed says why: here the wire, too thick for
// a 6 cm loop. nec2c is never run.
TEST(LigneCommande, SansBoucleChaqueAlimentationDitPourquoi) {
  const TSortie sortie = Orvane(SITE_SANS_BOUCLE + QStringList{u"--sommet"_s, u"bas"_s});
  ASSERT_EQ(sortie.statut, 0) << sortie.erreur.toStdString();
  const QString texte = QString::fromUtf8(sortie.sortie);
  EXPECT_TRUE(
      texte.contains(u"Sans boucle, sommet en bas, alimentation : sommet — Fil trop épais "
                     u"pour le modèle NEC-2"_s))
      << sortie.sortie.toStdString();
  EXPECT_TRUE(texte.contains(u"Aucune boucle n'a pu être analysée dans ce site."_s));
}
