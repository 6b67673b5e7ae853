#!/usr/bin/env bash
# Fails when shellcheck finds a fault in a shell script of the tree: a file named *.sh, or one
# whose first line starts bash or sh; new files not yet added count too. Skips (status 77)
# without shellcheck.
#   tests/style/shellcheck.sh [repository-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"
# scripts/test sets KIRAMETORO_REQUIRE_TOOLS=1: there the tool must be there, and a skip fails.
if ! command -v shellcheck >/dev/null; then
  echo "shellcheck: skipped: shellcheck is not installed"
  [[ "${KIRAMETORO_REQUIRE_TOOLS:-0}" != 1 ]] || exit 1
  exit 77
fi
# The files git knows and new ones, or in a tree without git every file but the build folders'.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard
  else
    find . -path './build*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||' |
      LC_ALL=C sort
  fi
}
files=()
while IFS= read -r file; do
  [[ -f "$file" ]] || continue
  if [[ "$file" == *.sh ]] || head -n1 "$file" | grep -Eq '^#!(/usr)?/bin/(env )?(ba)?sh\b'; then
    files+=("$file")
  fi
done < <(list_files)
if ((${#files[@]} == 0)); then
  echo "shellcheck: no scripts found under $root" >&2
  exit 1
fi
# The sourced helpers are checked where they are sourced too (.shellcheckrc: source-path).
shellcheck "${files[@]}"
echo "shellcheck: ${#files[@]} scripts pass"
