#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, desktop-file-validate and appstreamcli,
# installs it and starts the INSTALLED program on the X display: its main window comes up with
# the WM_CLASS that ties it to the desktop entry.
#   package_test.sh BUILD_DIR OUTPUT_DIR
# On CI (a throwaway machine, as root) the package goes into the system with dpkg and is removed
# again at the end; anywhere else it is unpacked into a scratch root and run from there.
set -euo pipefail

build_dir=${1:?usage: $0 BUILD_DIR OUTPUT_DIR}
out=${2:?usage: $0 BUILD_DIR OUTPUT_DIR}
rm -rf "$out"
mkdir -p "$out"
# shellcheck source-path=SCRIPTDIR source=../scripts/lib/display.sh
source "$(dirname "$0")/../scripts/lib/display.sh"
skip_without dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian desktop-file-validate appstreamcli

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pass() { echo "ok: $*"; }

# --- Build ---
cpack --config "$build_dir/CPackConfig.cmake" -B "$out/cpack" >"$out/cpack.log" 2>&1 ||
  fail "cpack: $(tail -20 "$out/cpack.log")"
debs=("$out"/cpack/kirametoro_*.deb)
[[ -f "${debs[0]}" ]] || fail "cpack made no .deb: $(ls "$out/cpack")"
deb=${debs[0]}
pass "built $(basename "$deb")"

# --- Static checks ---
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic qt6-translations-l10n libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
  [[ ",$depends," == *[\ ,]"$needed"[\ ,\(]* ]] || fail "Depends lacks $needed: $depends"
done
pass "depends: $depends"

# Lintian refuses to run as root without --allow-root on newer releases; older ones just warn.
lintian_args=(--fail-on "error,warning,info,pedantic,experimental" --info --display-experimental --pedantic)
lintian --help 2>&1 | grep -q -- --allow-root && lintian_args+=(--allow-root)
lintian "${lintian_args[@]}" "$deb" >"$out/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$out/lintian.log")"
pass "lintian: no tag at all, pedantic and experimental ones included"

contents=$out/contents
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/io.github.kirametoro.kirametoro.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate-tree --no-net --pedantic "$contents" >"$out/appstream.log" 2>&1 ||
  fail "appstreamcli: $(cat "$out/appstream.log")"
pass "desktop entry and metainfo valid"
# The software centre shows the release of the package's version with the changelog's date.
version=$(dpkg-deb -f "$deb" Version)
released=$(date -u -d "$(dpkg-parsechangelog -l "$(dirname "$0")/changelog" -SDate)" +%F)
grep -q "<release version=\"$version\" date=\"$released\"" \
  "$contents/usr/share/metainfo/io.github.kirametoro.kirametoro.metainfo.xml" ||
  fail "the metainfo has no release $version of $released"
pass "the metainfo names release $version of $released"

# --- Install ---
installed_here=no
if [[ "${CI:-}" == true && $EUID == 0 ]] && ! dpkg-query -W kirametoro >/dev/null 2>&1; then
  dpkg -i "$deb" >"$out/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$out/dpkg.log")"
  installed_here=yes
  root=""
  pass "installed into the system"
else
  root=$contents
  pass "unpacked into $root"
fi
remove_package() {
  [[ $installed_here == yes ]] && dpkg -r kirametoro >>"$out/dpkg.log" 2>&1
  return 0
}

for file in usr/bin/kirametoro usr/share/applications/io.github.kirametoro.kirametoro.desktop \
  usr/share/metainfo/io.github.kirametoro.kirametoro.metainfo.xml \
  usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/kirametoro.png \
  usr/share/man/man1/kirametoro.1.gz usr/share/doc/kirametoro/copyright; do
  [[ -f "$root/$file" ]] || fail "/$file is not installed"
done
[[ -x "$root/usr/bin/kirametoro" ]] || fail "the program is not executable"

# --- Run the installed program ---
# lib.sh's helpers, with the installed program as the one to start; its EXIT trap stops the
# program, and ours then removes the package.
source "$(dirname "$0")/../tests/x11/lib.sh" "$root/usr/bin/kirametoro" "$out"
trap 'stop_program; remove_package' EXIT

start_program "@2024-01-01 09:05:30"
# The started process becomes the program once the shell's fork has exec'd it.
runs_installed_program() { [[ "$(readlink "/proc/$program_pid/exe")" == "$root/usr/bin/kirametoro" ]]; }
wait_until runs_installed_program ||
  fail "running $(readlink "/proc/$program_pid/exe"), not the installed program"
main=$(wait_window 'キラメトロ（待機中）')
# The class matches StartupWMClass, so a taskbar groups the window under the menu entry's icon.
wm_class=$(xprop -id "$main" WM_CLASS)
[[ "$wm_class" == 'WM_CLASS(STRING) = "kirametoro", "kirametoro"' ]] || fail "$wm_class"
grep -qx 'StartupWMClass=kirametoro' "$root/usr/share/applications/io.github.kirametoro.kirametoro.desktop" ||
  fail "the desktop entry names another window class"
xprop -id "$main" _NET_WM_ICON | grep -q "Icon (" || fail "the window has no icon"
pass "the installed program shows its main window, class kirametoro, with its icon"
