#!/usr/bin/env python3
"""Drives the real velmora program in its own X display to the option pages
where a list opens near the foot or the top of the screen, and checks that
every open drop-down list stands within the screen, above its box when the
room below is short. Screenshots of the pages go to
<build>/test-output/player/e2e-readable/.

usage: readable_e2e.py <build folder>
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XDisplay, XSessionError, require_tools, wait_until  # noqa: E402
from player_e2e import CONTENT, Failure, Session, check, prepare  # noqa: E402

NAV_OPTIONS = (69, 454)
TILE_CREDIT = (903, 560)
CREDIT_MODE = (283, 250)
KEY_LIST_1 = (640, 305)                 # the 58 keys, near the top
PLAY_NOW_PRICE = (822, 590)             # a list at the foot of the page
SCREEN = (0, 0, 1024, 768)


def inside(box, room):
    return (box[0] >= room[0] and box[1] >= room[1] and box[0] + box[2] <= room[0] + room[2]
            and box[1] + box[3] <= room[1] + room[3])


def open_list(s, point, known):
    s.click(point)
    box = s.new_window(known, what="the open list")
    s.shot("list-at-%d-%d" % point)
    return box


def close_list(s):
    s.display.key("Escape")
    wait_until(lambda: not s.own_windows(), 5, what="the list to close")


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
    known = s.own_windows()

    keys = open_list(s, KEY_LIST_1, known)
    check(inside(keys, SCREEN), "the key list %s runs off the screen" % (keys,))
    check(keys[1] >= KEY_LIST_1[1], "the key list opened upward from the top of the page: %s" % (keys,))
    check(keys[3] < 768 // 2, "the key list is not capped: %s" % (keys,))
    close_list(s)

    prices = open_list(s, PLAY_NOW_PRICE, known)
    check(inside(prices, SCREEN), "the price list %s runs off the screen" % (prices,))
    check(prices[1] + prices[3] <= PLAY_NOW_PRICE[1], "the price list at the foot did not open upward: %s"
          % (prices,))
    close_list(s)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    output = os.path.join(build, "test-output", "player", "e2e-readable")
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    require_tools("Xvfb", "xdotool", "xwd")
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(Failure("the test ran out of time")))
    signal.alarm(300)
    work = tempfile.mkdtemp(prefix="velmora-readable-")
    session = None
    try:
        prepare(build, work)
        with XDisplay() as display:
            session = Session("credit-lists", build, work, display, output)
            try:
                credit_lists(session)
                print("ok   credit_lists")
            finally:
                if session.player:
                    session.player.stop()
        return 0
    except (Failure, XSessionError, subprocess.SubprocessError) as error:
        print("FAIL %s" % error)
        if session:
            print("     screenshots and logs in %s" % output)
        return 1
    finally:
        signal.alarm(0)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
