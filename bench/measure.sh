# The benchmark's measurements, sourced by bench/run on its private display: launching and
# stopping the subjects (ours, floor, tfloor, peer), their start-up, memory and sizes, their cost in
# windows of time, and the alarm's latency. Each figure goes to a sample file in $work.
# shellcheck shell=bash disable=SC2154  # work, program, floor, peer, bus, seconds: bench/run's

# Per subject (ours, floor, peer; tfloor, the floor writing its title as well; wours and wfloor,
# the Windows builds under Wine) while it runs: its mapwait, its pid, its main window and that
# window's number in mapwait's log, the log.
declare -A watcher=() subject=() window=() window_number=() log=()
# The title of a subject's main window where its first window is another (the Windows program
# shows its taskbar entry's window first).
declare -A main_title=([wours]='キラメトロ（待機中）')
# The start-up figures of each subject's latest launch, paired with the other's.
declare -A last=()

command_of() {
  case "$1" in
    ours) echo "$program" ;;
    floor) echo "$floor" ;;
    tfloor) echo "$floor" --taskbar-text ;;
    peer) echo env DBUS_SESSION_BUS_ADDRESS="$bus" "$peer" ;;
    wours) echo env WINEPREFIX="$work/wine-wours" "$wine" "$win_program" ;;
    wfloor) echo env WINEPREFIX="$work/wine-wfloor" "$wine" "$win_floor" ;;
  esac
}

# Starts a subject under mapwait (NAME CMD...) and waits for its first window to be viewable.
launch() {
  local name=$1
  shift
  log[$name]=$work/$name.launch.log
  : >"${log[$name]}"
  "$mapwait" "$@" >"${log[$name]}" 2>"$work/$name.stderr" &
  watcher[$name]=$!
  local line="" pattern='^map 1 '
  [[ -n "${main_title[$name]:-}" ]] && pattern="^map .* ${main_title[$name]}\$"
  for ((i = 0; i < 600; i++)); do
    line=$(grep -m1 "$pattern" "${log[$name]}" || true)
    [[ -n "$line" ]] && break
    kill -0 "${watcher[$name]}" 2>/dev/null || fail "$name exited at start: $(cat "$work/$name.stderr")"
    sleep 0.1
  done
  [[ -n "$line" ]] || fail "$name mapped no window in 60 s"
  subject[$name]=$(sed -n 's/^pid //p' "${log[$name]}")
  window[$name]=$(awk '{print $5}' <<<"$line")
  window_number[$name]=$(awk '{print $2}' <<<"$line")
}

launch_subject() {
  # shellcheck disable=SC2046  # the command's words
  launch "$1" $(command_of "$1")
}

stop() {
  local name=$1
  kill -TERM "${watcher[$name]}" 2>/dev/null || true
  wait "${watcher[$name]}" 2>/dev/null || true
  unset "watcher[$name]" "subject[$name]" "window[$name]" "window_number[$name]"
}

