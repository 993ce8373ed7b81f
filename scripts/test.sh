#!/usr/bin/env bash
# Builds Orvane with its tests and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependances.sh"

installer_paquets "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_EXECUTION[@]}" "${PAQUETS_TESTS[@]}"
installer_locale_francaise
construire -DORVANE_TESTS=ON
cd "$DOSSIER_CONSTRUCTION"
ctest --output-on-failure
