#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
# Usage: ./run.sh [tournament file]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/tools/setup.sh"
zor_install_packages
zor_build
if [ -x "$ZOR_BUILD/bin/Zor" ]; then
  exec "$ZOR_BUILD/bin/Zor" "$@"
fi
echo
echo "Alles ist gebaut, aber das Programm Zor selbst gibt es noch nicht:"
echo "The libraries and tests are built; the program window is not part of this build yet."
