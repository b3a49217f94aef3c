#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted by the tree's .clang-format
# (clang-format 14, installed by scripts/install-deps.sh --clang). Prints the
# files that are not and exits 1; `clang-format -i FILE` formats one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
format=$(command -v clang-format-14 || command -v clang-format) || {
  echo "check-format: no clang-format; run scripts/install-deps.sh --clang" >&2
  exit 1
}
unformatted=$(git ls-files '*.cpp' '*.h' | xargs "$format" --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*clang-format-violations.*/\1/p' | sort -u)
[[ -z $unformatted ]] && exit 0
echo "check-format: not formatted by .clang-format (clang-format -i FILE):" >&2
echo "$unformatted" >&2
exit 1
