#!/usr/bin/env bash
# The table of docs/NEC.md: Orvane's formula figures next to the NEC-2 analysis, for each band
# preset from 80 m to 2 m, in free space and over average ground with the base at 10 m.
#   scripts/tableau_nec.sh [ORVANE]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependances.sh"
installer_paquets jq nec2c
ORVANE="${1:-$DOSSIER_CONSTRUCTION/src/Orvane}"
BANDES=("80 m:3.65" "60 m:5.355" "40 m:7.1" "30 m:10.125" "20 m:14.175" "17 m:18.118"
  "15 m:21.225" "12 m:24.94" "10 m:28.5" "6 m:50.15" "2 m:145")

for sol in libre moyen; do
  echo
  echo "$([ $sol = libre ] && echo "Free space" || echo "Average ground (13, 0.005 S/m), base at 10 m")"
  echo
  echo "| band | F (MHz) | perimeter, formula (m) | NEC resonance (MHz) | R there (Ω) | Z at F (Ω) | SWR at F, formula / NEC | gain, formula / NEC (dBi) | take-off (°) | beamwidth H (°) | 2:1 band, formula / NEC (kHz) | perimeter for F (m) |"
  echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
  for bande in "${BANDES[@]}"; do
    nom="${bande%%:*}" f="${bande##*:}"
    LC_ALL=C.UTF-8 "$ORVANE" --nec --json --frequence "$f" --sol "$sol" | jq -r --arg nom "$nom" '
      def r(n): if . == null then "—" else (. * pow(10; n) | round / pow(10; n) | tostring) end;
      def ecart: (.resonance_mhz / .frequence_mhz - 1) * 100;
      "| \($nom) | \(.frequence_mhz) | \(.perimetre_m | r(3)) | \(.resonance_mhz | r(3)) (\(if .resonance_mhz then (ecart | (if . >= 0 then "+" else "" end) + (. | r(2))) else "—" end) %) | \(.resistance_resonance_ohm | r(1)) | \(.impedance_f0_ohm.r | r(1)) \(if .impedance_f0_ohm.x < 0 then "−" else "+" end) j\(.impedance_f0_ohm.x | fabs | r(1)) | 1.07 / \(.swr_50_f0 | r(2)) | 4.2 / \(.gain_max_dbi | r(2)) | \(.elevation_max_deg | r(1)) | \(.ouverture_h_deg | r(0)) | \(.frequence_mhz * 100 | r(0)) / \(if .bande_swr2_mhz == null then "none" elif (.bande_swr2_mhz | map(. == null) | any) then "> \((.bande_swr2_mhz[1] // .frequence_mhz * 1.05) - (.bande_swr2_mhz[0] // .frequence_mhz * 0.95) | . * 1000 | r(0))" else ((.bande_swr2_mhz[1] - .bande_swr2_mhz[0]) * 1000 | r(0)) end) | \(.perimetre_resonance_m | r(3)) |"'
  done
done
