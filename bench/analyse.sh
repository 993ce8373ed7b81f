#!/usr/bin/env bash
# The whole analysis against one nec2c run of the deck it prints, the two taking turns, RUNS times,
# in free space and over average ground. Prints the medians and their ratio.
#   bench/analyse.sh ORVANE [RUNS]
set -euo pipefail
ORVANE="$1"
RUNS="${2:-15}"
TEMP="$(mktemp -d)"
trap 'rm -rf "$TEMP"' EXIT

mediane() {  # file of microseconds
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

chrono() {  # file command... -> appends the wall time in microseconds
  local fichier="$1" debut fin
  shift
  debut=$(date +%s%N)
  "$@" >/dev/null
  fin=$(date +%s%N)
  echo $(( (fin - debut) / 1000 )) >>"$fichier"
}

printf '| ground | `Orvane --nec --json` (ms) | `nec2c` on its deck (ms) | ratio | `Orvane --deck` (ms) |\n'
printf '|---|---:|---:|---:|---:|\n'
for sol in libre moyen; do
  "$ORVANE" --deck --sol "$sol" >"$TEMP/deck.nec"
  for _ in 1 2; do  # unmeasured: warms the caches
    "$ORVANE" --nec --json --sol "$sol" >/dev/null
    nec2c -i "$TEMP/deck.nec" -o "$TEMP/sortie.out"
  done
  for _ in $(seq "$RUNS"); do
    chrono "$TEMP/orvane.$sol" "$ORVANE" --nec --json --sol "$sol"
    chrono "$TEMP/nec2c.$sol" nec2c -i "$TEMP/deck.nec" -o "$TEMP/sortie.out"
    chrono "$TEMP/deck.$sol" "$ORVANE" --deck --sol "$sol"
  done
  awk -v s="$sol" -v o="$(mediane "$TEMP/orvane.$sol")" -v n="$(mediane "$TEMP/nec2c.$sol")" \
    -v d="$(mediane "$TEMP/deck.$sol")" \
    'BEGIN { printf "| %s | %.1f | %.1f | %.2f | %.1f |\n", s, o / 1000, n / 1000, o / n, d / 1000 }'
done
echo "(14.175 MHz, horizontal, base at 10 m over ground; $RUNS runs of each, taking turns)"
