#!/usr/bin/env python3
"""Drives the real velmora program in its own X display to the option pages
where a list opens near the foot or the top of the screen, and checks that
every open drop-down list stands within the screen, above its box when the
room below is short, and that a song title too long for the bottom bar
ends there in an ellipsis. Drives the Configurator through each of its frames,
its build and its log, and checks that no caption runs into the edge of its
frame, where a caption too long for its box is cut. Screenshots go to
<build>/test-output/player/e2e-readable/.

usage: readable_e2e.py <build folder>
"""

import os
import sqlite3
import subprocess
import sys
import time
from contextlib import closing

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import e2e_main, run_steps, wait_until  # noqa: E402
from player_e2e import CONTENT, Player, Session, check, close_player, prepare  # noqa: E402
from operator_tools_e2e import Screen  # noqa: E402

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


# The bottom bar's artist and title (twips / 15) and a title too long for it.
BAR_CAPTION = (200, 708, 400, 22)
LONG_TITLE = ("Steel Town Serenade Of The Harbour Lights Played All Night Long Until The Title "
              "Runs Far Past The Bar And Should Be Cut At Its End")


def yellow_ink(picture):
    """The (x, y) of the caption's yellow text pixels."""
    return [(x, y) for y in range(picture.height) for x in range(picture.width)
            if (lambda r, g, b: r > 170 and g > 170 and b < 120)(*picture.pixel(x, y))]


def long_title_in_the_bar(s):
    """A song whose artist and title are longer than the bottom bar's caption
    plays: the caption ends in an ellipsis, its three dots low on the line,
    instead of a word cut off at the caption's edge."""
    library = os.path.join(s.home, "VLMRLibraries81.mdb")
    with closing(sqlite3.connect(library)) as db, db:
        db.execute("UPDATE MusicLibrary1 SET Title = ? WHERE Title = 'Steel Town Serenade'", (LONG_TITLE,))
    try:
        s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False",
                       NowPlayingScreen="False", ShowToolTips="False")
        with closing(sqlite3.connect(os.path.join(s.home, "Velmora81.mdb"))) as db, db:
            db.execute("DELETE FROM Queue")
        s.start_player("long-title.log")
        s.open_artist_page()
        s.add_track("Steel Town Serenade")
        wait_until(lambda: LONG_TITLE in s.history_titles(), 15, what="the long title to play")
        time.sleep(1)
        s.display.xdotool("mousemove", "--sync", 600, 300)
        caption = s.shot("long-title").crop(*BAR_CAPTION)
        ink = yellow_ink(caption)
        check(len(ink) > 200, "the bar shows no artist and title")
        left, right = min(x for x, _ in ink), max(x for x, _ in ink)
        top, bottom = min(y for _, y in ink), max(y for _, y in ink)
        check(right - left > caption.width // 2, "the caption takes %d of %d pixels" % (right - left, caption.width))
        # The ellipsis: the last few columns of ink hold dots on the base
        # line only, where a cut word would reach up to the letters' tops.
        end = [y for x, y in ink if x > right - 7]
        check(min(end) > top + (bottom - top) * 0.45,
              "the caption ends in letters reaching row %d of %d..%d, not in an ellipsis" % (min(end), top, bottom))
    finally:
        with closing(sqlite3.connect(library)) as db, db:
            db.execute("UPDATE MusicLibrary1 SET Title = 'Steel Town Serenade' WHERE Title = ?", (LONG_TITLE,))


class Configurator(Player):
    """The Configurator run in the display as Player runs the player."""

    def __init__(self, build, home, display, log_path):
        env = display.env()
        env["VELMORA_HOME"] = home
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen([os.path.join(build, "Velmora", "velmora-configurator")], env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)


# The Configurator's window, from its top left: the frame list's first
# entry, the frame's box (twips / 15) and the last columns inside the box,
# where only a caption cut by the end of its box leaves ink.
FRAME_LIST_FIRST = (60, 14)
FRAME_BOX = (176, 8, 536, 368)
CUT_STRIP = (702, 708)
UPDATE_LIBRARY = (92, 458)
VIEW_LOG = (660, 458)
LOG_TEXT = (400, 200)


def cut_rows(picture, origin):
    """The rows of the frame box with text ink in its last columns."""
    x0, y0 = origin
    _, top, _, height = FRAME_BOX
    return [y for y in range(y0 + top + 4, y0 + top + height - 4)
            if any(max(picture.pixel(x, y)) <= 110 for x in range(x0 + CUT_STRIP[0], x0 + CUT_STRIP[1]))]


def configurator_frames(s):
    s.set_settings(CreateLog="True", DownloadCoverArt="False", AutoLaunch="False")
    s.player = Configurator(s.build, s.home, s.display, os.path.join(s.output, "configurator.log"))
    box = wait_until(lambda: next((b for b in s.display.windows_named("Velmora Configurator.*")
                                   if s.region(b).painted()), None), 30, step=0.2,
                     what="the Configurator's window")
    origin = box[:2]
    frames = ("music-libraries", "album-covers", "options", "playlists", "password")
    s.click((origin[0] + FRAME_LIST_FIRST[0], origin[1] + FRAME_LIST_FIRST[1]))
    for n, name in enumerate(frames):
        if n:
            s.display.key("Down")
        time.sleep(0.6)
        rows = cut_rows(s.shot("configurator-" + name), origin)
        check(not rows, "a caption of the %s frame runs into the frame's edge (rows %s)" % (name, rows))

    # A build writes its log; the log frame's hint reads whole and its
    # menu holds the Print item the hint names.
    s.click((origin[0] + UPDATE_LIBRARY[0], origin[1] + UPDATE_LIBRARY[1]))
    view_log = (origin[0] + VIEW_LOG[0] - 40, origin[1] + VIEW_LOG[1] - 10, 80, 20)
    wait_until(lambda: s.region(view_log).painted(), 60, step=0.5, what="the View Log File button")
    s.click((origin[0] + VIEW_LOG[0], origin[1] + VIEW_LOG[1]))
    time.sleep(0.8)
    rows = cut_rows(s.shot("configurator-log"), origin)
    check(not rows, "a caption of the log frame runs into the frame's edge (rows %s)" % rows)
    before = s.display.windows_named(".*")
    s.display.click(origin[0] + LOG_TEXT[0], origin[1] + LOG_TEXT[1], button=3)
    menu = wait_until(lambda: [b for b in s.display.windows_named(".*") if b not in before], 5,
                      what="the log's menu")[0]
    # xwd leaves a window that lies over another black: the server's own picture.
    screen = Screen(s.display)
    try:
        time.sleep(0.5)
        picture = screen.picture()
        picture.save_png(os.path.join(s.output, "%s-%02d-configurator-log-menu.png" % (s.name, s.shots + 1)))
    finally:
        screen.close()
    s.display.key("Escape")
    check(picture.crop(*menu).painted(), "the log's menu is not painted")
    # Copy, Select All and Print, a row each.
    check(menu[3] >= 60, "the log's menu holds too few items (%d pixels high)" % menu[3])


def main():
    def body(build, work, display, output):
        run_steps((credit_lists, long_title_in_the_bar, configurator_frames), lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "e2e-readable"), "velmora-readable-", 300, ("Xvfb", "xdotool", "xwd"),
                    prepare, body)


if __name__ == "__main__":
    sys.exit(main())
