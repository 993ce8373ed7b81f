#include "nec/ExecuteurNec.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace Nec {

QString MessageNecAbsent() {
  return u"Le solveur nec2c est introuvable : installez le paquet nec2c "
         u"(sudo apt install nec2c)."_s;
}

TErreurNec ErreurNecAbsent() {
  return {TErreurNec::Absent, MessageNecAbsent(), u"nec2c absent : installez le paquet nec2c"_s};
}

struct TLanceurNec2c::TRun {
  QTemporaryDir dossier;
  QProcess processus;
  QTimer delai;
};

TLanceurNec2c::TLanceurNec2c(int delaiMs, QObject* parent)
    : TLanceurNec(parent), FDelaiMs(delaiMs) {}

TLanceurNec2c::~TLanceurNec2c() {
  for (auto& [numero, run] : FRuns) {
    Arreter(*run);
  }
}

void TLanceurNec2c::Lancer(int numero, const QString& deck) {
  const QString programme = QStandardPaths::findExecutable(u"nec2c"_s);
  if (programme.isEmpty()) {
    // Answered from the event loop, as every other answer.
    QTimer::singleShot(0, this, [this, numero] { emit Termine(numero, ErreurNecAbsent()); });
    return;
  }
  auto run = std::make_unique<TRun>();
  const QString entree = run->dossier.filePath(u"boucle.nec"_s);
  QFile fichier(entree);
  if (!run->dossier.isValid() || !fichier.open(QIODevice::WriteOnly) ||
      fichier.write(deck.toLatin1()) != deck.size() || !fichier.flush()) {
    const QString raison = fichier.errorString();
    QTimer::singleShot(0, this, [this, numero, raison] {
      emit Termine(numero, TErreurNec{TErreurNec::Echec,
                                      u"Impossible d'écrire le fichier de nec2c : %1"_s.arg(raison),
                                      u"nec2c n'a pas pu être lancé"_s});
    });
    return;
  }
  fichier.close();

  TRun& r = *run;
  r.processus.setProcessChannelMode(QProcess::MergedChannels);
  r.processus.setWorkingDirectory(r.dossier.path());
  connect(&r.processus, &QProcess::finished, this,
          [this, numero](int code, QProcess::ExitStatus statut) {
            const auto it = FRuns.find(numero);
            if (it != FRuns.end()) {
              Finir(numero, Lire(*it->second, code, statut == QProcess::CrashExit));
            }
          });
  connect(&r.processus, &QProcess::errorOccurred, this, [this, numero](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) {
      Finir(numero, ErreurNecAbsent());
    }
  });
  r.delai.setSingleShot(true);
  connect(&r.delai, &QTimer::timeout, this, [this, numero] {
    Finir(numero, TErreurNec{TErreurNec::DelaiDepasse,
                             u"nec2c n'a pas répondu en %1 s : le calcul est abandonné."_s.arg(
                                 FDelaiMs / 1000.0),
                             u"nec2c n'a pas répondu à temps"_s});
  });
  FRuns[numero] = std::move(run);
  r.delai.start(FDelaiMs);
  r.processus.start(programme, {u"-i"_s, entree, u"-o"_s, r.dossier.filePath(u"sortie.out"_s)});
}

namespace {

TErreurNec Echec(const QString& message) {
  return {TErreurNec::Echec, message, u"nec2c a échoué"_s};
}

}  // namespace

// `code` is the signal's number where the process was stopped by one.
TResultatRun TLanceurNec2c::Lire(TRun& run, int code, bool arrete) {
  if (arrete) {
    return Echec(u"nec2c s'est arrêté (signal %1)"_s.arg(code));
  }
  QFile fichier(run.dossier.filePath(u"sortie.out"_s));
  if (!fichier.open(QIODevice::ReadOnly)) {
    const QString dit = TexteImprimable(run.processus.readAll());
    return Echec(u"nec2c n'a rien écrit (code %1)"_s.arg(code) +
                 (dit.isEmpty() ? QString() : u" : "_s + dit));
  }
  if (fichier.size() > TAILLE_SORTIE_MAX) {
    return Echec(u"la sortie de nec2c est trop volumineuse"_s);
  }
  auto lu = LireSortieNec(fichier.readAll());
  if (auto* raison = std::get_if<QString>(&lu)) {
    return Echec(u"nec2c a échoué (code %1) : %2"_s.arg(code).arg(*raison));
  }
  if (code != 0) {
    return Echec(u"nec2c a échoué (code %1)"_s.arg(code));
  }
  return std::get<TSortieNec>(std::move(lu));
}

void TLanceurNec2c::Finir(int numero, const TResultatRun& resultat) {
  auto noeud = FRuns.extract(numero);
  if (noeud.empty()) {
    return;
  }
  // The process may still run after a time-out; it goes with its folder, killed and waited for.
  Arreter(*noeud.mapped());
  emit Termine(numero, resultat);
}

void TLanceurNec2c::Arreter(TRun& run) {
  run.processus.disconnect(this);
  run.delai.stop();
  if (run.processus.state() != QProcess::NotRunning) {
    run.processus.kill();
    run.processus.waitForFinished(1000);
  }
}

void TLanceurNec2c::Annuler(int numero) {
  if (auto noeud = FRuns.extract(numero); !noeud.empty()) {
    Arreter(*noeud.mapped());
  }
}

}  // namespace Nec
