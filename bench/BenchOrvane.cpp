// The costs a user waits for: a calculation, the report, the result display, one paint of the
// schematic, and building the whole window.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "AccesFenetre.h"
#include "calc/Formules.h"
#include "calc/Presets.h"
#include "report/RapportTexte.h"
#include "ui/Schema.h"

namespace {

class EntreesFixes : public IFenetreEntrees {
 public:
  QString TexteEntree(TEntree entree) const override {
    switch (entree) {
      case TEntree::Frequence:
        return QStringLiteral("14,175");
      case TEntree::Velocite:
        return QStringLiteral("0.66");
      case TEntree::Conducteur:
        break;
    }
    return QStringLiteral("2.0");
  }
  void AfficherErreur(const QString&, const QString&) override {}
  void DonnerFocus(TEntree) override {}
};

TEtatCalcul EtatCalcule() {
  EntreesFixes entrees;
  TEtatCalcul etat;
  ValiderEntrees(etat, entrees, u'.');
  CalculerDeltaLoop(etat, 0);
  CalculerStub75Ohms(etat);
  etat.FCalculValide = true;
  return etat;
}

void Calcul(benchmark::State& state) {
  EntreesFixes entrees;
  TEtatCalcul etat;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ValiderEntrees(etat, entrees, u'.'));
    CalculerDeltaLoop(etat, 0);
    CalculerStub75Ohms(etat);
    benchmark::DoNotOptimize(etat);
  }
}
BENCHMARK(Calcul);

void Rapport(benchmark::State& state) {
  const TEtatCalcul etat = EtatCalcule();
  const QString cable = CableNoms[0].toString();
  const QString polarisation = PolarisationNoms[0].toString();
  for (auto _ : state) {
    benchmark::DoNotOptimize(GenererRapportTexte(etat, cable, polarisation, u'.'));
  }
}
BENCHMARK(Rapport);

void AffichageResultats(benchmark::State& state) {
  TFormDeltaLoop fenetre;
  AccesFenetre a(fenetre);
  a.BtnCalculer()->click();
  for (auto _ : state) {
    a.AfficherResultats();
  }
}
BENCHMARK(AffichageResultats);

void PeintureSchema(benchmark::State& state) {
  const TEtatCalcul etat = EtatCalcule();
  QImage image(314, 418, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter peintre(&image);
    DessinerSchema(
        peintre, image.width(), image.height(), etat, [] { return 0; }, u'.');
  }
}
BENCHMARK(PeintureSchema)->Unit(benchmark::kMicrosecond);

void ConstructionFenetre(benchmark::State& state) {
  for (auto _ : state) {
    TFormDeltaLoop fenetre;
    benchmark::DoNotOptimize(&fenetre);
  }
}
BENCHMARK(ConstructionFenetre)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
