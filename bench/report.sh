# The benchmark's statistics, sourced by bench/run: the table of medians and spreads from the
# sample files in $work, with our figures as ratios to the floor and the peer, and the guard
# against clear regressions.
# shellcheck shell=bash disable=SC2154  # work, runs, cost_runs, ...: bench/run's

# "median min max p95 q1 q3" of a sample file (nearest rank).
stats() {
  [[ -s "$1" ]] || return 0
  sort -g "$1" | awk '
    function rank(p) { r = int(p * NR + 0.999999); return r < 1 ? 1 : r }
    {v[NR] = $1}
    END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      print m, v[1], v[NR], v[rank(0.95)], v[rank(0.25)], v[rank(0.75)] }'
}
median() { stats "$work/$1.$2" | awk '{print $1}'; }

fmt='function f(v) { return v >= 100 ? sprintf("%.0f", v) : v >= 10 ? sprintf("%.1f", v) : sprintf("%.2f", v) }'

cell() {
  local file=$work/$1.$2 scale=$3
  [[ -s "$file" ]] || { printf '%-24s' "-" && return; }
  stats "$file" | awk -v s="$scale" "$fmt"'
    { if ($2 == $3) printf "%-24s", f($1 * s)
      else printf "%-24s", f($1 * s) " (" f($2 * s) "-" f($3 * s) ")" }'
}

# Ours against another: the median of the paired ratios where pairs were measured, else the
# ratio of the medians.
ratio() {
  local other=$1 metric=$2 a b
  if [[ "$other" == floor && -s "$work/pair.$metric" ]]; then
    printf '%-9s' "$(median pair "$metric" | awk '{printf "%.2fx", $1}')"
    return
  fi
  a=$(median ours "$metric") b=$(median "$other" "$metric")
  if [[ -z "$a" || -z "$b" ]]; then
    printf '%-9s' "-"
  else
    awk -v a="$a" -v b="$b" 'BEGIN {
      if (b == 0) printf "%-9s", (a == 0 ? "1.00x" : "-")
      else printf "%-9s", sprintf("%.2fx", a / b) }'
  fi
}

row() {
  local label=$1 metric=$2 scale=${3:-1}
  printf '%-28s' "$label"
  for name in ours floor peer; do cell "$name" "$metric" "$scale"; done
  ratio floor "$metric"
  ratio peer "$metric"
  echo
}

# The spread of the paired ratios: median, quartiles and range (LABEL METRIC UNIT [PAIRS]).
spread() {
  local label=$1 metric=$2 unit=$3 file=$work/${4:-pair}.$2
  [[ -s "$file" ]] || return 0
  printf '%-36s' "$label"
  stats "$file" | awk -v n="$(wc -l <"$file")" -v unit="$unit" '
    { printf "%.2fx  quartiles %.2f-%.2f  range %.2f-%.2f  (%d %s)\n", $1, $5, $6, $2, $3, n, unit }'
}

print_table() {
  echo
  echo "Machine: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores," \
    "Linux $(uname -r), Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?')"
  echo "Load (1, 5, 15 min): $load_start at the start, $(load) at the end"
  echo "Runs: $runs launches each, $cost_runs x $windows x ${seconds} s cost windows per state," \
    "$alarm_runs alarms; median (min-max)"
  echo "Peer: ${peer:-not installed (ktimer)}"
  printf '%-28s%-24s%-24s%-24s%-9s%-9s\n' "" ours floor peer "/floor" "/peer"
  row "start-up to mapped (ms)" startup_ms
  row "start-up to painted (ms)" first_paint_ms
  row "RSS after 3 s idle (MiB)" rss_kib 0.0009765625
  row "PSS after 3 s idle (MiB)" pss_kib 0.0009765625
  row "CPU idle (ms/s)" cpu_idle
  row "wake-ups idle (/s)" wake_idle
  row "painted idle (px/s)" paint_idle
  row "CPU counting (ms/s)" cpu_count
  row "wake-ups counting (/s)" wake_count
  row "painted counting (px/s)" paint_count
  row "executable (KiB)" exe_kib
  row "shared libraries (count)" libs
  row "shared libraries (MiB)" libs_mib
  if [[ -s "$work/ours.alarm_ms" ]]; then
    read -r m lo hi p95 _ < <(stats "$work/ours.alarm_ms")
    printf '%-28s%s\n' "alarm latency (ms)" "median $m, p95 $p95 (min $lo, max $hi; $(wc -l <"$work/ours.alarm_ms") alarms)"
  fi
  if [[ -s "$work/ours.alarm_missed" ]]; then
    echo "alarms missed: $(wc -l <"$work/ours.alarm_missed")"
  fi
  echo
  echo "Ours / floor, paired (start-ups in turns, costs in the same windows):"
  spread "start-up to mapped" startup_ms pairs
  spread "start-up to painted" first_paint_ms pairs
  spread "CPU idle" cpu_idle windows
  spread "wake-ups idle" wake_idle windows
  spread "CPU counting" cpu_count windows
  spread "wake-ups counting" wake_count windows
  echo
  echo "Ours / the floor writing its title and icon name each second too (the taskbar text), paired:"
  spread "CPU counting" cpu_count windows tpair
  spread "wake-ups counting" wake_count windows tpair
}

