#!/usr/bin/python3
"""A screen reader's road through the program over the real AT-SPI bus: find the controls by
name, press them, read the countdown, and see what the alarm window reports.

    atspi_client.py STEP...   (steps below; each fails the run with a message when it does not hold)
"""
import sys
import time

import pyatspi

IDLE = "キラメトロ（待機中）"
ALARM = "設定時間（00時間01分）が経過しました！"


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail(f"waited {seconds:.0f} s for {what}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "kirametoro":
            return app
    return None


def frames():
    app = application()
    if app is None:
        return []
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def frame(name=None, test=None):
    for candidate in frames():
        if candidate is None or not showing(candidate):
            continue
        if (name is not None and candidate.name == name) or (test is not None and test(candidate.name)):
            return candidate
    return None


def find(root, name, role=None):
    if root.name == name and (role is None or root.getRole() == role) and showing(root):
        return root
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is not None:
            found = find(child, name, role)
            if found is not None:
                return found
    return None


def control(root, name):
    return wait_for(f"a control named {name}", lambda: find(root, name))


def press(root, name):
    node = control(root, name)
    if not node.getState().contains(pyatspi.STATE_ENABLED):
        fail(f"{name} is disabled")
    node.queryAction().doAction(0)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def is_countdown(title):
    return len(title) == 8 and title[2] == ":" and title[5] == ":" and title.replace(":", "").isdigit()


def step_countdown():
    main = wait_for("the idle main window", lambda: frame(IDLE))
    press(main, "時間")
    wait_for("duration mode checked",
             lambda: control(main, "時間").getState().contains(pyatspi.STATE_CHECKED))
    if control(main, "時刻").getState().contains(pyatspi.STATE_CHECKED):
        fail("both mode buttons checked")
    press(main, "分を上げる")
    wait_for("the set time reading 00時間01分", lambda: text_of(control(main, "設定")) == "00時間01分")
    print("ok: duration mode and one minute set through the bus")

    press(main, "開始")
    strip = wait_for("the strip titled with the countdown", lambda: frame(test=is_countdown))
    first = strip.name
    wait_for("the countdown going down", lambda: is_countdown(strip.name) and strip.name < first)
    print(f"ok: the countdown reads {first}, then {strip.name}")


def step_alarm(want_modal):
    alarm = wait_for("the alarm window", lambda: frame(ALARM), seconds=30)
    states = alarm.getState()
    if want_modal and not states.contains(pyatspi.STATE_MODAL):
        fail("the alarm window is not reported as modal")
    stop = control(alarm, "アラームを止める")
    main = frame(test=lambda title: title != ALARM)
    if main is not None and find(main, "停止") is not None:
        if find(main, "停止").getState().contains(pyatspi.STATE_ENABLED):
            fail("the strip's stop button takes presses under the alarm")
    stop.queryAction().doAction(0)
    wait_for("the alarm window gone", lambda: frame(ALARM) is None)
    wait_for("the idle main window back", lambda: frame(IDLE))
    print("ok: the alarm window" + (" is modal and" if want_modal else "") +
          " goes with its stop button; the panel is back")


def main(steps):
    wait_for("the program on the accessibility bus", application, seconds=30)
    for step in steps:
        if step == "countdown":
            step_countdown()
        elif step == "alarm":
            step_alarm(want_modal=True)
        else:
            fail(f"unknown step {step}")


if __name__ == "__main__":
    main(sys.argv[1:])
