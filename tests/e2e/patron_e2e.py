#!/usr/bin/env python3
"""What a patron pays for, by real clicks in the real player: PLAY NOW!!
with Random Mode on plays at once and charges once; UP and then a tap where
REMOVE shows removes one song; a History row offers Play and Play plays it;
ADD ENTIRE ALBUM from the Artists screen of an artist on the demo's
compilation queues the album's songs there; the screen saver covers the
whole screen, and every touch on it only closes it; with the Auto DJ on a
bought song is counted when it plays; a credit key on the search keyboard
counts once and types nothing.
Runs on the whole demo library with a silent clock-paced sink. Screenshots
go to <build>/test-output/player/patron-e2e/.

usage: patron_e2e.py <build folder>
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import e2e_main, run_steps, wait_until  # noqa: E402
from player_e2e import (ADD_SONG, CONTENT, CREDITS_FIGURE, NAV_ARTISTS, NAV_HISTORY, NAV_QUEUE,  # noqa: E402
                        QUEUE_REMOVE, TRACK_X, TRACK_Y, Session, check, close_player)
from operator_tools_e2e import Screen  # noqa: E402

# Where things are on the 1024x768 screen (twips / 15, the screens hosted at 136,108).
ARTIST_BUTTON_Y = [round(108 + (360 + 685 * i) / 15) for i in range(13)]   # the artist buttons, top down
ARTIST_BUTTON_X = 733
PLAY_NOW = (761, 528)                 # the album page's PLAY NOW!!
PLAY_ALBUM = (324, 476)               # ADD ENTIRE ALBUM TO QUEUE
QUEUE_ROW_3 = (380, 490)              # the queue screen's second waiting row (number 3.)
QUEUE_UP = (867, 378)
HISTORY_ROW_1 = (531, 172)
HISTORY_PLAY = (234, 664)
NAV_SEARCH = (69, 270)
SEARCH_ENTRY = (552, 178)             # the keyboard's text box
SEARCH_ENTRY_START = (276, 164, 60, 29)  # where the first typed characters show
BACK_BUTTON = (152, 25, 80, 80)       # shows once an album is open
COVERS = [(258, 215), (626, 415), (810, 615)]   # cover centres on the covers' page

# The compilation's artist whose songs the test queues, and those songs as
# their album page lists them (by track).
COMPILATION_ARTIST = "Island Cartography"
ARTIST_TRACKS = ["Harbour Skank", "Compass Rose"]


def prepare(build, work):
    """A program folder with the whole demo library built."""
    home = os.path.join(work, "program")
    source = os.path.join(build, "Velmora")
    shutil.copytree(source, home, ignore=shutil.ignore_patterns("velmora", "velmora-configurator"))
    music = os.path.join(work, "music")
    subprocess.run([os.path.join(build, "tools", "velmora-demo-music"), music],
                   check=True, stdout=subprocess.DEVNULL, timeout=300)
    with sqlite3.connect(os.path.join(home, "VLMRSettings.mdb")) as db:
        db.execute("INSERT INTO Settings (SettingName, SettingValue) VALUES ('MusicPath', ?) "
                   "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue", (music,))
    env = dict(os.environ, VELMORA_HOME=home, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(source, "velmora-configurator"), "Y"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=180)


def artists(s):
    return [r[0] for r in s.query("VLMRLibraries81.mdb",
                                  "SELECT DISTINCT Artist FROM MusicLibrary1 ORDER BY Artist")]


def open_compilation_artist(s):
    """The Artists screen, then the compilation's artist: their only album opens."""
    before = s.region(CONTENT)
    s.click(NAV_ARTISTS)
    s.wait_changed(CONTENT, before, what="the artist screen")
    s.wait_steady(CONTENT)
    index = artists(s).index(COMPILATION_ARTIST)
    check(index < len(ARTIST_BUTTON_Y), "%s is not on the first artist page" % COMPILATION_ARTIST)
    before = s.region(CONTENT)
    s.click((ARTIST_BUTTON_X, ARTIST_BUTTON_Y[index]))
    s.wait_changed(CONTENT, before, what="%s's album" % COMPILATION_ARTIST)
    time.sleep(0.5)


def times_played(s, title):
    rows = s.query("VLMRLibraries81.mdb", "SELECT TimesPlayed FROM MusicLibrary1 WHERE Title = ?", (title,))
    return rows[0][0] if rows else None


