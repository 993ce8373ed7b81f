// The costs a user waits for: a calculation, the report, the result display, one paint of the
// schematic, and building the whole window.

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "AccesFenetre.h"
#include "calc/Formules.h"
#include "calc/Presets.h"
#include "calc/Validation.h"
#include "report/RapportTexte.h"
#include "ui/Schema.h"

using namespace Qt::StringLiterals;
using namespace Noyau;

namespace {

const TTextesEntrees ENTREES = {u"14,175"_s, u"0.66"_s, u"2.0"_s};

void Calcul(benchmark::State& state) {
  TEtatCalcul etat;
  for (auto _ : state) {
    const TVerdict verdict = ValiderEntrees(ENTREES, u'.');
    RetenirEntrees(etat, std::get<TEntreesLues>(verdict));
    CalculerDeltaLoop(etat, 0);
    CalculerStub75Ohms(etat);
    benchmark::DoNotOptimize(etat);
  }
}
BENCHMARK(Calcul);

void Rapport(benchmark::State& state) {
  const TEtatCalcul etat = EtatCalcule(14.175, 0.66, 2, 0);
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
  const TEtatCalcul etat = EtatCalcule(14.175, 0.66, 2, 0);
  QImage image(314, 418, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter peintre(&image);
    DessinerSchema(peintre, image.width(), image.height(), etat, 0, u'.');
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
