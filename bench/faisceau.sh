#!/usr/bin/env bash
# The site search with beams against the analysis of one beam: `Orvane --conception --json
# --elements 2` for a 20 m site, closed and switched, against the floor `Orvane --nec --json` of
# the best beam that search finds (its own arguments); RUNS times each, taking turns. Prints the
# medians of wall and processor time (Orvane and its nec2c children) and their ratios to the floor:
# the target, a whole search costs at most 40 floors.
#   bench/faisceau.sh ORVANE [RUNS]
set -euo pipefail
ORVANE="$1"
RUNS="${2:-5}"
TEMP="$(mktemp -d)"
trap 'rm -rf "$TEMP"' EXIT

mediane() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

SITE="--conception --json --frequence 14.175 --sol moyen --hauteur-max 14 --largeur-max 14 --elements 2 --profondeur-max 4"
# The floor: the first beam of the closed search, as `--nec --json` analyses it.
# shellcheck disable=SC2086
"$ORVANE" $SITE >"$TEMP/recherche.json" 2>/dev/null
mapfile -t PLANCHER < <(python3 -c '
import json, sys
for c in json.load(open(sys.argv[1]))["candidats"]:
    if c.get("elements") == 2:
        print("\n".join(["--nec", "--json"] + c["arguments"]))
        break' "$TEMP/recherche.json")

CAS=(plancher ferme commutable)
declare -A ARGUMENTS=([ferme]="$SITE" [commutable]="$SITE --commutable")
for _ in $(seq "$RUNS"); do
  for cas in "${CAS[@]}"; do
    if [ "$cas" = plancher ]; then
      /usr/bin/time -f '%e %U %S' -a -o "$TEMP/$cas.mesure" "$ORVANE" "${PLANCHER[@]}" >/dev/null 2>&1
    else
      # shellcheck disable=SC2086
      /usr/bin/time -f '%e %U %S' -a -o "$TEMP/$cas.mesure" "$ORVANE" ${ARGUMENTS[$cas]} >"$TEMP/$cas.json" 2>/dev/null
    fi
  done
done
for cas in "${CAS[@]}"; do
  cut -d' ' -f1 "$TEMP/$cas.mesure" >"$TEMP/$cas.s"
  awk '{ print $2 + $3 }' "$TEMP/$cas.mesure" >"$TEMP/$cas.cpu"
done
echo "floor: Orvane ${PLANCHER[*]}"
printf '| run | analyses | median wall (s) | wall ÷ floor | median CPU (s) | CPU ÷ floor |\n'
printf '|---|---:|---:|---:|---:|---:|\n'
for cas in "${CAS[@]}"; do
  analyses=1
  if [ "$cas" != plancher ]; then
    analyses="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["site"]["analyses"])' "$TEMP/$cas.json")"
  fi
  awk -v c="$cas" -v n="$analyses" -v s="$(mediane "$TEMP/$cas.s")" -v u="$(mediane "$TEMP/$cas.cpu")" \
    -v ps="$(mediane "$TEMP/plancher.s")" -v pu="$(mediane "$TEMP/plancher.cpu")" \
    'BEGIN { printf "| %s | %d | %.2f | %.1f | %.2f | %.1f |\n", c, n, s, s / ps, u, u / pu }'
done
