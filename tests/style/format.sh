#!/usr/bin/env bash
# Fails when a C or C++ file of the tree differs from what the tree's .clang-format asks for.
#   tests/style/format.sh [repository-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"
mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
if ((${#files[@]} == 0)); then
  echo "format: no sources found under $root" >&2
  exit 1
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files follow .clang-format"
