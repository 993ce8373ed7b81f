#!/usr/bin/env bash
# Builds the benchmarks in their own Release folder and prints every figure of docs/PERFORMANCE.md.
#   bench/mesurer.sh [RUNS]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/dependances.sh"
installer_paquets "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_EXECUTION[@]}" libbenchmark-dev time xvfb

BENCH_BUILD="$DOSSIER_SOURCES/build-bench"
cmake -S "$DOSSIER_SOURCES" -B "$BENCH_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DORVANE_TESTS=OFF -DORVANE_BENCH=ON >/dev/null
cmake --build "$BENCH_BUILD" --parallel "$(nproc)" >/dev/null

QT_QPA_PLATFORM=offscreen "$BENCH_BUILD/bench/bench_orvane" --benchmark_repetitions=10 \
  --benchmark_report_aggregates_only=true --benchmark_filter='.*' 2>/dev/null | grep -E "Benchmark|---|_median"
echo
"$DOSSIER_SOURCES/bench/demarrage.sh" "$BENCH_BUILD/bench" "${1:-15}"
echo
"$DOSSIER_SOURCES/bench/analyse.sh" "$BENCH_BUILD/src/Orvane" "${1:-15}"
echo
"$DOSSIER_SOURCES/bench/releve.sh" "$BENCH_BUILD/src/Orvane" "${1:-15}"
echo
"$DOSSIER_SOURCES/bench/bandes.sh" "$BENCH_BUILD/src/Orvane" "${1:-15}"
echo
"$BENCH_BUILD/bench/boucle_evenements" "${1:-15}"
echo
"$DOSSIER_SOURCES/bench/conception.sh" "$BENCH_BUILD/src/Orvane" "${1:-15}"
echo
"$BENCH_BUILD/bench/boucle_conception" 5
