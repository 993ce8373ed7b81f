#include <functional>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "FixtureFenetre.h"

#include "LimiteTailleFichier.h"

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif
#include "Version.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

QByteArray RapportDeReference() {
  QFile fichier(QStringLiteral(ORVANE_FIXTURES "/rapport_14175_horizontal.txt"));
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll().replace("{TOOLKIT}", NOM_TOOLKIT)
                                           : QByteArray();
}

QByteArray Lire(const QString& chemin) {
  QFile fichier(chemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

class Commandes : public FixtureFenetre {
 protected:
  void SetUp() override {
    FixtureFenetre::SetUp();
    QGuiApplication::clipboard()->setText(u"avant"_s);
  }

  QTemporaryDir dossier;
};

struct CasRefus {
  const char* nom;
  QPushButton* (AccesFenetre::*bouton)() const;
  bool apresEffacer;
};

const CasRefus REFUS[] = {
    {"copier_avant_tout_calcul", &AccesFenetre::BtnCopier, false},
    {"exporter_avant_tout_calcul", &AccesFenetre::BtnExporter, false},
    {"copier_apres_effacer", &AccesFenetre::BtnCopier, true},
    {"exporter_apres_effacer", &AccesFenetre::BtnExporter, true},
};

class RefusSansCalcul : public Commandes, public testing::WithParamInterface<CasRefus> {};

TEST_P(RefusSansCalcul, AvertitEtNeFaitRien) {
  const CasRefus& c = GetParam();
  if (c.apresEffacer) {
    Calculer();
    a.BtnEffacer()->click();
  }
  const QString statut = a.Statut(2);
  dialogues.reponseSauvegarde = dossier.filePath(u"rapport.txt"_s);

  (a.*c.bouton)()->click();

  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Avertissement);
  EXPECT_EQ(dialogues.messages[0].titre, u"Information"_s);
  EXPECT_EQ(dialogues.messages[0].texte, u"Effectuez d'abord un calcul !"_s);
  EXPECT_TRUE(dialogues.demandes.empty());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), u"avant"_s);
  EXPECT_EQ(a.Statut(2), statut);
  EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Commandes, RefusSansCalcul, testing::ValuesIn(REFUS),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Commandes, CopierMetLeRapportDansLePressePapiers) {
  Calculer();
  a.BtnCopier()->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), RapportDeReference());
  EXPECT_EQ(a.Statut(2), u" ✓ Copié dans le presse-papiers"_s);
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Information);
  EXPECT_EQ(dialogues.messages[0].titre, u"Copié !"_s);
  EXPECT_EQ(dialogues.messages[0].texte,
            u"Les résultats ont été copiés dans le presse-papiers.\r\n"
            u"Collez avec Ctrl+V dans un éditeur de texte."_s);
}

TEST_F(Commandes, ExporterEcritLesOctetsDuRapport) {
  Calculer();
  const QString chemin = dossier.filePath(u"mon rapport.txt"_s);
  dialogues.reponseSauvegarde = chemin;
  a.BtnExporter()->click();

  ASSERT_EQ(dialogues.demandes.size(), 1u);
  const TDemandeSauvegarde& demande = dialogues.demandes[0];
  EXPECT_EQ(demande.titre, u"Exporter les résultats"_s);
  EXPECT_EQ(demande.filtres,
            (QStringList{u"Fichier texte (*.txt)"_s, u"Tous les fichiers (*.*)"_s}));
  EXPECT_EQ(demande.suffixeParDefaut, u"txt"_s);
  EXPECT_EQ(demande.nomPropose, u"DeltaLoop_14.175MHz.txt"_s);

  EXPECT_EQ(Lire(chemin), RapportDeReference());
  EXPECT_EQ(a.Statut(2), u" ✓ Exporté: mon rapport.txt"_s);
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Information);
  EXPECT_EQ(dialogues.messages[0].titre, u"Export réussi"_s);
  EXPECT_EQ(dialogues.messages[0].texte,
            u"Fichier sauvegardé :\r\n"_s + QDir::toNativeSeparators(chemin));
}