# The Windows part: the program and the Win32 floor under Wine, the ratio the median of the
# paired ones.
wrow() {
  local label=$1 metric=$2 scale=${3:-1}
  printf '%-36s' "$label"
  cell wours "$metric" "$scale"
  cell wfloor "$metric" "$scale"
  if [[ -s "$work/wpair.$metric" ]]; then
    median wpair "$metric" | awk '{printf "%.2fx", $1}'
  else
    printf -- '-'
  fi
  echo
}

print_windows_table() {
  echo
  echo "Windows, 64-bit build under $("$wine" --version 2>/dev/null || echo Wine), each program with a Wine server of its own:"
  printf '%-36s%-24s%-24s%s\n' "" ours "Win32 floor" "/floor"
  wrow "start-up to mapped (ms)" startup_ms
  wrow "start-up to painted (ms)" first_paint_ms
  wrow "RSS after 3 s idle (MiB)" rss_kib 0.0009765625
  wrow "CPU idle (ms/s)" cpu_idle
  wrow "wake-ups idle (/s)" wake_idle
  wrow "CPU counting (ms/s)" cpu_count
  wrow "wake-ups counting (/s)" wake_count
  wrow "CPU counting, with server (ms/s)" cpusrv_count
  wrow "wake-ups counting, with server (/s)" wakesrv_count
  wrow "painted counting (px/s)" paint_count
  echo
  echo "Ours / Win32 floor, paired:"
  spread "start-up to painted" first_paint_ms pairs wpair
  spread "CPU idle" cpu_idle windows wpair
  spread "wake-ups idle" wake_idle windows wpair
  spread "CPU counting" cpu_count windows wpair
  spread "wake-ups counting" wake_count windows wpair
  spread "CPU counting, with server" cpusrv_count windows wpair
  spread "wake-ups counting, with server" wakesrv_count windows wpair
}

# Status 1 on a clear regression only: fastest start-up over 2x the floor's, RSS over 1.5x the
# floor, CPU while counting over 3x the floor.
check_regressions() {
  local status=0
  # Start-up compares the fastest launches: load on a shared machine only ever adds time, while
  # a real regression slows every launch.
  # shellcheck disable=SC2317  # called through check
  fastest() { stats "$work/$1.$2" | awk '{print $2}'; }
  check() {
    local metric=$1 limit=$2 of=${3:-median} a b
    a=$($of ours "$metric") b=$($of floor "$metric")
    [[ -n "$a" && -n "$b" ]] || return 0
    if awk -v a="$a" -v b="$b" -v l="$limit" 'BEGIN {exit !(a > b * l)}'; then
      echo "bench: REGRESSION: $metric ($of) is $a against the floor's $b (limit ${limit}x)" >&2
      status=1
    fi
  }
  check startup_ms 2 fastest
  check rss_kib 1.5
  # CPU compares the windows both programs shared.
  if [[ -s "$work/pair.cpu_count" ]] &&
    awk -v r="$(median pair cpu_count)" 'BEGIN {exit !(r > 3)}'; then
    echo "bench: REGRESSION: CPU while counting is $(median pair cpu_count)x the floor's (limit 3x)" >&2
    status=1
  fi
  return "$status"
}