def buy_credits(s, presses):
    for _ in range(presses):
        before = s.region(CREDITS_FIGURE)
        s.display.key("5")
        s.wait_changed(CREDITS_FIGURE, before, what="the credits figure after the credit key")
        time.sleep(0.3)


def random_play_now(s):
    """PLAY NOW!! with Random Mode on and a random up-next song waiting."""
    s.set_settings(CreditMode="True", CreditsPerSong="1", CreditsPerTopSong="2", CreditsPerPlayNow="3",
                   CreditKey1="53", CreditKey1Enabled="True", CreditKey1Credits="3",
                   AutoRandomOnStartup="True", ShowUpNext="True", CrossFade="False", SaveQueue="True",
                   ScreenSaverMode="False", AutoDJ="False", ShowToolTips="False")
    s.start_player("random-play-now.log")
    wait_until(lambda: len(s.queue_titles()) >= 2, 20, what="a random song and its up-next pick")
    buy_credits(s, 1)
    # The figure of 3 credits, drawn on the main window for sure; a picture of
    # the 0 taken at the start may still hold the splash on a loaded machine.
    three = s.wait_steady(CREDITS_FIGURE)
    open_compilation_artist(s)
    queued = s.queue_titles()
    pick = next(t for t in ARTIST_TRACKS if t not in queued)
    s.click((TRACK_X, TRACK_Y[ARTIST_TRACKS.index(pick)]))
    time.sleep(0.5)
    played = len(s.history_titles())
    s.click(PLAY_NOW)
    clicked = time.monotonic()
    wait_until(lambda: s.history_titles()[played:] == [pick], 3, step=0.05, what="%s to start" % pick)
    started = time.monotonic() - clicked
    s.shot("played-now")
    check(started < 2.0, "PLAY NOW!! took %.1f s to start the pick" % started)
    check(s.queue_titles()[0] == pick, "the queue starts with %s" % s.queue_titles())
    # Charged once: the figure leaves 3, and one more credit key brings it back
    # to exactly 3.
    wait_until(lambda: s.region(CREDITS_FIGURE).rgb != three.rgb, 3, what="PLAY NOW!! to take its credits")
    buy_credits(s, 1)
    wait_until(lambda: s.region(CREDITS_FIGURE).rgb == three.rgb, 3,
               what="PLAY NOW!! to have charged its 3 credits once")


def queue_history_and_album(s):
    """History's Play, ADD ENTIRE ALBUM from the Artists screen, and a move
    on the queue screen followed by a tap where REMOVE shows."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", CrossFade="False", SaveQueue="True",
                   ScreenSaverMode="False", AutoDJ="False", ShowToolTips="False", ShowRemoveButton="True",
                   ShowQueueUpDown="True", ShowClearQueueButton="True", ShowPlayAllButton="True")
    with sqlite3.connect(os.path.join(s.home, "VLMRLibraries81.mdb")) as db:
        # History holds other songs than the album's, so that its Play queues none of them.
        db.execute("DELETE FROM History")
        db.execute("INSERT INTO History (Artist, Title, Album, FileName, Seconds) "
                   "SELECT Artist, Title, Album, FileName, 20 FROM MusicLibrary1 WHERE Artist = 'Velvet Almanac'")
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")
    s.start_player("queue-history-album.log")

    # A History row touched offers Play, and Play plays it.
    before = s.region(CONTENT)
    s.click(NAV_HISTORY)
    s.wait_changed(CONTENT, before, what="the History screen")
    play_area = (HISTORY_PLAY[0] - 50, HISTORY_PLAY[1] - 15, 100, 30)
    before = s.region(play_area)
    s.click(HISTORY_ROW_1)
    s.wait_changed(play_area, before, what="Play after a touch on a History row")
    s.shot("history-row-chosen")
    played = len(s.history_titles())
    s.click(HISTORY_PLAY)
    wait_until(lambda: len(s.history_titles()) > played, 5, what="History's Play to start the song")
    song = s.history_titles()[-1]
    check(s.queue_titles() == [song], "after History's Play the queue holds %s" % s.queue_titles())

    # ADD ENTIRE ALBUM on the album opened from the compilation's artist.
    open_compilation_artist(s)
    s.shot("compilation-artist-album")
    s.click(PLAY_ALBUM)
    wait_until(lambda: s.queue_titles()[1:] == ARTIST_TRACKS, 5,
               what="ADD ENTIRE ALBUM to queue %s" % ARTIST_TRACKS)

    # UP on the second waiting song, then a tap where REMOVE shows.
    s.click(NAV_QUEUE)
    time.sleep(1)
    up_area = (QUEUE_UP[0] - 40, QUEUE_UP[1] - 20, 80, 40)
    before = s.region(up_area)
    s.click(QUEUE_ROW_3)
    s.wait_changed(up_area, before, what="UP after a touch on a queue row")
    queued = s.queue_titles()
    s.click(QUEUE_UP)
    wait_until(lambda: s.queue_titles()[1:3] == queued[1:3][::-1], 5, what="UP to move the song")
    time.sleep(0.5)
    s.shot("queue-moved-up")
    moved = s.queue_titles()
    s.click(QUEUE_REMOVE)
    wait_until(lambda: len(s.queue_titles()) < len(moved), 5, what="the tap to remove a song")
    time.sleep(0.5)
    check(s.queue_titles() == [moved[0], moved[2]],
          "the tap where REMOVE showed left %s of %s" % (s.queue_titles(), moved))


def screen_saver(s):
    """The saver's window takes the whole screen, on a server without a window manager."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="True",
                   ScreenSaverInvokeSeconds="3", ScreenSaverScreenChangeSeconds="120", AutoDJ="False")
    screen = Screen(s.display)
    try:
        s.start_player("screen-saver.log")
        s.display.xdotool("mousemove", "--sync", 1000, 750)
        before = Counter(s.display.windows_named(".*"))
        saver = wait_until(lambda: [b for b in Counter(s.display.windows_named(".*")) - before
                                    if b[2] > 300 and b[3] > 300], 20, what="the screen saver")
        time.sleep(1)
        picture = screen.picture()
        picture.save_png(os.path.join(s.output, "%s-screen-saver.png" % s.name))
        check(saver[0] == (0, 0, 1024, 768), "the screen saver covers %s of the 1024x768 screen" % (saver[0],))
        corner = picture.crop(900, 640, 124, 128)
        check(corner.dark_share() > 0.95, "the jukebox shows beside the screen saver")
    finally:
        screen.close()


