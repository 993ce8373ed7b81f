// The solver ends with the program, whatever ends it: a real Orvane, a real child that never
// answers, a real signal. Linux only: elsewhere the kernel offers no parent-death signal.

#include <csignal>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int ATTENTE_MAX_MS = 60000;

// Gone, or a zombie nobody reaps here: either way no longer running.
bool ProcessusFini(const QString& pid) {
  QFile stat(u"/proc/"_s + pid + u"/stat"_s);
  if (!stat.open(QIODevice::ReadOnly)) {
    return true;
  }
  const QByteArray ligne = stat.readAll();
  const qsizetype fin = ligne.lastIndexOf(')');
  return fin < 0 || ligne.mid(fin + 2, 1) == "Z";
}

struct CasSignal {
  const char* nom;
  int signal;
};

const CasSignal SIGNAUX[] = {
    {"SIGTERM", SIGTERM},
    {"SIGINT", SIGINT},
    {"SIGKILL", SIGKILL},
    {"plantage", SIGSEGV},
};

class FinDuProgramme : public testing::TestWithParam<CasSignal> {};

TEST_P(FinDuProgramme, LeSolveurEtSesFichiersFinissentAvecLui) {
  QTemporaryDir dossier;
  const QDir racine(dossier.path());
  ASSERT_TRUE(racine.mkpath(u"solveur"_s) && racine.mkpath(u"pids"_s) && racine.mkpath(u"tmp"_s));
  // A solver that takes a model of thousands of segments: it says who it is, then never answers.
  QFile script(racine.filePath(u"solveur/nec2c"_s));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\necho > \"" + QFile::encodeName(racine.filePath(u"pids"_s)) +
               "/$$\"\nexec sleep 600\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

  QProcess orvane;
  QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
  environnement.insert(u"PATH"_s, racine.filePath(u"solveur"_s) + u":/usr/bin:/bin"_s);
  environnement.insert(u"TMPDIR"_s, racine.filePath(u"tmp"_s));
  environnement.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
  orvane.setProcessEnvironment(environnement);
  // As a shell starts a program in the foreground, whatever this test inherited (a background
  // job, nohup): signals at their default, none blocked.
  orvane.setChildProcessModifier([] {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    sigset_t aucun;
    sigemptyset(&aucun);
    ::sigprocmask(SIG_SETMASK, &aucun, nullptr);
  });
  orvane.start(QStringLiteral(ORVANE_PROGRAMME),
               {u"--adaptation"_s, u"--frequence"_s, u"0.1"_s, u"--diametre"_s, u"25"_s});
  const QDir pids(racine.filePath(u"pids"_s));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pids.isEmpty(QDir::Files); }, ATTENTE_MAX_MS));
  const QStringList solveurs = pids.entryList(QDir::Files);

  ASSERT_EQ(::kill(pid_t(orvane.processId()), GetParam().signal), 0);
  ASSERT_TRUE(orvane.waitForFinished(ATTENTE_MAX_MS));
  for (const QString& pid : solveurs) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessusFini(pid); }, ATTENTE_MAX_MS))
        << "nec2c " << pid.toStdString() << " tourne encore";
  }
  EXPECT_TRUE(QDir(racine.filePath(u"tmp"_s)).isEmpty()) << "un dossier de travail reste";
}

INSTANTIATE_TEST_SUITE_P(LigneCommande, FinDuProgramme, testing::ValuesIn(SIGNAUX),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
