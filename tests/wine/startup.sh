#!/usr/bin/env bash
# The Windows program opens its main window centred and above other windows, with one taskbar
# entry titled with the application title; real clicks set the time; closing it ends it.
source "$(dirname "$0")/lib.sh"

reference_cells "@2024-01-01 10:05:30" "$out/cells-1005.png"

start_program "@2024-01-01 09:05:30"
main=$(wait_main_window)
wait_until is_above "$main" || fail "the main window is not above other windows"
wait_until has_size "$main" 223 71 || fail "client area $(size_of "$main"), not 223 x 71"
read -r x y w h < <(client_geometry "$main")

# Windows' side: centred with the system's own frame, the X window where the client area is.
line=$(wininfo_of "$idle_title")
[[ -n "$line" ]] || fail "the probe does not see the main window: $(wininfo)"
IFS=, read -r left top right bottom <<<"$(field "$line" rect)"
((left == (1024 - (right - left)) / 2 && top == (768 - (bottom - top)) / 2)) ||
  fail "window at $left,$top size $((right - left)) x $((bottom - top)) is not centred"
[[ "$(field "$line" client)" == "$x,$y,223,71" ]] ||
  fail "Windows has the client at $(field "$line" client), X at $x,$y"
[[ "$(field "$line" topmost)" == 1 ]] || fail "not in the topmost layer: $line"
pass "centred, 223 x 71, above"

# One taskbar entry: the application window, titled with the application title, owning both
# forms. The drop shadow follows the system version the program reads.
entries=$(wininfo | grep -c ' taskbar=1 ' || true)
((entries == 1)) || fail "$entries taskbar entries: $(wininfo)"
app=$(wininfo | grep ' taskbar=1 ')
[[ "$app" == *" title=Timer(待機中)" ]] || fail "taskbar entry: $app"
app_handle=$(awk '{print $2}' <<<"$app")
[[ "$(field "$line" owner)" == "$app_handle" ]] || fail "the main window is not owned by $app_handle"
alarm_line=$(wininfo_of '設定時間になりました！')
[[ "$(field "$alarm_line" owner)" == "$app_handle" && "$(field "$alarm_line" visible)" == 0 ]] ||
  fail "the alarm window is not a hidden owned window: $alarm_line"
read -r _ platform major minor < <(wininfo | grep '^system ')
shadow=0
((platform == 2 && major >= 5 && minor >= 1)) && shadow=1
(((($(field "$line" classstyle) & 0x20000) != 0) == shadow)) ||
  fail "class style $(field "$line" classstyle) on system $platform.$major.$minor"
title_is "$main" "$idle_title" || fail "X title $(window_title "$main")"
pass "one taskbar entry 'Timer(待機中)' owning both windows; drop shadow as the system version says"

wait_until panel_is "$main" "$aqua" || fail "the setting panel is not aqua"
screenshot idle.png
# A real click on ▲ hour: 09:05 becomes 10:05, as the program drew it at 10:05.
click_at "$main" 43 10
wait_until shows_cells "$main" "$out/cells-1005.png" || fail "+1 hour does not show 10:05"
# A right-button press anywhere does nothing.
click_at "$main" 60 15 3
holds_for 0.5 geometry_is "$main" "$x $y $w $h" || fail "a right press moved the window"
pass "clicks on the step buttons"

# The arrow keys move the mode selection, as a click: a click gives 時刻 the focus.
click_at "$main" 191 35
xdotool key Down
wait_until panel_is "$main" "$lime" || fail "Down on 時刻 did not switch to duration mode"
xdotool key Up
wait_until panel_is "$main" "$aqua" || fail "Up on 時間 did not switch back to clock mode"
pass "the arrow keys move the mode selection"

# Closing the window ends the program.
close_with_alt_f4 "$main"
wait_until has_ended || fail "the program did not end"
pass "closing ends the program"
