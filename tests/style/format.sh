#!/usr/bin/env bash
# Fails when a C or C++ file of the tree differs from what the tree's .clang-format asks for.
# Skips (status 77) without clang-format, or with another major version than the one the tree
# is formatted with, since each version lays out some constructs its own way.
#   tests/style/format.sh [repository-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"
tree_version=14

# scripts/test sets KIRAMETORO_REQUIRE_TOOLS=1: there the tool must be there, and a skip fails.
skip() {
  echo "format: skipped: $1"
  [[ "${KIRAMETORO_REQUIRE_TOOLS:-0}" != 1 ]] || exit 1
  exit 77
}
command -v clang-format >/dev/null || skip "clang-format is not installed"
version=$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')
[[ "$version" == "$tree_version" ]] ||
  skip "clang-format ${version:-of unknown version}; the tree follows clang-format $tree_version"

# The files git knows, or in a tree without git (a source archive) every such file but the
# build folders'.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path './build*' -prune -o -type f \( -name '*.c' -o -name '*.cpp' \
    -o -name '*.h' \) -print | LC_ALL=C sort)
fi
if ((${#files[@]} == 0)); then
  echo "format: no sources found under $root" >&2
  exit 1
fi
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files follow .clang-format"
