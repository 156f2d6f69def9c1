#!/usr/bin/env bash
# Fails when a C or C++ source file of the tree differs from the style in .clang-format,
# and names each such file. Format a file with: clang-format -i <file>
# (or only the lines you changed: git clang-format).
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$root"
formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" >/dev/null; then
  echo "clang-format is missing (test.sh installs it)." >&2
  exit 1
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c'; }
else
  list() { find app lib platform tests tools bench install \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' -o -name '*.c' \) -print0; }
fi
bad="$(list | xargs -0 -P "$(nproc 2>/dev/null || echo 2)" -n 40 "$formatter" --dry-run 2>&1 \
  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)"
if [ -n "$bad" ]; then
  echo "These files differ from .clang-format (clang-format -i <file>):"
  echo "$bad"
  exit 1
fi
echo "Every source file follows .clang-format."
