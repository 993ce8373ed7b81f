#!/usr/bin/env bash
# The site search against the analysis of one loop: `Orvane --conception --json` for the sites of
# docs/NEC.md, against the floor `Orvane --nec --json` of one 40 m loop over average ground; RUNS
# times each, taking turns. Prints the medians of wall time and peak memory, their ratios to the
# floor (the target: a whole 40 m search costs at most 40 floors), the same for the processor time
# it and its nec2c children used (which another load on the machine does not stretch), and the
# loops each analysed.
#   bench/conception.sh ORVANE [RUNS]
set -euo pipefail
ORVANE="$1"
RUNS="${2:-9}"
TEMP="$(mktemp -d)"
trap 'rm -rf "$TEMP"' EXIT

mediane() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

CAS=(plancher m40_dx m40_mat12 m40_proche m40_largeur m80_dx m20_dx)
declare -A ARGUMENTS=(
  [plancher]="--nec --json --frequence 7.1 --sol moyen --hauteur 2.5 --hauteur-haute 14"
  [m40_dx]="--conception --json --frequence 7.1 --sol moyen --hauteur-max 14 --largeur-max 22"
  [m40_mat12]="--conception --json --frequence 7.1 --sol moyen --hauteur-max 12 --largeur-max 22"
  [m40_proche]="--conception --json --frequence 7.1 --sol moyen --hauteur-max 14 --largeur-max 22 --objectif proche"
  [m40_largeur]="--conception --json --frequence 7.1 --sol moyen --hauteur-max 14 --largeur-max 20"
  [m80_dx]="--conception --json --frequence 3.65 --sol moyen --hauteur-max 18"
  [m20_dx]="--conception --json --frequence 14.175 --sol moyen --hauteur-max 10"
)
for _ in $(seq "$RUNS"); do
  for cas in "${CAS[@]}"; do
    # shellcheck disable=SC2086
    /usr/bin/time -f '%e %M %U %S' -a -o "$TEMP/$cas.mesure" "$ORVANE" ${ARGUMENTS[$cas]} >"$TEMP/$cas.json" 2>/dev/null
  done
done
for cas in "${CAS[@]}"; do
  cut -d' ' -f1 "$TEMP/$cas.mesure" >"$TEMP/$cas.s"
  cut -d' ' -f2 "$TEMP/$cas.mesure" >"$TEMP/$cas.kio"
  awk '{ print $3 + $4 }' "$TEMP/$cas.mesure" >"$TEMP/$cas.cpu"
done
printf '| run | loops analysed | median wall (s) | wall ÷ floor | median CPU (s) | CPU ÷ floor | median peak RSS (MiB) | RSS ÷ floor |\n'
printf '|---|---:|---:|---:|---:|---:|---:|---:|\n'
for cas in "${CAS[@]}"; do
  analyses="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1])).get("site", {}).get("analyses", 1))' "$TEMP/$cas.json")"
  awk -v c="${ARGUMENTS[$cas]}" -v n="$analyses" -v s="$(mediane "$TEMP/$cas.s")" -v r="$(mediane "$TEMP/$cas.kio")" \
    -v u="$(mediane "$TEMP/$cas.cpu")" -v ps="$(mediane "$TEMP/plancher.s")" \
    -v pr="$(mediane "$TEMP/plancher.kio")" -v pu="$(mediane "$TEMP/plancher.cpu")" \
    'BEGIN { printf "| `%s` | %d | %.2f | %.1f | %.2f | %.1f | %.1f | %.2f |\n", c, n, s, s / ps, u, u / pu, r / 1024, r / pr }'
done
echo "(peak RSS is Orvane's own: nec2c runs as its child and /usr/bin/time counts the largest of the two)"
