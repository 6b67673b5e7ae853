#!/usr/bin/env bash
# On a denser screen (the prefix's LogPixels at 144 and 192) the windows are their 96-DPI design
# scaled by the DPI: the client areas, centred on the screen by their scaled size, and clicks at
# the scaled places reach the elements drawn there, through a countdown, its alarm and ■. A change
# of DPI lays the window out again, and a stop at the right edge keeps the panel on the screen;
# a screen reader finds the elements where they are drawn.
source "$(dirname "$0")/lib.sh"

# Windows scales a program that does not declare itself aware of each monitor's DPI as a bitmap.
# Wine 8 takes every program for per-monitor aware whatever its manifest says, so the manifest is
# read from the file.
manifest_awareness=$(grep -ao '<dpiAwareness [^>]*>[^<]*' "$program" | sed 's/.*>//' || true)
[[ "$manifest_awareness" == PerMonitorV2* ]] ||
  fail "the manifest declares DPI awareness '$manifest_awareness', not PerMonitorV2"
pass "the manifest declares awareness of each monitor's DPI ($manifest_awareness)"

# The client area is W x H at 96 DPI scaled, give or take a pixel.
has_scaled_size() {
  local w h
  read -r w h < <(size_of "$1")
  (($(near "$w" "$(scaled "$2")") && $(near "$h" "$(scaled "$3")")))
}
near() { echo $((${1} - ${2} <= 1 && ${2} - ${1} <= 1)); }
wait_scaled_size() {
  wait_until has_scaled_size "$1" "$2" "$3" ||
    fail "$4 at $dpi DPI: $(size_of "$1"), not $2 x $3 scaled ($(scaled "$2") x $(scaled "$3"))"
}
click() { click_at "$1" "$(scaled "$2")" "$(scaled "$3")"; }
# The sizes of the window's icons as the window manager has them, "WxH WxH".
icon_sizes() {
  xprop -id "$1" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' |
    awk -F, '{ for (i = 1; i < NF; i += 2 + $i * $(i + 1)) printf "%s%sx%s", (i > 1 ? " " : ""), $i, $(i + 1) }'
}
# The icons the system asks for at the DPI: 32 and 16 pixels at 96 DPI, scaled.
has_icons_for_dpi() { [[ "$(icon_sizes "$1")" == "$(scaled 32)x$(scaled 32) $(scaled 16)x$(scaled 16)" ]]; }
# A screen reader's view (see probe/oleacc_probe.cpp): what it finds at a point of the screen, and
# where it is told an element is, "X,Y,W,H" on the screen.
oleaccprobe_exe=$(dirname "$wininfo_exe")/oleaccprobe.exe
found_at() { "$wine" "$oleaccprobe_exe" at "$1" "$2" 2>&1 | tr -d '\r' | sed -n 's/^at\tname=//p'; }
location_of() {
  "$wine" "$oleaccprobe_exe" list "$idle_title" 2>&1 | tr -d '\r' |
    awk -F'\t' -v name="name=$1" '$1 == "child" && $5 == name { sub(/^rect=/, "", $8); print $8; exit }'
}
# The alarm window's ■ sit at its edges, so its width decides where the right one is.
one_minute_alarm_title='設定時間（00時間01分）が経過しました！'

