#!/usr/bin/env bash
# What `cmake --install` puts in on any distribution: the program, the menu entry, the metainfo,
# the theme icons, the plain manual page and the licence, and none of Debian's extras.
#   install_test.sh BUILD_DIR OUTPUT_DIR PROGRAM
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR OUTPUT_DIR PROGRAM}
out=${2:?usage: $0 BUILD_DIR OUTPUT_DIR PROGRAM}
program=${3:?usage: $0 BUILD_DIR OUTPUT_DIR PROGRAM}
rm -rf "$out"
mkdir -p "$out"
prefix=$out/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# ctest run before the build has nothing to install.
[[ -x "$program" ]] || fail "no program at $program: build it first (cmake --build)"

cmake --install "$build_dir" --prefix "$prefix" >"$out/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$out/install.log")"

expected=(bin/kirametoro share/applications/io.github.kirametoro.kirametoro.desktop
  share/metainfo/io.github.kirametoro.kirametoro.metainfo.xml share/man/man1/kirametoro.1
  share/doc/kirametoro/LICENSE)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x$size/apps/kirametoro.png")
done
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[[ "$installed" == "$wanted" ]] ||
  fail "installed files differ from the expected ones: $(diff <(echo "$wanted") <(echo "$installed") || true)"
[[ -x "$prefix/bin/kirametoro" ]] || fail "the program is not executable"
echo "ok: ${#expected[@]} files, no Debian extras"
