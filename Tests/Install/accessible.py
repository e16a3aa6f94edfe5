#!/usr/bin/python3
"""Finds a control of a running app through the desktop's accessibility bus (AT-SPI), as a
screen reader would, and reads or operates it.

  accessible.py [--app NAME] wait|press|checked|enabled ROLE NAME

wait: the control shows up (within 20 s); press: its default action (a click or a toggle);
checked / enabled: exit status 0 when the control is, 1 when it is not.
"""
import argparse
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find(node, role, name, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.get_role_name() == role and node.get_name() == name:
            return node
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return None
    for index in range(count):
        found = find(node.get_child_at_index(index), role, name, depth + 1)
        if found is not None:
            return found
    return None


def find_in_app(app_name, role, name):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == app_name:
            found = find(app, role, name)
            if found is not None:
                return found
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", default="Quarno Tirel")
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("command", choices=["wait", "press", "checked", "enabled"])
    parser.add_argument("role")
    parser.add_argument("name")
    args = parser.parse_args()

    deadline = time.monotonic() + args.timeout
    control = None
    while control is None:
        control = find_in_app(args.app, args.role, args.name)
        if control is None:
            if time.monotonic() > deadline:
                print(f"accessible.py: no {args.role} {args.name!r} in {args.app!r}", file=sys.stderr)
                return 2
            time.sleep(0.25)
    states = control.get_state_set()
    if args.command == "checked":
        return 0 if states.contains(Atspi.StateType.CHECKED) else 1
    if args.command == "enabled":
        return 0 if states.contains(Atspi.StateType.ENABLED) else 1
    if args.command == "press":
        with warnings.catch_warnings():  # the older name is the one this AT-SPI version has
            warnings.simplefilter("ignore", DeprecationWarning)
            names = [control.get_action_name(i) for i in range(control.get_n_actions())]
        if not names:
            print(f"accessible.py: {args.name!r} offers no action", file=sys.stderr)
            return 2
        preferred = next((i for i, n in enumerate(names) if n.lower() in ("toggle", "press", "click")), 0)
        control.do_action(preferred)
    return 0


if __name__ == "__main__":
    sys.exit(main())
