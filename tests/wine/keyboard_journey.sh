#!/usr/bin/env bash
# The whole journey by keys alone in the Windows program, as in the X test: Down, 2, 5 and Enter
# start 00:25, Escape stops, Enter starts again; Space, Escape and Enter each end an alarm once.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
keys_alone_journey
