#pragma once

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/resource.h>

// While it lives, no file of this process may grow past `octets`: a write beyond fails as on a
// full disk (EFBIG), instead of killing the process.
class LimiteTailleFichier {
 public:
  explicit LimiteTailleFichier(rlim_t octets) : FSignal(signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &FAvant);
    rlimit bornee = FAvant;
    bornee.rlim_cur = octets;
    setrlimit(RLIMIT_FSIZE, &bornee);
  }
  ~LimiteTailleFichier() {
    setrlimit(RLIMIT_FSIZE, &FAvant);
    signal(SIGXFSZ, FSignal);
  }
  LimiteTailleFichier(const LimiteTailleFichier&) = delete;
  LimiteTailleFichier& operator=(const LimiteTailleFichier&) = delete;

 private:
  rlimit FAvant{};
  sighandler_t FSignal;
};
#endif
