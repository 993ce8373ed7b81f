# Sourced by the other scripts: installs what building, running and testing need, when missing.

PAQUETS_CONSTRUCTION=(g++ cmake ninja-build qt6-base-dev qt6-charts-dev qt6-qpa-plugins libgtest-dev libgmock-dev)
# Segoe UI does not exist on Linux: Open Sans stands in with close metrics, and the button
# pictographs need a colour emoji face.
# nec2c is the NEC-2 solver the analysis runs. Qt's own dialogs speak French with
# qt6-translations-l10n.
PAQUETS_EXECUTION=(fonts-open-sans fonts-noto-color-emoji fonts-dejavu-core fontconfig nec2c
  qt6-translations-l10n)
# A real X server for the end-to-end tests, and the checkers of the desktop files and the package.
PAQUETS_TESTS=(locales xvfb xdotool xclip desktop-file-utils appstream dpkg-dev poppler-utils)
# libFuzzer and its sanitizer runtimes, and the formatter, for the gates only CI runs.
PAQUETS_FUZZ=(clang-14 libclang-rt-14-dev clang-format)

installer_paquets() {
  local manquants=()
  local paquet
  for paquet in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q "ok installed"; then
      manquants+=("$paquet")
    fi
  done
  [ ${#manquants[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installation de : ${manquants[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${manquants[@]}" >/dev/null
}

# The French regional settings the tests run under.
installer_locale_francaise() {
  locale -a 2>/dev/null | grep -qix 'fr_FR.utf8' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo sed -i 's/^# *\(fr_FR.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
}

DOSSIER_SOURCES="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DOSSIER_CONSTRUCTION="${ORVANE_BUILD_DIR:-$DOSSIER_SOURCES/build}"

construire() {  # [-B FOLDER] CMAKE_OPTIONS...
  local dossier="$DOSSIER_CONSTRUCTION"
  if [ "${1:-}" = "-B" ]; then
    dossier="$2"
    shift 2
  fi
  cmake -S "$DOSSIER_SOURCES" -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dossier" --parallel "$(nproc)"
}
