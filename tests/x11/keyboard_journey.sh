#!/usr/bin/env bash
# The whole journey by keys alone, no click anywhere: Down, 2, 5 and Enter start 00:25, Escape
# stops, Enter starts it again; then a one-minute countdown's alarm is ended by Space, the next
# by Escape and the next by Enter, each once, the setting panel coming back with the focus.
source "$(dirname "$0")/lib.sh"

start_program "@2024-01-01 09:05:30 x10"
main=$(wait_main_window)
keys_alone_journey
