#!/usr/bin/python3
# Walks the accessibility tree that AT-SPI serves for one application, as a screen reader reads it, and prints
# what it met: "actionable N" (the visible elements a user presses, toggles, chooses or types into), then one
# line "ROLE: NAME" per such element, in the tree's order (NAME empty for an element without a name). Exit status 2 when the application is not on the bus.
#
#     atspi_walk.py APPLICATION-NAME
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

R = Atspi.Role
ACTIONABLE = {R.PUSH_BUTTON, R.TOGGLE_BUTTON, R.CHECK_BOX, R.RADIO_BUTTON, R.PAGE_TAB, R.MENU_ITEM,
              R.RADIO_MENU_ITEM, R.CHECK_MENU_ITEM, R.COMBO_BOX, R.SPIN_BUTTON, R.SLIDER, R.LINK}
TEXT_ENTRIES = {R.ENTRY, R.TEXT, R.PASSWORD_TEXT}


def walk(node, depth, found):
    # Bounded, as a tree that loops back on itself must not hang the walk.
    if node is None or depth > 64:
        return
    # Visible, not only showing: a control scrolled out of the page's view is still one the reader reaches.
    states = node.get_state_set()
    if depth > 1 and not states.contains(Atspi.StateType.VISIBLE):
        return
    role = node.get_role()
    editable = role in TEXT_ENTRIES and states.contains(Atspi.StateType.EDITABLE)
    if role in ACTIONABLE or editable:
        found.append((node.get_role_name(), node.get_name() or ""))
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1, found)


def main():
    wanted = sys.argv[1]
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == wanted:
            found = []
            walk(app, 0, found)
            print("actionable %d" % len(found))
            for role, name in found:
                print("%s: %s" % (role, name.strip()))
            return 0
    print("no application named %s on the bus" % wanted)
    return 2


sys.exit(main())
