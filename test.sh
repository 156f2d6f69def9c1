#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test through CTest.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/tools/setup.sh"
zor_install_packages
zor_build
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$ZOR_BUILD"
ctest --output-on-failure --timeout 600 -j "$jobs" "$@"
