#!/usr/bin/env python3
"""Drives the real velmora program in its own X display to the option pages
where a list opens near the foot or the top of the screen, and checks that
every open drop-down list stands within the screen, above its box when the
room below is short. Screenshots of the pages go to
<build>/test-output/player/e2e-readable/.

usage: readable_e2e.py <build folder>
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import e2e_main, run_steps  # noqa: E402
from player_e2e import CONTENT, Session, check, close_player, prepare  # noqa: E402

NAV_OPTIONS = (69, 454)
TILE_CREDIT = (903, 560)
CREDIT_MODE = (283, 250)
KEY_LIST_1 = (640, 305)                 # the 58 keys, near the top
PLAY_NOW_PRICE = (822, 590)             # a list at the foot of the page


def changed_rows(before, after, left, right):
    """The first and last rows where the pictures differ between columns
    left and right: an open list is drawn into the main window."""
    rows = [y for y in range(before.height)
            if any(sum(abs(a - b) for a, b in zip(before.pixel(x, y), after.pixel(x, y))) > 60
                   for x in range(left, right, 3))]
    return (rows[0], rows[-1]) if rows else (0, -1)


def open_list(s, point):
    """Opens the list of the box at point; the rows it takes on the screen."""
    before = s.display.screenshot()
    s.click(point)
    time.sleep(0.8)
    after = s.shot("list-at-%d-%d" % point)
    return changed_rows(before, after, point[0] - 40, point[0] + 60)


def close_list(s):
    s.display.key("Escape")
    time.sleep(0.5)


def credit_lists(s):
    s.start_player("player.log")
    before = s.region(CONTENT)
    s.click(NAV_OPTIONS)
    s.wait_changed(CONTENT, before, what="the options menu")
    before = s.region(CONTENT)
    s.click(TILE_CREDIT)
    s.wait_changed(CONTENT, before, what="the credit page")
    time.sleep(0.5)
    s.shot("credit-page")
    before = s.region(CONTENT)
    s.click(CREDIT_MODE)
    s.wait_changed(CONTENT, before, what="credit mode on")

    top, bottom = open_list(s, KEY_LIST_1)
    check(bottom - top > 150, "the key list did not open: rows %d to %d" % (top, bottom))
    check(top >= KEY_LIST_1[1] - 20, "the key list runs up over its box: rows %d to %d" % (top, bottom))
    check(bottom < 767, "the key list runs off the foot of the screen: rows %d to %d" % (top, bottom))
    close_list(s)

    top, bottom = open_list(s, PLAY_NOW_PRICE)
    check(bottom - top > 150, "the price list did not open: rows %d to %d" % (top, bottom))
    check(bottom < PLAY_NOW_PRICE[1] + 20, "the price list at the foot opened downward: rows %d to %d"
          % (top, bottom))
    check(top > 0, "the price list runs off the top of the screen: rows %d to %d" % (top, bottom))
    close_list(s)


def main():
    def body(build, work, display, output):
        run_steps((credit_lists,), lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "e2e-readable"), "velmora-readable-", 300, ("Xvfb", "xdotool", "xwd"),
                    prepare, body)


if __name__ == "__main__":
    sys.exit(main())
