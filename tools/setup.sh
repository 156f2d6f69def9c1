#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the missing Debian packages, then
# configures and builds the tree into build/.
set -euo pipefail

ZOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# ZOR_SANITIZE=1: the address and undefined-behaviour sanitizer build, in build-asan/.
ZOR_SANITIZE="${ZOR_SANITIZE:-0}"
if [ "$ZOR_SANITIZE" = 1 ]; then
  ZOR_BUILD="${ZOR_BUILD_DIR:-$ZOR_ROOT/build-asan}"
else
  ZOR_BUILD="${ZOR_BUILD_DIR:-$ZOR_ROOT/build}"
fi

ZOR_PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libsqlite3-dev libsodium-dev libcups2-dev cups cups-daemon
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-liberation fonts-crosextra-carlito libqt6svg6 poppler-utils
  qt6-translations-l10n python3 clang-format dpkg-dev
  # localedef's sources: the tests read numbers under a German locale.
  locales
  # cpack sorts the binaries with file; the package test runs the rest.
  file strace lintian desktop-file-utils
)

zor_missing_packages() {
  local p missing=()
  for p in "${ZOR_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

zor_install_packages() {
  local missing
  missing="$(zor_missing_packages)"
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing Debian packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "These Debian packages are missing. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

zor_build() {
  local jobs
  jobs="${ZOR_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  local sanitize=OFF werror=OFF ci=OFF
  [ "$ZOR_SANITIZE" = 1 ] && sanitize=ON
  # ZOR_WERROR=1 (set by .ci/run): every compiler warning stops the build.
  [ "${ZOR_WERROR:-0}" = 1 ] && werror=ON
  # ZOR_CI=1 (set by .ci/run) or CI=true: the CI build, without debug information.
  if [ "${ZOR_CI:-0}" = 1 ] || [ "${CI:-}" = true ]; then ci=ON; fi
  cmake -S "$ZOR_ROOT" -B "$ZOR_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOR_SANITIZE="$sanitize" \
    -DZOR_WERROR="$werror" -DZOR_CI_BUILD="$ci"
  cmake --build "$ZOR_BUILD" -j "$jobs"
}