TEST_F(Commandes, ExporterRemplaceUnFichierExistant) {
  Calculer();
  const QString chemin = dossier.filePath(u"rapport.txt"_s);
  QFile ancien(chemin);
  ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
  ancien.write(QByteArray(20000, 'x'));
  ancien.close();
  dialogues.reponseSauvegarde = chemin;
  a.BtnExporter()->click();
  EXPECT_EQ(Lire(chemin), RapportDeReference());
}

TEST_F(Commandes, AnnulerLaSauvegardeNeFaitRien) {
  Calculer();
  a.BtnExporter()->click();
  EXPECT_EQ(dialogues.demandes.size(), 1u);
  EXPECT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(a.Statut(2), u" ✓ Calcul OK"_s);
  EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

struct CasEchec {
  const char* nom;
  std::function<QString(const QTemporaryDir&)> chemin;
};

const CasEchec ECHECS[] = {
    {"dossier_inexistant", [](const QTemporaryDir& d) { return d.filePath(u"absent/r.txt"_s); }},
    {"cible_qui_est_un_dossier", [](const QTemporaryDir& d) { return d.path(); }},
#ifdef Q_OS_LINUX
    {"dossier_que_le_noyau_refuse", [](const QTemporaryDir&) { return u"/proc/orvane.txt"_s; }},
    {"peripherique_plein", [](const QTemporaryDir&) { return u"/dev/full"_s; }},
#endif
};

class EchecExport : public Commandes, public testing::WithParamInterface<CasEchec> {};

TEST_P(EchecExport, UneErreurEtAucunSucces) {
  Calculer();
  const QString chemin = GetParam().chemin(dossier);
  dialogues.reponseSauvegarde = chemin;
  a.BtnExporter()->click();

  ASSERT_EQ(dialogues.messages.size(), 1u);
  const auto& message = dialogues.messages[0];
  EXPECT_EQ(message.icone, TIconeMessage::Erreur);
  EXPECT_EQ(message.titre, u"Erreur"_s);
  const QStringList lignes = message.texte.split(u"\r\n"_s);
  ASSERT_EQ(lignes.size(), 3);
  EXPECT_EQ(lignes[1], QDir::toNativeSeparators(chemin));
  EXPECT_FALSE(lignes[2].isEmpty());
  EXPECT_EQ(a.Statut(2), u" ✓ Calcul OK"_s);
}

INSTANTIATE_TEST_SUITE_P(Commandes, EchecExport, testing::ValuesIn(ECHECS),
                         [](const auto& info) { return std::string(info.param.nom); });

#ifdef Q_OS_LINUX
// A target that cannot be written: a read-only file for a user, a kernel file for root, who may
// write any file of the disk. It keeps its bytes and no success is shown.
TEST_F(Commandes, UneCibleEnLectureSeuleGardeSesOctets) {
  Calculer();
  QString chemin = u"/proc/version"_s;
  if (geteuid() != 0) {
    chemin = dossier.filePath(u"lecture_seule.txt"_s);
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("ancien contenu");
    fichier.close();
    fichier.setPermissions(QFileDevice::ReadOwner);
  }
  const QByteArray avant = Lire(chemin);
  dialogues.reponseSauvegarde = chemin;
  a.BtnExporter()->click();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].icone, TIconeMessage::Erreur);
  EXPECT_EQ(Lire(chemin), avant);
  EXPECT_EQ(a.Statut(2), u" ✓ Calcul OK"_s);
}

// The disk fills while the report is written (here: no file may grow past 1 KiB): the existing
// file keeps its old bytes, and the reason reaches the user.
TEST_F(Commandes, UnDisquePleinGardeLAncienFichier) {
  Calculer();
  const QString chemin = dossier.filePath(u"rapport.txt"_s);
  QFile ancien(chemin);
  ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
  ancien.write("ancien contenu");
  ancien.close();
  dialogues.reponseSauvegarde = chemin;

  {
    const LimiteTailleFichier limite(1024);
    a.BtnExporter()->click();
  }

  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].titre, u"Erreur"_s);
  EXPECT_TRUE(dialogues.messages[0].texte.endsWith(u"File too large"_s));
  EXPECT_EQ(Lire(chemin), QByteArray("ancien contenu"));
  EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{u"rapport.txt"_s});
}
#endif

