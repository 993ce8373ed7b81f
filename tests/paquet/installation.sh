#!/usr/bin/env bash
# What `cmake --install` puts on the system, and the desktop checkers' verdict on it.
#   installation.sh DOSSIER_CONSTRUCTION
set -uo pipefail
CONSTRUCTION="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/commun.sh"
for outil in desktop-file-validate appstreamcli; do
  command -v "$outil" >/dev/null || { echo "SAUT: $outil n'est pas installé"; exit $SAUTER; }
done

RACINE="$TEMP/racine"
DESTDIR="$RACINE" cmake --install "$CONSTRUCTION" --prefix /usr >"$TEMP/install.log" ||
  echec "cmake --install: $(cat "$TEMP/install.log")"

ATTENDUS=(
  usr/bin/Orvane
  usr/share/applications/org.orvane.Orvane.desktop
  usr/share/icons/hicolor/scalable/apps/org.orvane.Orvane.svg
  usr/share/metainfo/org.orvane.Orvane.metainfo.xml
  usr/share/doc/orvane/copyright
  usr/lib/orvane/liborvane_analyse.so
)
for fichier in "${ATTENDUS[@]}"; do
  [ -f "$RACINE/$fichier" ] || echec "manque /$fichier"
  echo "ok: /$fichier"
done
[ -x "$RACINE/usr/bin/Orvane" ] || echec "/usr/bin/Orvane n'est pas exécutable"
[ "$(find "$RACINE" -type f | wc -l)" -eq ${#ATTENDUS[@]} ] || echec "fichiers en trop: $(find "$RACINE" -type f)"

desktop-file-validate "$RACINE/usr/share/applications/org.orvane.Orvane.desktop" ||
  echec "desktop-file-validate"
echo "ok: desktop-file-validate"
appstreamcli validate --no-net "$RACINE/usr/share/metainfo/org.orvane.Orvane.metainfo.xml" ||
  echec "appstreamcli validate"
echo "ok: appstreamcli validate"
echo "2 passed, 0 failed"