for dpi in 144 192; do
  scaled() { echo $((($1 * dpi + 48) / 96)); }
  set_prefix_dpi "$dpi"
  start_program "@2024-01-01 09:05:30 x10"
  main=$(wait_main_window)
  line=$(main_line)
  [[ "$(field "$line" dpi)" == "$dpi" ]] || fail "Wine gives the main window $(field "$line" dpi) DPI, not $dpi"
  wait_scaled_size "$main" 223 71 "the idle panel"
  # Centred by its scaled size: the screen's size reaches the program in the same units.
  IFS=, read -r left top right bottom <<<"$(field "$line" rect)"
  (($(near "$left" $(((1024 - (right - left)) / 2))) &&
    $(near "$top" $(((768 - (bottom - top)) / 2))))) ||
    fail "at $dpi DPI the window at $left,$top size $((right - left)) x $((bottom - top)) is not centred"
  wait_until has_icons_for_dpi "$main" || fail "at $dpi DPI the window's icons are $(icon_sizes "$main")"
  pass "$dpi DPI: the idle panel is $(size_of "$main"), centred, with icons of $(icon_sizes "$main")"

  # ▲ minute lies at 93,1, 24 x 18, on the panel at the client's corner.
  read -r x y _ _ < <(client_geometry "$main")
  expected=$((x + $(scaled 93))),$((y + $(scaled 1))),$(($(scaled 117) - $(scaled 93))),$(($(scaled 19) - $(scaled 1)))
  [[ "$(location_of 分を上げる)" == "$expected" ]] ||
    fail "at $dpi DPI a screen reader has ▲ minute at $(location_of 分を上げる), not $expected"
  found=$(found_at $((x + $(scaled 105))) $((y + $(scaled 10))))
  [[ "$found" == 分を上げる ]] || fail "at $dpi DPI a screen reader finds '$found' on ▲ minute"
  pass "$dpi DPI: a screen reader finds ▲ minute where it is drawn, at $expected"

  click "$main" 175 58 # 時間
  wait_until panel_is "$main" "$lime" || fail "at $dpi DPI a click on 時間 did not reach it"
  click "$main" 105 10 # ▲ minute: 00:01
  click "$main" 144 46 # ▶
  wait_scaled_size "$main" 185 41 "the strip"
  wait_until is_counting "$main" || fail "at $dpi DPI no countdown: '$(window_title "$main")'"
  pass "$dpi DPI: clicks at the scaled places start the countdown; the strip is $(size_of "$main")"

  alarm=$(wait_window "$one_minute_alarm_title")
  wait_scaled_size "$alarm" 672 190 "the alarm window"
  click "$alarm" 12 95 # the left ■
  wait_until is_hidden "$alarm" || fail "at $dpi DPI ■ does not end the alarm"
  wait_scaled_size "$main" 222 71 "the panel after the alarm"
  pass "$dpi DPI: the alarm is $(size_of "$alarm"); its ■ brings back the panel, $(size_of "$main")"

  # Moved to a monitor of the other density: laid out again at its DPI, clicks mapped by it.
  # (Wine keeps one DPI for every window, so the message comes from the probe, as Windows sends
  # it, and the system's own controls still draw at Wine's.)
  from=$dpi
  dpi=$((from == 144 ? 192 : 144))
  "$wine" "$wininfo_exe" dpi-changed "$(main_line | awk '{print $2}')" "$dpi" ||
    fail "the probe could not send WM_DPICHANGED"
  wait_scaled_size "$main" 222 71 "the panel after a change from $from DPI"
  click "$main" 175 35 # 時刻
  wait_until panel_is "$main" "$aqua" || fail "after a change to $dpi DPI a click on 時刻 did not reach it"
  wait_until has_icons_for_dpi "$main" || fail "at $dpi DPI the window's icons are $(icon_sizes "$main")"
  pass "from $from to $dpi DPI: the panel is $(size_of "$main"), clicks land at the new places, icons of $(icon_sizes "$main")"
  dpi=$from

  close_with_alt_f4 "$main"
  wait_until has_ended || fail "at $dpi DPI the program did not end"
done

# The screen's size is in the same units as the windows' places: a stop with the strip dragged
# against the right edge puts the panel's right edge on the screen's, not beyond it or short.
dpi=144
set_prefix_dpi "$dpi"
start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
click "$main" 175 58 # 時間
click "$main" 105 10 # ▲ minute: 00:01
click "$main" 144 46 # ▶
wait_scaled_size "$main" 185 41 "the strip"
read -r _ y _ _ < <(client_geometry "$main")
drag_window_to "$main" "$(scaled 60)" "$(scaled 15)" $((1024 - $(scaled 185) - 10)) "$y"
wait_until is_at "$main" $((1024 - $(scaled 185) - 10)) "$y" ||
  fail "the strip is at $(client_geometry "$main") after the drag"
click "$main" 165 20 # ■
wait_scaled_size "$main" 222 71 "the panel after ■"
panel_right() { field "$(main_line)" rect | cut -d, -f3; }
panel_at_edge() { (($(panel_right) == 1023 || $(panel_right) == 1024)); }
wait_until panel_at_edge || fail "at $dpi DPI the panel ends at $(panel_right), not at the screen's 1024"
pass "$dpi DPI: stopped near the right edge, the panel ends at $(panel_right) of 1024"
