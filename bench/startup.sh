#!/usr/bin/env bash
# Start-up time of the program: starts Zor N times (default 20) with a fresh
# settings root, lets it open its window and leave after the first turn of
# the event loop (ZOR_QUIT_AFTER_START=1), and prints each and the mean time.
# Optional: a tournament file to open as the second argument.
# Each run is made twice: with the update check due (a fresh profile: the
# program starts ZorDownload beside it once the window shows, without waiting
# for it; leaving after the first turn stops it, so it stays due) and with the
# check done today ("Settings"/"LastCheck" written before the run), which is
# the program's own start.
# Usage: bench/startup.sh [runs] [file.zorx]    (after a build into build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zor="${ZOR_BUILD_DIR:-$root/build}/bin/Zor"
runs="${1:-20}"
file="${2:-}"
[ -x "$zor" ] || { echo "Build first: $zor is missing" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/Documents"
export XDG_CONFIG_HOME="$tmp/config" HOME="$tmp" ZOR_QUIT_AFTER_START=1
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
settings="$tmp/config/Mirexa/Zor2020/user.reg"
for mode in due checked; do
  total=0
  for i in $(seq 1 "$runs"); do
    rm -rf "$tmp/config"
    if [ "$mode" = checked ]; then
      mkdir -p "$(dirname "$settings")"
      printf '[Software\\Mirexa\\Zor2020\\Settings]\n"LastCheck"=dword:%08x\n' "$(date +%s)" > "$settings"
    fi
    start=$(date +%s%N)
    # A run that does not end by itself (a message box waiting) counts as a failure.
    if [ -n "$file" ]; then timeout 10 "$zor" "$file" >/dev/null 2>&1; else timeout 10 "$zor" >/dev/null 2>&1; fi
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    total=$(( total + ms ))
    echo "update check $mode, run $i: ${ms} ms"
  done
  echo "update check $mode: mean of $runs runs: $(( total / runs )) ms"
done