// Closing the last window ends the program's event loop; the end-to-end test sees it exit.
TEST_F(Commandes, QuitterFermeLaFenetre) {
  Calculer();
  a.BtnQuitter()->click();
  EXPECT_FALSE(fenetre.isVisible());
  EXPECT_TRUE(dialogues.messages.empty());
}

// Runs `action` on the next modal widget of type T; fails if none shows.
template <class T>
void QuandModal(std::function<void(T*)> action) {
  auto* attente = new QTimer;
  auto debut = std::make_shared<QElapsedTimer>();
  debut->start();
  QObject::connect(attente, &QTimer::timeout, [=] {
    if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
      attente->stop();
      attente->deleteLater();
      action(modal);
    } else if (debut->elapsed() > ATTENTE_MAX_MS) {
      attente->stop();
      attente->deleteLater();
      ADD_FAILURE() << "aucun " << T::staticMetaObject.className();
      if (QWidget* autre = QApplication::activeModalWidget()) {
        autre->close();
      }
    }
  });
  attente->start(20);
}

// Closes whatever modal widget is still open long after any wait should have answered it: a
// dialog nobody answers fails the test instead of hanging it.
class GardeModaux {
 public:
  GardeModaux() {
    FMinuterie.setInterval(2 * ATTENTE_MAX_MS);
    QObject::connect(&FMinuterie, &QTimer::timeout, [] {
      for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        ADD_FAILURE() << "boîte restée ouverte : " << modal->windowTitle().toStdString();
        modal->close();
      }
    });
    FMinuterie.start();
  }

 private:
  QTimer FMinuterie;
};

// The real dialogs of the program: Qt's own save dialog, then the confirmation box. The file
// typed already exists: it is replaced without a question.
TEST(ExportReel, LeDialogueProposeLeNomEtAjouteLExtension) {
  QTemporaryDir dossier;
  QFile existant(dossier.filePath(u"rapport.txt"_s));
  ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
  existant.write("ancien contenu");
  existant.close();
  TFormDeltaLoop fenetre;
  AccesFenetre a(fenetre);
  fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre, ATTENTE_MAX_MS));
  a.BtnCalculer()->click();
  const GardeModaux garde;

  QString nomPropose;
  QString titreBoite;
  QString texteBoite;
  QuandModal<QFileDialog>([&](QFileDialog* dialogue) {
    auto* nom = dialogue->findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_NE(nom, nullptr);
    nomPropose = nom->text();
    EXPECT_EQ(dialogue->windowTitle(), u"Exporter les résultats"_s);
    EXPECT_EQ(dialogue->selectedNameFilter(), u"Fichier texte (*.txt)"_s);
    dialogue->setDirectory(dossier.path());
    nom->selectAll();
    QTest::keyClicks(nom, u"rapport"_s);
    QuandModal<QMessageBox>([&](QMessageBox* boite) {
      titreBoite = boite->windowTitle();
      texteBoite = boite->text();
      if (QAbstractButton* ok = boite->button(QMessageBox::Ok)) {
        ok->click();
      } else {
        ADD_FAILURE() << "question inattendue : " << texteBoite.toStdString();
        boite->reject();
      }
    });
    QTest::keyClick(nom, Qt::Key_Return);
  });
  a.BtnExporter()->click();

  EXPECT_EQ(nomPropose, u"DeltaLoop_14.175MHz.txt"_s);
  const QString chemin = dossier.filePath(u"rapport.txt"_s);
  EXPECT_EQ(Lire(chemin), RapportDeReference());
  EXPECT_EQ(titreBoite, u"Export réussi"_s);
  EXPECT_EQ(texteBoite, u"Fichier sauvegardé :\n"_s + QDir::toNativeSeparators(chemin));
  EXPECT_EQ(a.Statut(2), u" ✓ Exporté: rapport.txt"_s);
}

}  // namespace
