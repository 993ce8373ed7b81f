#!/usr/bin/env bash
# Builds Orvane and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/dependances.sh"

installer_paquets "${PAQUETS_CONSTRUCTION[@]}" "${PAQUETS_EXECUTION[@]}"
construire -DORVANE_TESTS=OFF
exec "$DOSSIER_CONSTRUCTION/src/Orvane" "$@"
