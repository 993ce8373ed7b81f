// The remembered setup, in the run's own configuration folder (see MainQt.cpp).

#include <QFile>

#include <gtest/gtest.h>

#include "ImpressionQt.h"
#include "implantation/ImplantationNec.h"
#include "ligne/Catalogue.h"
#include "verification/Reglages.h"

using namespace Qt::StringLiterals;

namespace {

class Reglages : public testing::Test {
 protected:
  void SetUp() override { OuvrirReglages()->clear(); }
  void TearDown() override { OuvrirReglages()->clear(); }

  // Writes the INI file by hand, as a user's editor or a broken disk would leave it.
  static void Ecrire(const QByteArray& contenu) {
    const QString chemin = OuvrirReglages()->fileName();
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    fichier.write(contenu);
  }
};

TEST_F(Reglages, UnReglageRelitCeQuiAEteEcrit) {
  const TReglageAnalyse reglage{
      Nec::TSol::Mer, 2.5, {Nec::TConducteur::Aluminium, Nec::TIsolant::Pe, 3.2, 2.4}};
  EcrireReglage(reglage);
  EXPECT_EQ(LireReglage(), reglage);

  const TReglageAnalyse parDefaut{
      Nec::TSol::Moyen,
      7,
      {Nec::TConducteur::Cuivre, Nec::TIsolant::Pvc, std::nullopt, std::nullopt}};
  EcrireReglage(parDefaut);
  EXPECT_EQ(LireReglage(), parDefaut);
}

struct CasFichier {
  const char* nom;
  QByteArray contenu;
};

// Whatever is wrong with one value, the others are read and it falls back to its default.
const CasFichier FICHIERS[] = {
    {"valeurs_illisibles",
     "[analyse]\nsol=lune\nhauteur_m=abc\n[fil]\nconducteur=or\nisolant=soie\n"
     "diametre_isolant_mm=nan\npermittivite=inf\n"},
    {"hors_limites",
     "[analyse]\nsol=moyen\nhauteur_m=-5\n[fil]\nconducteur=cuivre\nisolant=pvc\n"
     "diametre_isolant_mm=1e300\npermittivite=99\n"},
    {"octets_quelconques", QByteArray("\x00\xff\xfe[[[\n=\n\x01\x02\x03", 13)},
    {"vide", ""},
};

class FichierAbime : public Reglages, public testing::WithParamInterface<CasFichier> {};

TEST_P(FichierAbime, ChaqueValeurFautiveRevientASaValeurParDefaut) {
  Ecrire(GetParam().contenu);
  const TReglageAnalyse lu = LireReglage();
  const TReglageAnalyse defaut;
  EXPECT_EQ(lu.hauteurM, defaut.hauteurM);
  EXPECT_EQ(lu.fil.conducteur, defaut.fil.conducteur);
  EXPECT_EQ(lu.fil.diametreIsolantMm, std::nullopt);
  EXPECT_EQ(lu.fil.permittivite, std::nullopt);
  if (GetParam().contenu.contains("sol=moyen")) {
    EXPECT_EQ(lu.sol, Nec::TSol::Moyen);  // the good values are kept
    EXPECT_EQ(lu.fil.isolant, Nec::TIsolant::Pvc);
  } else {
    EXPECT_EQ(lu.sol, defaut.sol);
    EXPECT_EQ(lu.fil.isolant, defaut.fil.isolant);
  }
}

INSTANTIATE_TEST_SUITE_P(Reglages, FichierAbime, testing::ValuesIn(FICHIERS),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Reglages, LeSiteEtLObjectifSeRelisent) {
  TDemandeConception demande;
  demande.site = {14, 3, 22};
  demande.objectif = {Conception::TBut::Proche, 30};
  demande.sommets = {Forme::TSommet::Bas};
  demande.alimentations = {Forme::TAlimentation::CoinHorizontal, Forme::TAlimentation::QuartOnde};
  EcrireConception(demande);
  EXPECT_EQ(LireConception(), demande);
  demande.site.largeurMaxM.reset();  // written empty
  EcrireConception(demande);
  EXPECT_EQ(LireConception(), demande);
}

// A hostile value of the site or the goal reads as its default; the sound ones beside it are kept.
TEST_F(Reglages, UnSiteHostileRevientAuxValeursParDefaut) {
  Ecrire(
      "[conception]\nhauteur_max_m=1e308\nhauteur_min_m=-2.5\nlargeur_max_m=nan\n"
      "sommets=lune\nalimentations=partout\nobjectif=proche\nelevation_deg=90\n");
  TDemandeConception attendue;
  attendue.objectif.but = Conception::TBut::Proche;
  EXPECT_EQ(LireConception(), attendue);
}

// A beam's second loop comes back as it was written, whatever was there before: a closed
// reflector after a switched twin keeps no stub, one loop after a beam keeps no second loop.
TEST_F(Reglages, LaDeuxiemeBoucleSeRelitTelleQuEcrite) {
  const Ligne::TLigne rg213 = *Ligne::TrouverLigne(u"RG-213"_s);
  const Ligne::TLigne rg58 = *Ligne::TrouverLigne(u"RG-58"_s);
  const struct {
    const char* nom;
    std::optional<Nec::TReflecteur> reflecteur;
  } suite[] = {
      {"commutable_court",
       Nec::TReflecteur{3.1, 0, Ligne::TStub{rg213, Ligne::TExtremite::Court, 4.05}, {}}},
      {"commutable_ouvert",
       Nec::TReflecteur{2.6, 0, Ligne::TStub{rg58, Ligne::TExtremite::Ouvert, 7.2}, {}}},
      {"reflecteur_ferme", Nec::TReflecteur{6.3, 22.7, std::nullopt, std::nullopt}},
      {"une_boucle", std::nullopt},
  };
  for (const auto& cas : suite) {
    TReglageAnalyse reglage;
    reglage.reflecteur = cas.reflecteur;
    EcrireReglage(reglage);
    EXPECT_EQ(LireReglage().reflecteur, cas.reflecteur) << cas.nom;
  }
}

// The beams asked of the search, closed or switched, and none.
TEST_F(Reglages, LesFaisceauxDemandesSeRelisent) {
  const struct {
    const char* nom;
    std::optional<Implantation::TDemandeFaisceaux> faisceaux;
  } suite[] = {
      {"commutables",
       Implantation::TDemandeFaisceaux{8, Implantation::AVANT_ARRIERE_MIN_PAR_DEFAUT_DB,
                                       *Ligne::TrouverLigne(Implantation::LIGNE_STUB_PAR_DEFAUT)}},
      {"fermes", Implantation::TDemandeFaisceaux{5.5, Implantation::AVANT_ARRIERE_MIN_PAR_DEFAUT_DB,
                                                 std::nullopt}},
      {"aucun", std::nullopt},
  };
  for (const auto& cas : suite) {
    TDemandeConception demande;
    demande.faisceaux = cas.faisceaux;
    EcrireConception(demande);
    EXPECT_EQ(LireConception().faisceaux, cas.faisceaux) << cas.nom;
  }
}

// A hostile value of a beam's key reads as one loop, or as no beam asked of the search; a stub's
// end that is neither reads shorted.
const CasFichier FICHIERS_FAISCEAU[] = {
    {"espacement_nan", "[elements]\nespacement_m=nan\nperimetre_reflecteur_m=22.7\n"},
    {"espacement_negatif", "[elements]\nespacement_m=-3\nperimetre_reflecteur_m=22.7\n"},
    {"espacement_enorme", "[elements]\nespacement_m=1e300\nperimetre_reflecteur_m=22.7\n"},
    {"espacement_texte", "[elements]\nespacement_m=trois\nperimetre_reflecteur_m=22.7\n"},
    {"perimetre_infini", "[elements]\nespacement_m=3\nperimetre_reflecteur_m=inf\n"},
    {"ligne_inconnue", "[elements]\nespacement_m=3\nstub=RG-999\nstub_longueur_m=4\n"},
    {"stub_sans_longueur", "[elements]\nespacement_m=3\nstub=RG-213\nstub_longueur_m=-1\n"},
    {"profondeur_nan", "[conception]\nprofondeur_max_m=nan\ncommutable=true\n"},
    {"profondeur_negative", "[conception]\nprofondeur_max_m=-6\ncommutable=true\n"},
    {"profondeur_texte", "[conception]\nprofondeur_max_m=six\ncommutable=true\n"},
};

class FaisceauAbime : public Reglages, public testing::WithParamInterface<CasFichier> {};

TEST_P(FaisceauAbime, UneValeurFautiveNeDonnePasDeFaisceau) {
  Ecrire(GetParam().contenu);
  EXPECT_EQ(LireReglage().reflecteur, std::nullopt);
  EXPECT_EQ(LireConception().faisceaux, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Reglages, FaisceauAbime, testing::ValuesIn(FICHIERS_FAISCEAU),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
