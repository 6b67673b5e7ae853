#!/usr/bin/env bash
# A whole run under valgrind's memcheck: start-up, a countdown, the alarm, a ■ and closing.
# Fails on any error that memcheck blames on the program's own code; errors inside Qt, X,
# fontconfig, GLib or D-Bus are listed, not counted.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey.sh"
skip_without valgrind

binary=$(readlink -f "$program")
rm -f "$out"/memcheck.*.xml
# One XML file per process (%p): a fork would otherwise mix two reports in one file.
# --track-origins: an uninitialised value that a library trips over names where it came from.
program_wrapper=(valgrind --tool=memcheck --error-exitcode=99 --leak-check=full
  --track-origins=yes --num-callers=30 --xml=yes --xml-file="$out/memcheck.%p.xml")
window_wait_s=120

start_session_bus
started=$(date +%s)
start_program "@2024-01-01 09:05:30 x10"
alarm_journey
status=0
wait "$program_pid" || status=$?
program_pid=""
echo "the run took $(($(date +%s) - started)) s under valgrind"
# 99 is memcheck's "errors were found"; anything else but 0 is the program's own failure.
((status == 0 || status == 99)) || fail "exit status $status: $(tail -5 "$out/program.log")"
grep -q '<state>FINISHED</state>' "$out"/memcheck.*.xml || fail "memcheck wrote no final report"

# Which code an error belongs to: in each of its stacks (where it happened, where the memory was
# allocated or freed, where an uninitialised value came from), the innermost frame that is not
# the C/C++ runtime or valgrind's allocator and not a header inlined from /usr/include. The error
# is the program's when that frame is in the program's binary in any of its stacks. Every stack
# of the main thread ends in main(), so "any frame of ours" would blame the program for them all.
# One line per error: "ours|library <TAB> kind <TAB> what <TAB> deciding frame".
classify() {
  awk -v binary="$binary" '
    function text(line) {
      sub(/^[ \t]*<[^>]*>/, "", line); sub(/<\/[^>]*>[ \t]*$/, "", line)
      gsub(/&lt;/, "<", line); gsub(/&gt;/, ">", line); gsub(/&amp;/, "\\&", line)
      return line
    }
    function runtime(obj) {
      return obj ~ /vgpreload_|\/libc\.so|\/ld-linux|\/libstdc\+\+\.so|\/libgcc_s\.so|\/libm\.so/
    }
    /<error>/ { in_error = 1; kind = what = where = ""; ours = 0; next }
    !in_error { next }
    /<kind>/ { kind = text($0) }
    /<what>|<text>/ && what == "" { what = text($0) }
    /<stack>/ { in_stack = 1; decided = 0 }
    /<\/stack>/ { in_stack = 0 }
    in_stack && /<frame>/ { obj = fn = dir = file = line = "" }
    in_stack && /<obj>/ { obj = text($0) }
    in_stack && /<fn>/ { fn = text($0) }
    in_stack && /<dir>/ { dir = text($0) }
    in_stack && /<file>/ { file = text($0) }
    in_stack && /<line>/ { line = text($0) }
    in_stack && /<\/frame>/ && !decided {
      if (runtime(obj) || dir ~ /^\/usr\/include\//) next
      decided = 1
      if (obj == binary) {
        if (!ours) where = fn " (" dir "/" file ":" line ")"
        ours = 1
      } else if (where == "") {
        n = split(obj, parts, "/")
        where = (fn == "" ? "??" : fn) " in " parts[n]
      }
    }
    /<\/error>/ {
      in_error = 0
      printf "%s\t%s\t%s\t%s\n", (ours ? "ours" : "library"), kind, what, where
    }
  ' "$@"
}

classify "$out"/memcheck.*.xml >"$out/errors.tsv"
library=$(grep -c '^library' "$out/errors.tsv" || true)
echo "memcheck: $library error(s) inside libraries, each decided by its innermost frame:"
grep '^library' "$out/errors.tsv" | cut -f2- | sed 's/\t/ | /g; s/^/  /' || true
if grep -q '^ours' "$out/errors.tsv"; then
  grep '^ours' "$out/errors.tsv" | cut -f2- | sed 's/\t/ | /g; s/^/  /' >&2
  fail "memcheck found errors in the program's own code (full report: $out/memcheck.*.xml)"
fi
pass "no memcheck error in the program's own code"
