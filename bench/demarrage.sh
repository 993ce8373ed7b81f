#!/usr/bin/env bash
# Start-up side by side: each program started, shown, painted once and quit, the three of them
# taking turns, RUNS times on each platform. Prints the median wall time and peak memory.
#   bench/demarrage.sh DOSSIER_BENCH [RUNS]
set -euo pipefail
BENCH="$1"
RUNS="${2:-15}"
PROGRAMMES=(demarrage_minimal demarrage_texte demarrage_orvane)
TEMP="$(mktemp -d)"
XVFB=""
trap '[ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null; rm -rf "$TEMP"' EXIT

mesurer() {  # platform program -> appends "milliseconds kilobytes" to a file
  local debut fin
  debut=$(date +%s%N)
  QT_QPA_PLATFORM="$1" /usr/bin/time -f "%M" -o "$TEMP/memoire" "$BENCH/$2" 2>/dev/null
  fin=$(date +%s%N)
  echo "$(( (fin - debut) / 1000 )) $(cat "$TEMP/memoire")" >>"$TEMP/$1.$2"
}

mediane() {  # column file
  cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$TEMP/affichage" 2>/dev/null &
XVFB=$!
for _ in $(seq 100); do [ -s "$TEMP/affichage" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$TEMP/affichage")"

for plateforme in offscreen xcb; do
  for programme in "${PROGRAMMES[@]}"; do  # one unmeasured start warms the caches
    QT_QPA_PLATFORM=$plateforme "$BENCH/$programme" 2>/dev/null
  done
  for _ in $(seq "$RUNS"); do
    for programme in "${PROGRAMMES[@]}"; do
      mesurer "$plateforme" "$programme"
    done
  done
done

printf '| platform | program | median wall (ms) | median peak RSS (MiB) | wall ÷ minimal | RSS ÷ minimal |\n'
printf '|---|---|---:|---:|---:|---:|\n'
for plateforme in offscreen xcb; do
  t0=$(mediane 1 "$TEMP/$plateforme.demarrage_minimal")
  m0=$(mediane 2 "$TEMP/$plateforme.demarrage_minimal")
  for programme in "${PROGRAMMES[@]}"; do
    t=$(mediane 1 "$TEMP/$plateforme.$programme")
    m=$(mediane 2 "$TEMP/$plateforme.$programme")
    awk -v p="$plateforme" -v n="$programme" -v t="$t" -v m="$m" -v t0="$t0" -v m0="$m0" \
      'BEGIN { printf "| %s | %s | %.1f | %.1f | %.2f | %.2f |\n", p, n, t / 1000, m / 1024, t / t0, m / m0 }'
  done
done
echo "($RUNS runs of each, taking turns)"
