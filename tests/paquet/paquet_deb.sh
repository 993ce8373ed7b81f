#!/usr/bin/env bash
# The .deb that cpack builds: its declared dependencies, and its program started from the
# unpacked package to its first paint in an X server of its own.
#   paquet_deb.sh DOSSIER_CONSTRUCTION CAPTURE
set -uo pipefail
CONSTRUCTION="$1" CAPTURE="$2"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/commun.sh"
exiger_outils dpkg-deb dpkg-shlibdeps

(cd "$TEMP" && cpack -G DEB -B "$TEMP/paquet" --config "$CONSTRUCTION/CPackConfig.cmake" \
  >"$TEMP/cpack.log" 2>&1) || echec "cpack: $(cat "$TEMP/cpack.log")"
DEB="$(ls "$TEMP"/paquet/*.deb 2>/dev/null | head -n1)"
[ -n "$DEB" ] || echec "cpack n'a produit aucun .deb"
echo "ok: $(basename "$DEB")"

DEPENDANCES="$(dpkg-deb -f "$DEB" Depends)"
echo "Depends: $DEPENDANCES"
for paquet in libqt6widgets6 libqt6gui6 libqt6core6 libqt6charts6 qt6-qpa-plugins \
  qt6-translations-l10n fonts-open-sans fonts-noto-color-emoji; do
  grep -q "\b$paquet\b" <<<"$DEPENDANCES" || echec "le paquet ne dépend pas de $paquet"
done
echo "ok: dépendances déclarées"
[ "$(dpkg-deb -f "$DEB" Recommends)" = "nec2c" ] || echec "le paquet ne recommande pas nec2c"
echo "ok: nec2c recommandé"

dpkg-deb -x "$DEB" "$TEMP/racine"
PROGRAMME="$TEMP/racine/usr/bin/Orvane"
[ -x "$PROGRAMME" ] || echec "le paquet ne contient pas /usr/bin/Orvane"
grep -q "^License: GPL-3.0-or-later" "$TEMP/racine/usr/share/doc/orvane/copyright" 2>/dev/null ||
  echec "le paquet ne porte pas sa licence dans /usr/share/doc/orvane/copyright"
echo "ok: licence GPL-3.0-or-later déclarée"

demarrer_xvfb
"$PROGRAMME" >"$TEMP/orvane.log" 2>&1 &
PID=$!
PIDS+=($PID)
FENETRE="$(attendre_fenetre "^Orvane [+] Stub 75")" || exit 1
# The dark banner and the placeholder's grey text stand once the window has been painted.
fenetre_peinte() {
  COULEURS="$("$CAPTURE" "$TEMP/ecran.png" "$FENETRE" 20 20 806 101 2>/dev/null | tr '\n' ' ')"
  [ "$COULEURS" = "#000060 #ffffff " ]
}
attendre fenetre_peinte || echec "fenêtre non peinte: $COULEURS"
echo "ok: le programme du paquet peint sa fenêtre"
xdotool key F6
ANALYSE="$(attendre_fenetre "^Analyse NEC-2")" || echec "F6 n'ouvre pas la fenêtre d'analyse du paquet"
echo "ok: F6 charge le module d'analyse installé"
xdotool key --window "$ANALYSE" Escape
attendre_disparition "^Analyse NEC-2"
cliquer "$FENETRE" 914 494
attendre_fin "$PID" 0
echo "ok: il se ferme avec le statut 0"
echo "5 passed, 0 failed"
