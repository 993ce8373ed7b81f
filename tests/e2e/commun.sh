# Sourced by the real-window tests: an X server of their own, started and ended by process id.

SAUTER=77  # what ctest counts as skipped

exiger_outils() {
  local outil
  for outil in Xvfb xdotool xclip "$@"; do
    if ! command -v "$outil" >/dev/null; then
      echo "SAUT: $outil n'est pas installé (scripts/test.sh l'installe)"
      exit $SAUTER
    fi
  done
}

TEMP="$(mktemp -d)"
PIDS=()
terminer() {
  local pid
  for pid in "${PIDS[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for pid in "${PIDS[@]}"; do
    wait "$pid" 2>/dev/null
  done
  rm -rf "$TEMP"
}
trap terminer EXIT

echec() {
  echo "ÉCHEC: $*" >&2
  exit 1
}

# Starts Xvfb on a display number it picks itself, and exports DISPLAY.
demarrer_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$TEMP/affichage" 2>"$TEMP/xvfb.log" &
  PIDS+=($!)
  local essai
  for essai in $(seq 100); do
    [ -s "$TEMP/affichage" ] && break
    sleep 0.1
  done
  [ -s "$TEMP/affichage" ] || echec "Xvfb ne démarre pas: $(cat "$TEMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$TEMP/affichage")"
}

# Prints the id of the visible top-level window whose title matches, once it is there.
attendre_fenetre() {
  local titre="$1" id=""
  local essai
  for essai in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$titre" 2>/dev/null | head -n1)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || echec "aucune fenêtre « $titre »"
  echo "$id"
}

attendre_disparition() {
  local titre="$1" essai
  for essai in $(seq 100); do
    xdotool search --onlyvisible --name "$titre" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echec "la fenêtre « $titre » reste ouverte"
}

# Waits until the process has ended and checks its exit status.
attendre_fin() {
  local pid="$1" attendu="$2" essai
  for essai in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && echec "le programme ne s'arrête pas"
  local statut=0
  wait "$pid" || statut=$?
  [ "$statut" -eq "$attendu" ] || echec "le programme sort avec $statut au lieu de $attendu"
}

cliquer() {  # fenêtre x y, relative to the window
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

presse_papiers() {
  xclip -selection clipboard -o 2>/dev/null
}