# The Wine server of a Windows subject's prefix (each has its own), which does much of the work
# a Win32 call asks for: the one that works in the prefix's server folder, which Wine names by
# the prefix's device and inode.
wine_server_of() {
  local prefix=$work/wine-$1 folder pid
  folder=$(printf 'server-%s-%x' "$(stat -c %D "$prefix")" "$(stat -c %i "$prefix")")
  for pid in $(ps -C wineserver64,wineserver -o pid=); do
    [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" == */"$folder" ]] && echo "$pid" && return 0
  done
  return 0
}

record() { echo "$3" >>"$work/$1.$2"; }

# CPU time of all threads in nanoseconds, and their context switches.
cpu_ns() { awk '{s += $1} END {printf "%d\n", s}' /proc/"$1"/task/*/schedstat; }
switches() {
  awk '/^(non)?voluntary_ctxt_switches/ {s += $2} END {print s}' /proc/"$1"/task/*/status
}

# Pixels drawn into the subject's windows since the last call, from mapwait's DAMAGE counters.
damage_pixels() {
  local name=$1 before
  before=$(grep -c '^damage ' "${log[$name]}" || true)
  kill -USR1 "${watcher[$name]}"
  for ((i = 0; i < 50; i++)); do
    (($(grep -c '^damage ' "${log[$name]}" || true) > before)) && break
    sleep 0.02
  done
  grep '^damage ' "${log[$name]}" | tail -1 | awk '{print $4}'
}

# One cost window of all the named subjects at once (PHASE NAME...): CPU ms per second, wake-ups
# (context switches) per second and pixels painted per second of each. With ours and the floor
# both measured, the window's ratios of ours to the floor are recorded too.
measure_window() {
  local phase=$1 name
  shift
  declare -A c0=() s0=() c1=() s1=()
  for name in "$@"; do damage_pixels "$name" >/dev/null; done
  local t0 t1
  t0=$(date +%s%N)
  declare -A server=()
  for name in "$@"; do [[ "$name" == w* ]] && server[$name]=$(wine_server_of "$name"); done
  for name in "$@"; do
    c0[$name]=$(cpu_ns "${subject[$name]}") s0[$name]=$(switches "${subject[$name]}")
    if [[ -n "${server[$name]:-}" ]]; then
      c0[$name.server]=$(cpu_ns "${server[$name]}") s0[$name.server]=$(switches "${server[$name]}")
    fi
  done
  sleep "$seconds"
  for name in "$@"; do
    c1[$name]=$(cpu_ns "${subject[$name]}") s1[$name]=$(switches "${subject[$name]}")
    if [[ -n "${server[$name]:-}" ]]; then
      c1[$name.server]=$(cpu_ns "${server[$name]}") s1[$name.server]=$(switches "${server[$name]}")
    fi
  done
  t1=$(date +%s%N)
  local elapsed_ns=$((t1 - t0))
  for name in "$@"; do
    record "$name" "cpu_$phase" "$(awk -v c=$((c1[$name] - c0[$name])) -v t=$elapsed_ns 'BEGIN {printf "%.4f", c / t * 1000}')"
    record "$name" "wake_$phase" "$(awk -v s=$((s1[$name] - s0[$name])) -v t=$elapsed_ns 'BEGIN {printf "%.3f", s / t * 1e9}')"
    record "$name" "paint_$phase" "$(awk -v s="$(damage_pixels "$name")" -v t=$elapsed_ns 'BEGIN {printf "%.0f", s / t * 1e9}')"
    if [[ -n "${server[$name]:-}" ]]; then
      record "$name" "cpusrv_$phase" "$(awk -v c=$((c1[$name] - c0[$name] + c1[$name.server] - c0[$name.server])) -v t=$elapsed_ns 'BEGIN {printf "%.4f", c / t * 1000}')"
      record "$name" "wakesrv_$phase" "$(awk -v s=$((s1[$name] - s0[$name] + s1[$name.server] - s0[$name.server])) -v t=$elapsed_ns 'BEGIN {printf "%.3f", s / t * 1e9}')"
    fi
  done
  local a b pairs metric
  for pairs in "ours floor pair" "ours tfloor tpair" "wours wfloor wpair"; do
    read -r a b pairs <<<"$pairs"
    [[ " $* " == *" $a "* && " $* " == *" $b "* ]] || continue
    for metric in cpu wake cpusrv wakesrv; do
      [[ -s "$work/$a.${metric}_$phase" ]] || continue
      record "$pairs" "${metric}_$phase" "$(paste -d' ' <(tail -1 "$work/$a.${metric}_$phase") \
        <(tail -1 "$work/$b.${metric}_$phase") | awk '{printf "%.4f", ($2 > 0 ? $1 / $2 : 0)}')"
    done
  done
}

# Sizes of the executable and of the shared libraries it has loaded (plugins included).
measure_size() {
  local name=$1 pid=${subject[$1]}
  record "$name" exe_kib "$(($(stat -L -c %s /proc/"$pid"/exe) / 1024))"
  local libs
  libs=$(awk '$6 ~ /\.so/ {print $6}' /proc/"$pid"/maps | sort -u)
  record "$name" libs "$(wc -l <<<"$libs")"
  # shellcheck disable=SC2086  # paths without spaces
  record "$name" libs_mib "$(stat -L -c %s $libs | awk '{s += $1} END {printf "%.1f", s / 1048576}')"
}

# Puts the subject into its counting state.
start_counting() {
  local w=${window[$1]}
  case "$1" in
    ours | wours)
      # Duration mode, ten hours, start: a countdown that nothing ends during the measure.
      xdotool mousemove --window "$w" 175 58 click 1 mousemove --window "$w" 17 10 \
        click 1 mousemove --window "$w" 144 46 click 1 mousemove 1020 760
      for ((i = 0; i < 150; i++)); do
        [[ "$(xprop -id "$w" _NET_WM_NAME)" == *'"09:59:'* ]] && return 0
        sleep 0.1
      done
      fail "$1 shows no ten-hour countdown after the start click"
      ;;
    floor | tfloor | wfloor) xdotool mousemove --window "$w" 100 30 click 1 mousemove 1020 760 ;;
    peer) start_peer ;;
  esac
}

# ktimer: "New" adds a job of 100 s; its hours become 27 and ">" starts it. The places are
# those of its dialog at its default size; a screenshot shows the counter running.
start_peer() {
  local w=${window[peer]}
  xdotool mousemove --window "$w" 491 22 click 1
  sleep 0.3
  xdotool mousemove --window "$w" 80 227 click --repeat 2 1 key ctrl+a type 27
  xdotool key Tab
  sleep 0.3
  xdotool mousemove --window "$w" 459 195 click 1 mousemove 1020 760
}

