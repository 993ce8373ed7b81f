#pragma once

#include <map>
#include <memory>
#include <variant>

#include <QObject>
#include <QString>

#include "nec/LectureNec.h"

class QProcess;
class QTimer;

namespace Nec {

// Why a run gave nothing.
struct TErreurNec {
  enum TType { Absent, Echec, DelaiDepasse, HorsLimites, NonFiable };
  TType type;
  QString message;  // French, one sentence
  QString resume;   // the same in a few words, for a one-line panel
};

using TResultatRun = std::variant<TSortieNec, TErreurNec>;

// Runs NEC decks, several at once, and answers each by its number. Whoever asks decides how many
// run at once; a cancelled run never answers. The numbers are the launcher's, so that several
// schedulers may share it.
class TLanceurNec : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  int NouveauNumero() { return FProchainNumero++; }
  virtual void Lancer(int numero, const QString& deck) = 0;
  virtual void Annuler(int numero) = 0;

 signals:
  void Termine(int numero, const Nec::TResultatRun& resultat);

 private:
  int FProchainNumero = 0;
};

// The real solver: nec2c as a child process, deck and output through its pipes.
class TLanceurNec2c : public TLanceurNec {
  Q_OBJECT

 public:
  explicit TLanceurNec2c(int delaiMs = 60000, QObject* parent = nullptr);
  ~TLanceurNec2c() override;

  void Lancer(int numero, const QString& deck) override;
  void Annuler(int numero) override;

 private:
  struct TRun;
  void Finir(int numero, const TResultatRun& resultat);
  static TResultatRun Lire(TRun& run, int codeSortie, bool arrete);
  void Arreter(TRun& run);

  int FDelaiMs;
  std::map<int, std::unique_ptr<TRun>> FRuns;
};

// nec2c is missing: where to get it.
TErreurNec ErreurNecAbsent();
QString MessageNecAbsent();

}  // namespace Nec

Q_DECLARE_METATYPE(Nec::TErreurNec)
Q_DECLARE_METATYPE(Nec::TResultatRun)
