#!/usr/bin/env bash
# A whole run under strace: start-up, a countdown, the alarm, a ■ and closing. The program
# writes, creates, renames and removes no file, connects to nothing but its X display and the
# session bus, and starts no process. What its libraries do on their own is listed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/journey.sh"
skip_without strace

# A fresh home: anything written under ~ would show in the trace with this path.
home=$out/home
rm -rf "$home" "$out/trace"
mkdir -p "$home" "$out/trace"
export HOME=$home XDG_CACHE_HOME=$home/.cache XDG_CONFIG_HOME=$home/.config
export XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
# fontconfig rewrites a stale cache when a program first asks for fonts. Bring the caches up to
# date beforehand, so that a rewrite during the run would be a fault of the caches only.
fc-cache
# A private bus stands in for the desktop's: with none, libdbus would autolaunch one (fork and
# exec of dbus-launch) and this test would see the library's process, not the program's.
start_session_bus
bus_socket=${DBUS_SESSION_BUS_ADDRESS#unix:path=}

# -ff: one file per thread, so that no call is split by another thread's.
program_wrapper=(strace -ff -e "trace=%file,%network,%process" -o "$out/trace/t")
started=$(date +%s)
start_program "@2024-01-01 09:05:30 x10"
tracer=$program_pid
# The windows carry the pid of the traced program, strace's child. strace may show a
# short-lived child of its own first: take the one that runs the program.
child=""
program_exe=$(readlink -f "$program")
for ((i = 0; i < 100 && ${#child} == 0; i++)); do
  for pid in $(cat /proc/"$tracer"/task/*/children 2>/dev/null || true); do
    [[ "$(readlink -f /proc/"$pid"/exe 2>/dev/null)" == "$program_exe" ]] && child=$pid && break
  done
  [[ -n "$child" ]] || sleep 0.1
done
[[ -n "$child" ]] || fail "strace started no program: $(cat "$out/program.log")"
program_pid=$child
alarm_journey
status=0
wait "$tracer" || status=$?
program_pid=""
echo "the run took $(($(date +%s) - started)) s under strace"
((status == 0)) || fail "exit status $status: $(tail -5 "$out/program.log")"

# Every traced call, judged: "allowed <TAB> what" for the libraries' and the test's own actions,
# "fault <TAB> call" for anything else that reaches outside the program, nothing for the rest
# (reading files, threads, calls that change nothing).
judge() {
  awk -v bus="$bus_socket" -v runtime_dir="${XDG_RUNTIME_DIR:-}" -v cache="$XDG_CACHE_HOME" \
    -v started="$out/trace/t.$child" '
    function path(call) {
      return match(call, /"[^"]*"/) ? substr(call, RSTART + 1, RLENGTH - 2) : ""
    }
    /^(\+\+\+|---)/ { next }
    {
      name = $0; sub(/\(.*/, "", name)
      result = $0; sub(/.*\) += /, "", result)
      failed = result ~ /^-1 /
      p = path($0)
    }
    # The one allowed: strace starting the program.
    name ~ /^execve/ {
      if (FILENAME == started && !program_started) program_started = 1
      else print "fault\t" $0
      next
    }
    name ~ /^(fork|vfork)$/ { print "fault\t" $0; next }
    name ~ /^clone/ { if ($0 !~ /CLONE_THREAD/) print "fault\t" $0; next }
    name ~ /^(open|openat|openat2|creat)$/ {
      if (name != "creat" && $0 !~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND/) next
    }
    name ~ /^(open|openat|openat2|creat|mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|mknod|mknodat|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|setxattr|lsetxattr|removexattr|lremovexattr)$/ {
      if (p ~ /^\/dev\/shm\/(sem\.)?faketime_/)
        print "allowed\tlibfaketime (the test'"'"'s clock) shares its state in /dev/shm: " name
      # sem_open (glibc) makes a new semaphore under a temporary name ("sem.XXXXXX"), then links
      # it to its own name; the program opens none of its own.
      else if (p ~ /^\/dev\/shm\/sem\.[A-Za-z0-9]+$/ && length(p) == length("/dev/shm/sem.XXXXXX") &&
               (name != "link" || $0 ~ /"\/dev\/shm\/sem\.faketime_sem_[0-9]+"/))
        print "allowed\tlibfaketime makes its semaphore in /dev/shm: " name
      else if (p ~ /^\/var\/cache\/fontconfig\// || index(p, cache "/fontconfig/") == 1)
        print "allowed\tfontconfig refreshes its cache: " name " in " (p ~ /^\/var/ ? "/var/cache/fontconfig" : cache "/fontconfig")
      else if (name == "mkdir" && p == runtime_dir && result ~ /EEXIST/)
        print "allowed\tQt makes sure that XDG_RUNTIME_DIR exists: mkdir, which finds it there"
      else if (p ~ /^\/dev\/(null|tty)$/)
        next
      else
        print "fault\t" $0
      next
    }
    name == "socket" {
      if ($0 !~ /^socket\(AF_UNIX,/) print "fault\t" $0
      next
    }
    name ~ /^(connect|sendto|sendmsg)$/ && /sa_family=/ {
      if (p ~ /^@?\/tmp\/\.X11-unix\/X[0-9]+$/ && /sa_family=AF_UNIX/)
        print "allowed\tconnects to the X display (" p ")" (failed ? ", refused" : "")
      else if (p == bus && /sa_family=AF_UNIX/)
        print "allowed\tQt accessibility connects to the session bus"
      else
        print "fault\t" $0
      next
    }
    name ~ /^(bind|listen|accept|accept4)$/ { print "fault\t" $0; next }
    END { if (!program_started) print "fault\tno execve of the program: the trace is not its" }
  ' "$out"/trace/t.*
}

[[ -n "$(ls "$out"/trace)" ]] || fail "strace wrote no trace"
judge >"$out/judged.tsv"
grep -q "connects to the X display" "$out/judged.tsv" || fail "the trace shows no X connection"
echo "allowed, the libraries' and the test's own (how often):"
grep '^allowed' "$out/judged.tsv" | cut -f2 | sort | uniq -c | sed 's/^ */  /' || true
if grep -q '^fault' "$out/judged.tsv"; then
  grep '^fault' "$out/judged.tsv" | cut -f2 | sed 's/^/  /' | head -40 >&2
  fail "the program reached outside itself (trace: $out/trace)"
fi
pass "no file written, no connection but the display and the bus, no process started"