def saver_up(s):
    """The saver's black fills three of the screen's four corners (its
    picture may stand over one)."""
    picture = s.display.screenshot()
    corners = [picture.crop(x, y, 100, 80) for x, y in ((0, 0), (924, 0), (0, 688), (924, 688))]
    return sum(c.dark_share() > 0.95 for c in corners) >= 3


def saver_picture_centre(s):
    """Where the saver's picture stands now: the middle of its lit pixels."""
    picture = s.display.screenshot()
    lit = [(x, y) for y in range(0, 768, 8) for x in range(0, 1024, 8) if max(picture.pixel(x, y)) > 60]
    check(lit, "the saver shows no picture")
    return (sum(x for x, _ in lit) // len(lit), sum(y for _, y in lit) // len(lit))


def wake_touches(s):
    """Touches on the saver over the covers: on its picture, on the black over
    a cover, and one just as its timer puts the page-turning covers in its
    place. Each only closes it: no album opens."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="True",
                   ScreenSaverInvokeSeconds="3", ScreenSaverScreenChangeSeconds="3", ScreenSaverScrollSeconds="5",
                   AlbumCoverViewOnStartup="True", AutoDJ="False", ShowToolTips="False", Touchscreen="False",
                   NowPlayingScreen="False")
    # Nothing plays: the covers stay the screen under the saver.
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")
    s.start_player("wake-touches.log")

    def covers_without_album():
        """The covers' top bar, where an opened album shows BACK; on a slow
        start the saver may already stand over it, and a touch beside
        everything closes it first."""
        if saver_up(s):
            s.click((1000, 750))
            time.sleep(0.5)
            return None
        bar = s.region(BACK_BUTTON)
        return None if saver_up(s) else bar

    no_album = wait_until(covers_without_album, 20, what="the covers without the saver")
    s.shot("covers")
    s.display.xdotool("mousemove", "--sync", 1000, 750)
    touches = [("on its picture", None), ("on the black over a cover", COVERS[0]),
               ("as it gives way to the covers", COVERS[1]), ("on its picture again", None),
               ("on the black over another cover", COVERS[2])]
    for number, (where, point) in enumerate(touches, 1):
        wait_until(lambda: saver_up(s), 30, step=0.2, what="the screen saver before touch %d" % number)
        time.sleep(0.5)
        if where.startswith("as it gives way"):
            # The patron reaches for the saver as the covers take its place.
            wait_until(lambda: not saver_up(s), 10, step=0.05, what="the saver to give way to the covers")
        s.click(point or saver_picture_centre(s))
        time.sleep(0.8)
        s.shot("wake-touch-%d" % number)
        check(not saver_up(s), "touch %d (%s) left the screen saver up" % (number, where))
        check(not s.region(BACK_BUTTON).differs(no_album),
              "touch %d (%s) opened an album under the screen saver" % (number, where))
        s.display.xdotool("mousemove", "--sync", 1000, 750)


def credit_key_on_search_keyboard(s):
    """In credit mode the credit key counts while the search keyboard's text
    box has the keyboard, once, and is not typed there; a letter is."""
    s.set_settings(CreditMode="True", CreditsPerSong="3", CreditKey1="53", CreditKey1Enabled="True",
                   CreditKey1Credits="3", AutoRandomOnStartup="False", ScreenSaverMode="False", AutoDJ="False",
                   ShowToolTips="False", CrossFade="False")
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")
    s.start_player("search-credit-key.log")
    zero = s.wait_steady(CREDITS_FIGURE)
    before = s.region(CONTENT)
    s.click(NAV_SEARCH)
    s.wait_changed(CONTENT, before, what="the search keyboard")
    s.wait_steady(CONTENT)
    s.click(SEARCH_ENTRY)
    time.sleep(0.3)
    empty = s.region(SEARCH_ENTRY_START)
    s.display.key("5")
    s.wait_changed(CREDITS_FIGURE, zero, what="the credits figure after the credit key on the search keyboard")
    time.sleep(0.5)
    s.shot("search-credit-key")
    # A typed character lights far more of the box's start than the caret.
    check(not s.region(SEARCH_ENTRY_START).differs(empty, 0.03), "the credit key was typed into the search text")
    s.display.key("x")
    wait_until(lambda: s.region(SEARCH_ENTRY_START).differs(empty, 0.03), 5, what="a letter typed into the search text")
    # Counted once: a song at the key's 3 credits brings the figure back to 0.
    open_compilation_artist(s)
    title = ARTIST_TRACKS[0]
    s.click((TRACK_X, TRACK_Y[ARTIST_TRACKS.index(title)]))
    time.sleep(0.4)
    s.click(ADD_SONG)
    wait_until(lambda: title in s.queue_titles(), 5, what="%s bought with the key's credits" % title)
    wait_until(lambda: not s.region(CREDITS_FIGURE).differs(zero), 5,
               what="the credits figure back at 0 after one 3-credit song")


def auto_dj_counts(s):
    """Auto DJ continuous: a bought song that starts behind another is counted."""
    s.set_settings(CreditMode="True", CreditsPerSong="1", CreditKey1="53", CreditKey1Enabled="True",
                   CreditKey1Credits="3", AutoRandomOnStartup="False", ScreenSaverMode="False",
                   AutoDJ="True", AutoDJContinuous="True", AutoDJMinutes="60", AutoDJMode="1",
                   KeyboardMappings="True", NextSongKey="78", CrossFade="False")
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")
    s.start_player("auto-dj.log")
    buy_credits(s, 1)
    open_compilation_artist(s)
    for title in ARTIST_TRACKS:
        s.click((TRACK_X, TRACK_Y[ARTIST_TRACKS.index(title)]))
        time.sleep(0.4)
        s.click(ADD_SONG)
        wait_until(lambda: title in s.queue_titles(), 5, what="%s bought" % title)
        time.sleep(1.5)
    first, second = ARTIST_TRACKS
    before = times_played(s, second) or 0
    # The next-song key ends the first song: the Auto DJ appends one of its
    # own and the second bought song starts.
    s.display.key("n")
    wait_until(lambda: s.history_titles() and s.history_titles()[-1] == second, 40, step=0.5,
               what="%s to start" % second)
    time.sleep(0.5)
    check(times_played(s, second) == before + 1,
          "the bought %s was played %s times, %s before" % (second, times_played(s, second), before))
    check(len(s.queue_titles()) >= 2, "the Auto DJ appended nothing: %s" % s.queue_titles())


def main():
    def body(build, work, display, output):
        run_steps((random_play_now, queue_history_and_album, screen_saver, wake_touches, auto_dj_counts,
                   credit_key_on_search_keyboard),
                  lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "patron-e2e"), "velmora-patron-e2e-", 420, ("Xvfb", "xdotool", "xwd"),
                    prepare, body)


if __name__ == "__main__":
    sys.exit(main())
