#!/usr/bin/python3
"""Runs Orca with its debug log written line by line, so a test reads what was spoken as it is.

    orca_speech.py DEBUG_FILE PREFS_DIR
"""
import builtins
import runpy
import sys

debug_file, prefs = sys.argv[1], sys.argv[2]
_open = builtins.open


def line_buffered_open(file, mode="r", buffering=-1, *args, **kwargs):
    if str(file) == debug_file and ("w" in mode or "a" in mode):
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = ["orca", "-u", prefs, "--debug-file=" + debug_file]
runpy.run_path("/usr/bin/orca", run_name="__main__")