# Start-up, memory and sizes of one launch.
one_launch() {
  local name=$1
  rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME"
  launch_subject "$name"
  local n=${window_number[$name]}
  last[$name.startup_ms]=$(awk -v n="$n" '$1 == "map" && $2 == n {print $3; exit}' "${log[$name]}")
  sleep 3
  last[$name.first_paint_ms]=$(awk -v n="$n" '$1 == "paint" && $2 == n {print $3; exit}' "${log[$name]}")
  local metric
  for metric in startup_ms first_paint_ms; do
    [[ -n "${last[$name.$metric]}" ]] && record "$name" "$metric" "${last[$name.$metric]}"
  done
  local pid=${subject[$name]}
  record "$name" rss_kib "$(awk '/^Rss:/ {print $2}' /proc/"$pid"/smaps_rollup)"
  record "$name" pss_kib "$(awk '/^Pss:/ {print $2}' /proc/"$pid"/smaps_rollup)"
  measure_size "$name"
  stop "$name"
}

# Launches of two subjects in turns (A B N), each start-up of A paired with the next one of B,
# the pairs' ratios in the sample file PAIRS.
paired_launches() {
  local a=$1 b=$2 pairs=$3 run metric
  for ((run = 0; run < runs; run++)); do
    one_launch "$a"
    one_launch "$b"
    for metric in startup_ms first_paint_ms; do
      [[ -n "${last[$a.$metric]}" && -n "${last[$b.$metric]}" ]] || continue
      record "$pairs" "$metric" "$(awk -v a="${last[$a.$metric]}" -v b="${last[$b.$metric]}" \
        'BEGIN {printf "%.4f", a / b}')"
    done
  done
}

# The Windows part: the 64-bit build and the Win32 floor under Wine, each in a prefix with a Wine
# server of its own (so that each server's work is its program's), measured as the Linux ones.
windows_part() {
  "$root/tests/wine/make_prefix.sh" "$work/wine-base" >/dev/null
  local name
  for name in wours wfloor; do
    cp -al "$work/wine-base" "$work/wine-$name"
    launch_subject "$name"  # the first start of a prefix sets it up: not counted
    sleep 2
    stop "$name"
  done
  paired_launches wours wfloor wpair
  for ((run = 0; run < cost_runs; run++)); do cost_run wours wfloor; done
  for name in wours wfloor; do WINEPREFIX=$work/wine-$name "$wineserver" -k 2>/dev/null || true; done
}

# The named subjects started together, idle and then counting, each state measured in the same
# windows for all of them.
cost_run() {
  local name
  for name in "$@"; do
    launch_subject "$name"
    # Apart, so that no click meant for one lands on the other: ours centres itself.
    case $name in
      tfloor) xdotool windowmove "${window[$name]}" 0 120 ;;
      *floor) xdotool windowmove "${window[$name]}" 0 0 ;;
    esac
  done
  sleep 3
  for ((w = 0; w < windows; w++)); do measure_window idle "$@"; done
  for name in "$@"; do start_counting "$name"; done
  sleep 1
  for ((w = 0; w < windows; w++)); do measure_window count "$@"; done
  for name in "$@"; do stop "$name"; done
}

# Alarm latency: the program's clock runs a fixed whole number of seconds off the real one
# (libfaketime's relative offset), starting 5 s before a minute boundary. The set time is that
# minute; the latency is from the boundary to the alarm window being viewable.
one_alarm() {
  local fake_minute fake_epoch now_ns offset due_ns
  fake_minute="2024-01-01 09:06:00"
  fake_epoch=$(TZ=UTC date -d "$fake_minute" +%s)
  now_ns=$(date +%s%N)
  offset=$((fake_epoch - 5 - now_ns / 1000000000))
  due_ns=$(((fake_epoch - offset) * 1000000000))
  # The same faked clock the program reads: its minute boundary in real time must be due_ns.
  local fake_now real_now
  fake_now=$(LD_PRELOAD=$faketime_lib FAKETIME="$(printf '%+d' "$offset")" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 date +%s%N)
  real_now=$(date +%s%N)
  ((real_now - (fake_now - offset * 1000000000) < 100000000)) ||
    fail "libfaketime's offset is not what was asked"
  launch ours env LD_PRELOAD="$faketime_lib" FAKETIME="$(printf '%+d' "$offset")" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$program"
  sleep 0.3
  local w=${window[ours]}
  xdotool mousemove --window "$w" 105 10 click 1                        # ▲ minute: 09:06
  xdotool mousemove --window "$w" 144 46 click 1 mousemove 1020 760     # start
  local clicked_ns
  clicked_ns=$(date +%s%N)
  local title='設定時刻（09時06分）になりました！' line=""
  for ((i = 0; i < 150; i++)); do
    line=$(grep -m1 "^map .* $title\$" "${log[ours]}" || true)
    [[ -n "$line" ]] && break
    sleep 0.05
  done
  stop ours
  # A launch slowed by a busy machine may set the minute after; such a run times nothing.
  if ((clicked_ns > due_ns - 300000000)); then
    echo "bench: an alarm run started too late to time; dropped" >&2
    return 0
  fi
  if [[ -z "$line" ]]; then
    echo "bench: no alarm window titled $title" >&2
    record ours alarm_missed 1
    return 0
  fi
  record ours alarm_ms "$(awk -v m="$(awk '{print $4}' <<<"$line")" -v d="$due_ns" \
    'BEGIN {printf "%.1f", (m - d) / 1e6}')"
}
