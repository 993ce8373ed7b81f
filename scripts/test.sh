#!/usr/bin/env bash
# Builds Orvane with its tests and runs every test. A failure ends with which tests failed and
# where their logs are.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependances.sh"

installer_paquets "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_EXECUTION[@]}" "${PAQUETS_TESTS[@]}"
installer_locale_francaise
construire -DORVANE_TESTS=ON
cd "$DOSSIER_CONSTRUCTION"
ctest --output-on-failure "$@" || {
  echo
  echo "ÉCHEC de : $(sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log 2>/dev/null | tr '\n' ' ')"
  echo "Journal complet : $DOSSIER_CONSTRUCTION/Testing/Temporary/LastTest.log"
  exit 1
}
