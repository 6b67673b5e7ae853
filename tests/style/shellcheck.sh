#!/usr/bin/env bash
# Fails when shellcheck finds a fault in a shell script of the tree: a file named *.sh, or one
# whose first line starts bash or sh; new files not yet added count too.
#   tests/style/shellcheck.sh [repository-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"
files=()
while IFS= read -r file; do
  [[ -f "$file" ]] || continue
  if [[ "$file" == *.sh ]] || head -n1 "$file" | grep -Eq '^#!(/usr)?/bin/(env )?(ba)?sh\b'; then
    files+=("$file")
  fi
done < <(git ls-files --cached --others --exclude-standard)
if ((${#files[@]} == 0)); then
  echo "shellcheck: no scripts found under $root" >&2
  exit 1
fi
# The sourced helpers are checked where they are sourced too (.shellcheckrc: source-path).
shellcheck "${files[@]}"
echo "shellcheck: ${#files[@]} scripts pass"
