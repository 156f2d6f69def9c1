#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program.
# Usage: ./run.sh [tournament file]
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/tools/setup.sh"
zor_install_packages
zor_build
exec "$ZOR_BUILD/bin/Zor" "$@"
