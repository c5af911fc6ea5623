#!/usr/bin/python3
"""Prints what a screen reader finds on screen in the windows of one process, read through the
accessibility bus (AT-SPI): one line per element that is showing, "<role>|<name>|<description>",
indented by depth, and "|focused" after it for the element with the keyboard focus; elements
with neither a name nor a description print only their role. Hidden
elements and what they hold are left out, and so is the web view's page (its tree is the
page's, not the window's).
Usage: accessible_tree.py <pid>"""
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


def main():
    pid = int(sys.argv[1])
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
        found = True
        walk(application, 0)
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main())
