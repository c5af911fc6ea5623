#!/usr/bin/python3
"""Prints what a screen reader finds on screen in the windows of one process, read through the
accessibility bus (AT-SPI): one line per element that is showing, "<role>|<name>|<description>",
indented by depth, and "|focused" after it for the element with the keyboard focus; elements
with neither a name nor a description print only their role. Hidden
elements and what they hold are left out, and so is the web view's page (its tree is the
page's, not the window's).
With --press NAME, instead presses the showing button of that name (its first action, as a
screen reader's user would) and prints nothing; the exit code says whether it was found.
Usage: accessible_tree.py <pid> [--press NAME]"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

MAX_DEPTH = 40


def walk(element, depth):
    try:
        role = element.get_role_name()
        name = element.get_name() or ""
        description = element.get_description() or ""
        states = element.get_state_set()
        showing = states.contains(Atspi.StateType.SHOWING)
        focused = states.contains(Atspi.StateType.FOCUSED)
    except Exception:  # an element that went while it was read
        return
    if depth > 0 and not showing:
        return
    line = "|".join([role, name, description])
    print("  " * depth + (line + "|focused" if focused else line.rstrip("|")))
    if role in ("document web", "document frame") or depth >= MAX_DEPTH:
        return
    for index in range(element.get_child_count()):
        child = element.get_child_at_index(index)
        if child is not None:
            walk(child, depth + 1)


def press(element, name, depth=0):
    try:
        states = element.get_state_set()
        if depth > 0 and not states.contains(Atspi.StateType.SHOWING):
            return False
        if element.get_role_name() == "push button" and element.get_name() == name:
            return element.do_action(0)
        if element.get_role_name() in ("document web", "document frame") or depth >= MAX_DEPTH:
            return False
        for index in range(element.get_child_count()):
            child = element.get_child_at_index(index)
            if child is not None and press(child, name, depth + 1):
                return True
    except Exception:  # an element that went while it was read
        pass
    return False


def main():
    pid = int(sys.argv[1])
    button = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--press" else None
    desktop = Atspi.get_desktop(0)
    found = False
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is None:
            continue
        try:
            if application.get_process_id() != pid:
                continue
        except Exception:
            continue
        if button is not None:
            found = found or press(application, button)
        else:
            found = True
            walk(application, 0)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
