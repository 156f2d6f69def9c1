#!/usr/bin/env bash
# Installs what is missing, builds into build/ and runs every test through CTest.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/tools/setup.sh"
zor_install_packages
zor_build
export QT_QPA_PLATFORM=offscreen
if [ "$ZOR_SANITIZE" = 1 ]; then
  # Stop at the first finding, with its stack; Qt's caches alive at exit are no leaks of ours.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:halt_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
fi
jobs="$(nproc 2>/dev/null || echo 2)"
cd "$ZOR_BUILD"
ctest --output-on-failure --timeout 600 -j "$jobs" "$@"
