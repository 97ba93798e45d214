#!/usr/bin/env python3
"""Drives the real velmora program as a patron does: in its own X display,
by pointer clicks at screen coordinates and key presses, on a small
generated library with a silent clock-paced sink. It checks what the patron
sees (screenshots: a region painted, a caption changed, a pop-up drawn) and
what the databases hold; the operator's song editor and an option page
with an unsaved change outlast the idle switches while songs play, and the
song editors keep what the operator did not change (tags read here byte by
byte); a settings name the keyboard refuses is told what is wrong with it,
and a tag the song's file refuses in a plain message.
Screenshots go to <build>/test-output/player/e2e/.

usage: player_e2e.py <build folder>
"""

import hashlib
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree
from contextlib import closing

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSessionError, copy_program_folder, e2e_main, run_steps, wait_until  # noqa: E402

# Where things are on the 1024x768 screen (twips / 15).
LOGO = (69, 64)
NAV_ARTISTS = (69, 132)
NAV_QUEUE = (69, 316)
POWER_OFF = (90, 682)
SECOND_ARTIST = (732, 178)           # artists sort by name: the Marigold Engines second
TRACK_Y = [142 + 44 * i for i in range(7)]
TRACK_X = 735
ADD_SONG = (913, 509)
QUEUE_ROW_2 = (380, 360)
QUEUE_REMOVE = (917, 439)
CREDITS_FIGURE = (870, 28, 70, 32)
CONTENT = (140, 112, 880, 590)        # where the screens are hosted

QUEUE_CLEAR = (917, 439)              # where Remove shows once a row is chosen
QUEUE_SAVE_PLAYLIST = (917, 545)
QUEUE_OPEN_PLAYLIST = (917, 597)
QUEUE_TOTAL_TIME = (820, 238, 195, 30)

NAV_HISTORY = (69, 408)
NAV_COVERS = (69, 178)
NAV_EQUALIZER = (69, 362)
SECOND_COVER = (442, 200)             # the cover browser's second album: Copper Skyline
EQ_SLIDER = (304, 400)                # the first band's slider
HISTORY_PLAYLIST = (573, 664)         # Create Playlist From History
SORT_ALBUMS = (323, 616)              # the album page's order button
SORT_ALBUMS_BOX = (242, 600, 164, 32)
RESTING = (600, 735)                  # the pointer out of every button's way

# Items of a button's look menu and of its style submenu, from the top left
# of their windows.
MENU_EDIT_TEXT = (90, 10)
MENU_TEXT_COLOUR = (90, 34)
MENU_STYLE = (90, 242)
SUBMENU_STYLE_5 = (48, 98)
# The cover browser's album menu and the equalizer's look menu.
MENU_MARK_COMPILATION = (100, 80)
MENU_SLIDERS_COLOUR = (60, 11)
# The colour dialog's red basic colour and its OK button.
COLOUR_RED = (53, 42)
COLOUR_OK = (392, 381)

ADDED_POPUP = (305, 120)
NOT_ENOUGH_CREDITS = (312, 213)
MESSAGE_BOX = (432, 431)
MESSAGE_OK = (380, 404)
QUESTION_YES = (164, 37)              # a question closes up under its message: Yes from its foot

# The Marigold Engines' songs as the album page lists them (by title).
TRACKS = ["Copper Skyline", "Eastbound & Down the Line", "Gasoline Moon", "Night Freight",
          "Ride the Overpass", "Signal Lamps", "Steel Town Serenade"]


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Player:
    """One run of the program in the display; killed if it outlives the test."""

    def __init__(self, build, home, display, log_path, sink="fakesink sync=true"):
        env = display.env()
        env["VELMORA_HOME"] = home
        env["VELMORA_AUDIO_SINK"] = sink
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen([os.path.join(build, "Velmora", "velmora")], env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True)

    def running(self):
        return self.proc.poll() is None

    def stop(self):
        if self.running():
            self.proc.terminate()
            try:
                self.proc.wait(15)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


class Session:
    def __init__(self, name, build, work, display, output):
        self.name, self.build, self.work, self.display, self.output = name, build, work, display, output
        self.home = os.path.join(work, "program")
        self.shots = 0
        self.player = None

    # --- the program folder and its databases ----------------------------

    # Each connection is closed at once: one left open keeps another
    # program from taking the file for itself.
    def query(self, database, sql, args=()):
        with closing(sqlite3.connect("file:%s?mode=ro" % os.path.join(self.home, database), uri=True,
                                     timeout=5)) as db:
            return db.execute(sql, args).fetchall()

    def set_settings(self, **values):
        with closing(sqlite3.connect(os.path.join(self.home, "VLMRSettings.mdb"))) as db, db:
            for name, value in values.items():
                db.execute("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                           "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue",
                           (name, str(value)))

    def history_titles(self):
        return [r[0] for r in self.query("VLMRLibraries81.mdb", "SELECT Title FROM History ORDER BY PlayOrder")]

    def queue_titles(self):
        return [r[0] for r in self.query("Velmora81.mdb", "SELECT Title FROM Queue ORDER BY QueueID")]

    # --- looking at the screen -------------------------------------------

    def shot(self, name):
        picture = self.display.screenshot()
        self.shots += 1
        picture.save_png(os.path.join(self.output, "%s-%02d-%s.png" % (self.name, self.shots, name)))
        return picture

    def region(self, box):
        return self.display.screenshot().crop(*box)

    def popup(self, size, timeout=8):
        """The visible player window of this size, once it has painted."""
        def found():
            for x, y, w, h in self.display.windows_named(".*"):
                if (w, h) == size:
                    picture = self.display.screenshot().crop(x, y, w, h)
                    if picture.painted():
                        return (x, y, w, h)
            return None
        return wait_until(found, timeout, step=0.1, what="a painted %dx%d pop-up" % size)

    def no_popup(self, size, timeout=8):
        wait_until(lambda: all((w, h) != size for _, _, w, h in self.display.windows_named(".*")),
                   timeout, what="the %dx%d pop-up to close" % size)

    def wait_changed(self, box, before, timeout=5, what="the screen to change"):
        return wait_until(lambda: (lambda now: now if now.differs(before) else None)(self.region(box)),
                          timeout, what=what)

    def touch_to(self, point, box, what):
        """Touches `point` and waits until `box` shows something new (the
        screen or page the touch opens); returns what it shows then."""
        before = self.region(box)
        self.click(point)
        return self.wait_changed(box, before, what=what)

    def wait_steady(self, box, timeout=3, settle=0.3):
        """Until the region stays the same for `settle` seconds (a screen
        still filling or sliding in takes no touch yet), or at most
        `timeout` seconds: a clock or a video may never stand still."""
        last = self.region(box)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            time.sleep(settle)
            now = self.region(box)
            if not now.differs(last):
                return now
            last = now
        return last

    def click(self, point):
        self.display.click(*point)

    # --- patron steps ----------------------------------------------------

    def start_player(self, log_name, sink="fakesink sync=true"):
        """Starts the player; `sink` is the audio output of its every pipeline."""
        self.player = Player(self.build, self.home, self.display, os.path.join(self.output, log_name), sink)
        wait_until(lambda: self.region(CONTENT).painted() and self.region((0, 0, 140, 110)).painted(),
                   90, step=0.5, what="the player's main window to paint")

    def open_artist_page(self):
        # A touch while the start-up still finishes its loading is let go by design (it paints only):
        # one more touch, as a patron would give, once the first showed nothing.
        before = self.wait_steady(CONTENT)
        self.click(NAV_ARTISTS)
        try:
            self.wait_changed(CONTENT, before, what="the artist screen")
        except XSessionError:
            self.click(NAV_ARTISTS)
            self.wait_changed(CONTENT, before, what="the artist screen")
        before = self.region(CONTENT)
        self.click(SECOND_ARTIST)
        self.wait_changed(CONTENT, before, what="the artist's songs")

    def pick_track(self, title):
        # The album page shows the add button once a track is chosen.
        button = (ADD_SONG[0] - 90, ADD_SONG[1] - 15, 180, 30)
        before = self.region(button)
        self.click((TRACK_X, TRACK_Y[TRACKS.index(title)]))
        time.sleep(0.3)
        return before

    def add_track(self, title):
        self.pick_track(title)
        self.click(ADD_SONG)

    def own_windows(self):
        """The visible windows besides the root and the main window."""
        return [box for box in self.display.windows_named(".*") if box[2:] != (1024, 768)]

    def new_window(self, known=(), timeout=8, what="a window"):
        """A painted window of the program's own that was not among known."""
        def found():
            for box in self.own_windows():
                if box not in known and self.region(box).painted():
                    return box
            return None
        return wait_until(found, timeout, step=0.1, what="a painted %s" % what)

    def no_own_windows(self, what):
        wait_until(lambda: not self.own_windows(), 8, what="%s to close" % what)

    def dialog(self, timeout=10):
        """A painted window that is neither the main window nor a tip."""
        def found():
            for x, y, w, h in self.display.windows_named(".*"):
                if 300 <= w < 1024 and 200 <= h < 768 and self.region((x, y, w, h)).painted():
                    return (x, y, w, h)
            return None
        return wait_until(found, timeout, step=0.2, what="a painted dialog")


def prepare(build, work):
    """A program folder, a small generated library and its built library."""
    home = os.path.join(work, "program")
    source = os.path.join(build, "Velmora")
    copy_program_folder(build, home)
    music = os.path.join(work, "music")
    subprocess.run([os.path.join(build, "tools", "velmora-demo-music"), "--albums", "3", music],
                   check=True, stdout=subprocess.DEVNULL, timeout=240)
    with closing(sqlite3.connect(os.path.join(home, "VLMRSettings.mdb"))) as db, db:
        db.execute("INSERT INTO Settings (SettingName, SettingValue) VALUES ('MusicPath', ?) "
                   "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue", (music,))
    env = dict(os.environ, VELMORA_HOME=home, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(source, "velmora-configurator"), "Y"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with closing(sqlite3.connect(os.path.join(home, "VLMRLibraries81.mdb"))) as db, db:
        songs = db.execute("SELECT Count(*) FROM MusicLibrary1").fetchone()[0]
    check(songs == 11, "the Configurator built %d songs, not 11" % songs)


def track_box(index):
    return (560, TRACK_Y[index] - 15, 356, 30)


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def check_tooltip(s):
    """The track tip stands beside the list, not over the next track, with
    no black corners on a server without a compositor."""
    s.display.xdotool("mousemove", "--sync", TRACK_X, TRACK_Y[0])
    time.sleep(0.2)
    s.display.xdotool("mousemove", "--sync", TRACK_X + 5, TRACK_Y[0] + 2)
    tips = wait_until(lambda: s.display.windows_named("Velmora Tip"), 5, what="the track's tip")
    box = tips[0]
    picture = s.shot("track-tip").crop(*box)
    check(picture.painted(), "the track's tip is not painted")
    check(not overlaps(box, track_box(1)), "the tip %s covers the next track's button" % (box,))
    corners = [picture.pixel(0, 0), picture.pixel(picture.width - 1, 0),
               picture.pixel(0, picture.height - 1), picture.pixel(picture.width - 1, picture.height - 1)]
    check(all(c != (0, 0, 0) for c in corners), "the tip has black corners: %s" % corners)


def check_playlist_dialogs(s):
    """Save As and Open paint on a bare X server; a name typed there saves."""
    s.click(QUEUE_SAVE_PLAYLIST)
    x, y, w, h = s.dialog()
    # Under load the dialog maps before its name box takes the keys: type once it stands still, and
    # press Return only once the name shows.
    before = s.wait_steady((x, y, w, h))
    s.shot("playlist-save-as")
    s.display.xdotool("type", "--delay", "30", "e2e-list")
    s.wait_changed((x, y, w, h), before, what="the typed playlist name")
    s.display.key("Return")
    saved = os.path.join(s.home, "Playlists", "e2e-list.m3u")
    wait_until(lambda: os.path.exists(saved), 15, what="the playlist saved as e2e-list.m3u")
    s.click(QUEUE_OPEN_PLAYLIST)
    s.dialog()
    s.shot("playlist-open")
    s.display.key("Escape")
    wait_until(lambda: s.display.windows_named(".*") and not any(
        300 <= w < 1024 and 200 <= h < 768 for _, _, w, h in s.display.windows_named(".*")), 8,
        what="the Open dialog to close")


def free_play(s):
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False",
                   ShowToolTips="True")
    s.start_player("free-play.log")
    s.shot("home")

    # The logo goes home and the window stays painted and answers.
    s.click(NAV_QUEUE)
    time.sleep(1)
    queue_screen = s.region(CONTENT)
    s.click(LOGO)
    home = s.wait_changed(CONTENT, queue_screen, what="the logo to bring the home screen")
    check(home.painted(), "the home screen is not painted after the logo")
    check(s.shot("logo-home").painted(), "the window is black after the logo")
    s.open_artist_page()
    s.shot("artist-songs")

    check_tooltip(s)

    # Artist, album, add: the song plays and History records it.
    s.add_track("Copper Skyline")
    wait_until(lambda: "Copper Skyline" in s.history_titles(), 15, what="Copper Skyline in History")
    s.no_popup(ADDED_POPUP)

    # A second song waits; its added-to-queue pop-up paints.
    s.add_track("Gasoline Moon")
    x, y, w, h = s.popup(ADDED_POPUP)
    popup = s.shot("added-to-queue").crop(x, y, w, h)
    check(popup.share_of((255, 255, 255)) > 0.3, "the added-to-queue pop-up is not white")
    s.no_popup(ADDED_POPUP)

    # The same song again is refused on the screen.
    s.add_track("Gasoline Moon")
    boxes = wait_until(lambda: s.display.windows_named("Song Already In Queue"), 8,
                       what="Song Already In Queue on the screen")
    x, y, w, h = boxes[0]
    check(s.shot("already-in-queue").crop(x, y, w, h).painted(), "Song Already In Queue is not painted")
    s.click((x + MESSAGE_OK[0], y + MESSAGE_OK[1]))
    wait_until(lambda: not s.display.windows_named("Song Already In Queue"), 8, what="the message to close")

    for title in ("Night Freight", "Ride the Overpass"):
        s.add_track(title)
        s.popup(ADDED_POPUP)
        s.no_popup(ADDED_POPUP)

    # A queue row chosen by a click offers Remove, and Remove removes it.
    s.click(NAV_QUEUE)
    time.sleep(1)
    remove_area = (QUEUE_REMOVE[0] - 80, QUEUE_REMOVE[1] - 15, 160, 30)
    before = s.region(remove_area)
    queued = s.queue_titles()
    check(len(queued) >= 3, "the queue holds %s" % queued)
    s.click(QUEUE_ROW_2)
    s.wait_changed(remove_area, before, what="Remove after a click on a queue row")
    s.shot("queue-row-chosen")
    chosen = queued[1]
    s.click(QUEUE_REMOVE)
    wait_until(lambda: chosen not in s.queue_titles(), 5, what="%s to leave the queue" % chosen)

    check_playlist_dialogs(s)

    # Clear Queue asks first; Yes clears, and the total time follows at once.
    total = s.region(QUEUE_TOTAL_TIME)
    s.click(QUEUE_CLEAR)
    x, y, w, h = wait_until(lambda: next((box for box in s.own_windows()
                                          if box[2] == MESSAGE_BOX[0] and s.region(box).painted()), None),
                            8, what="the Clear Queue question")
    s.shot("clear-queue-question")
    check(len(s.queue_titles()) >= 2, "Clear Queue cleared before it was answered")
    s.click((x + QUESTION_YES[0], y + h - QUESTION_YES[1]))
    wait_until(lambda: len(s.queue_titles()) == 1, 5, what="Clear Queue to leave the song playing")
    s.wait_changed(QUEUE_TOTAL_TIME, total, timeout=3, what="the total time after Clear Queue")
    s.shot("queue-cleared")

    # One more song waits, for Power Off to ask about.
    s.open_artist_page()
    s.add_track("Signal Lamps")
    s.popup(ADDED_POPUP)
    s.no_popup(ADDED_POPUP)
    waiting = s.queue_titles()

    # Power Off with songs queued asks on the screen; Yes quits, queue kept.
    s.click(POWER_OFF)
    x, y, w, h = wait_until(lambda: next((box for box in s.own_windows()
                                          if box[2] == MESSAGE_BOX[0] and s.region(box).painted()), None),
                            8, what="the Power Off question")
    s.shot("power-off-question")
    s.click((x + QUESTION_YES[0], y + h - QUESTION_YES[1]))
    code = wait_until(lambda: s.player.proc.poll() is not None and (s.player.proc.returncode,), 20,
                      what="the player to quit after Yes")[0]
    check(code == 0, "the player quit with code %d" % code)
    saved = s.queue_titles()
    check(len(saved) >= 2 and saved[-1] == waiting[-1], "the saved queue is %s, was %s" % (saved, waiting))


def credit_play(s):
    s.set_settings(CreditMode="True", CreditsPerSong="2", CreditKey1="53", CreditKey1Enabled="True",
                   CreditKey1Credits="1", AutoRandomOnStartup="False")
    s.start_player("credit-play.log")
    # The figure is taken once the start-up has drawn it for good.
    zero = s.wait_steady(CREDITS_FIGURE, timeout=5, settle=0.5)
    s.shot("credit-mode")

    # A credit key held down is one credit: 1 of the 2 a song costs.
    s.display.key_hold("5", 1.5)
    s.wait_changed(CREDITS_FIGURE, zero, what="the credits figure after the credit key")
    time.sleep(1)
    one = s.region(CREDITS_FIGURE)
    s.open_artist_page()
    s.add_track("Steel Town Serenade")
    x, y, w, h = s.popup(NOT_ENOUGH_CREDITS)
    s.shot("not-enough-credits")
    check("Steel Town Serenade" not in s.queue_titles(), "a held credit key paid for a song")
    check(s.region(CREDITS_FIGURE).rgb == one.rgb, "the credits changed without a key")
    s.click((x + w // 2, y + h // 2))
    s.no_popup(NOT_ENOUGH_CREDITS)

    # One more press makes two credits: the song is bought and plays.
    s.display.key("5")
    s.wait_changed(CREDITS_FIGURE, one, what="the credits figure after a second press")
    s.add_track("Steel Town Serenade")
    wait_until(lambda: "Steel Town Serenade" in s.queue_titles(), 10, what="the bought song in the queue")
    s.shot("bought")
    check(s.region(CREDITS_FIGURE).rgb == zero.rgb, "two credits bought a song and left some over")


def skins(s):
    return s.query("Velmora81.mdb", "SELECT SkinName, SettingName, SettingValue FROM Skins ORDER BY 1, 2")


def sort_look(s, word, key="cmdOrderAlbumsBy"):
    """What the active skin stores under key + word (by default the order button's)."""
    skin = s.query("VLMRSettings.mdb", "SELECT SettingValue FROM Settings WHERE SettingName = 'ActiveSkin'")[0][0]
    rows = s.query("Velmora81.mdb", "SELECT SettingValue FROM Skins WHERE SkinName = ? AND SettingName = ?",
                   (skin, key + word))
    return rows[0][0] if rows else None


def sort_button(s):
    """The album page's order button with the pointer resting elsewhere."""
    s.display.xdotool("mousemove", "--sync", *RESTING)
    time.sleep(0.3)
    return s.region(SORT_ALBUMS_BOX)


def open_look_menu(s, name):
    """A right click on the order button opens its look menu as a window
    of its own, whole on the screen."""
    s.display.click(*SORT_ALBUMS, button=3)
    menu = s.new_window(what="look menu")
    x, y, w, h = menu
    check(x >= 0 and y >= 0 and x + w <= 1024 and y + h <= 768, "the look menu %s is cut off" % (menu,))
    s.shot(name)
    return menu


def choose(s, window, item):
    s.click((window[0] + item[0], window[1] + item[1]))


def open_from_menu(s, point, item, menu_what, screen_what):
    """A right click at the point, then the item of its menu: the screen it
    opens is shown, and the pointer rests out of the way."""
    s.display.click(*point, button=3)
    menu = s.new_window(what=menu_what)
    before = s.region(CONTENT)
    choose(s, menu, item)
    s.no_own_windows(menu_what)
    s.wait_changed(CONTENT, before, what=screen_what)
    s.display.xdotool("mousemove", "--sync", *RESTING)


def top_up_history(s):
    """History offers its playlist from two plays on."""
    with closing(sqlite3.connect(os.path.join(s.home, "VLMRLibraries81.mdb"))) as db, db:
        missing = 2 - db.execute("SELECT Count(*) FROM History").fetchone()[0]
        db.execute("INSERT INTO History (Artist, Title, Album, FileName, Seconds) "
                   "SELECT Artist, Title, Album, FileName, 20 FROM MusicLibrary1 LIMIT ?", (max(0, missing),))


def look_menus(s):
    """The operator restyles the album page's order button in place with
    real clicks: its style and caption change at once, are stored with the
    skin and come back after a restart; a colour dialog and a file dialog
    opened from screens paint as windows and cancel with nothing stored."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False",
                   ShowMenus="True", ShowToolTips="False")
    top_up_history(s)
    s.start_player("look-menus.log")
    s.open_artist_page()
    original = sort_button(s)

    menu = open_look_menu(s, "look-menu")
    choose(s, menu, MENU_STYLE)
    submenu = s.new_window(known=[menu], what="style submenu")
    s.shot("style-submenu")
    choose(s, submenu, SUBMENU_STYLE_5)
    s.no_own_windows("the look menu")
    wait_until(lambda: sort_look(s, "Style") == "1", 5, what="Style 5 stored as surface 1")
    styled = sort_button(s)
    check(styled.differs(original), "Style 5 did not change the button's face")

    menu = open_look_menu(s, "look-menu-again")
    choose(s, menu, MENU_EDIT_TEXT)
    s.new_window(what="caption box")
    s.shot("caption-box")
    s.display.xdotool("type", "--delay", "30", "E2E SORT")
    s.display.key("Return")
    s.no_own_windows("the caption box")
    # Sorted by album, the button offers the year order: its first caption.
    wait_until(lambda: sort_look(s, "Caption1") == "E2E SORT", 5, what="the caption in the Skins table")
    captioned = sort_button(s)
    check(captioned.differs(styled), "the new caption does not show on the button")

    stored = skins(s)
    menu = open_look_menu(s, "look-menu-colour")
    choose(s, menu, MENU_TEXT_COLOUR)
    wait_until(lambda: s.display.windows_named("Select Color"), 8, what="the colour dialog")
    s.dialog()
    s.shot("colour-dialog")
    s.display.key("Escape")
    s.no_own_windows("the colour dialog")
    check(skins(s) == stored, "a cancelled colour dialog stored something")

    # History's Save dialog, a window of its own too, cancels.
    playlists = sorted(os.listdir(os.path.join(s.home, "Playlists")))
    before = s.region(CONTENT)
    s.click(NAV_HISTORY)
    s.wait_changed(CONTENT, before, what="the History screen")
    s.click(HISTORY_PLAYLIST)
    wait_until(lambda: s.display.windows_named("Save As"), 8, what="History's Save As dialog")
    s.dialog()
    s.shot("history-save-as")
    s.display.key("Escape")
    s.no_own_windows("History's Save As dialog")
    check(sorted(os.listdir(os.path.join(s.home, "Playlists"))) == playlists, "a cancelled Save As wrote a file")

    # The next start shows the button as it was left.
    s.player.stop()
    s.start_player("look-menus-restart.log")
    s.open_artist_page()
    check(not sort_button(s).differs(captioned), "the button's caption and style did not survive a restart")
    s.shot("look-after-restart")


def screen_menus(s):
    """The screens' own menus wait for the operator's choice in a real
    window: the cover browser's album menu marks the album as a compilation,
    and the equalizer's look menu colours the sliders as chosen in its
    colour dialog."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False",
                   ShowMenus="True", ShowToolTips="False")
    s.start_player("screen-menus.log")
    album = "SELECT Count(*) FROM MusicLibrary1 WHERE Album = 'Copper Skyline' AND Compilation = 'Y'"
    check(s.query("VLMRLibraries81.mdb", album)[0][0] == 0, "Copper Skyline is a compilation before the menu")
    s.touch_to(NAV_COVERS, CONTENT, "the cover browser")
    s.wait_steady(CONTENT)
    s.display.click(*SECOND_COVER, button=3)
    menu = s.new_window(what="the album menu")
    s.shot("album-menu")
    choose(s, menu, MENU_MARK_COMPILATION)
    s.no_own_windows("the album menu")
    wait_until(lambda: s.query("VLMRLibraries81.mdb", album)[0][0] > 0, 10,
               what="Copper Skyline marked as a compilation")

    s.touch_to(NAV_EQUALIZER, CONTENT, "the equalizer")
    s.wait_steady(CONTENT)
    s.display.click(*EQ_SLIDER, button=3)
    menu = s.new_window(what="the equalizer's look menu")
    s.shot("equalizer-menu")
    choose(s, menu, MENU_SLIDERS_COLOUR)
    wait_until(lambda: s.display.windows_named("Select Color"), 8, what="the sliders' colour dialog")
    x, y, w, h = s.dialog()
    s.shot("sliders-colour-dialog")
    s.click((x + COLOUR_RED[0], y + COLOUR_RED[1]))
    s.click((x + COLOUR_OK[0], y + COLOUR_OK[1]))
    s.no_own_windows("the colour dialog")
    # The basic colour is a dark red, #AA0000.
    wait_until(lambda: sort_look(s, "", "EQSlidersBackColor") == "170", 5, what="red sliders stored with the skin")


# The song editor, hosted at the screens' corner (twips / 15 from 136, 108).
EDITOR_TITLE = (403, 177)                 # txtTitle
EDITOR_SAVE = (906, 142)                  # "Update Song Information"
EDITOR_CANCEL_BOX = (836, 168, 141, 37)   # "Cancel", which nothing else changes


def play_with_short_idle_delays(s, log_name, **settings):
    """The player started with the Now Playing switch after 4 s and the saver
    after 3 s (and its screen change 3 s later), three songs queued and the
    first playing."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ShowToolTips="False",
                   NowPlayingScreen="True", NowPlayingSeconds="4", ScreenSaverMode="True",
                   ScreenSaverInvokeSeconds="3", ScreenSaverScreenChangeSeconds="3", PopupConfirmation="False",
                   CrossFade="False", **settings)
    with closing(sqlite3.connect(os.path.join(s.home, "Velmora81.mdb"))) as db, db:
        db.execute("DELETE FROM Queue")
    s.start_player(log_name)
    s.open_artist_page()
    for title in ("Copper Skyline", "Gasoline Moon", "Night Freight"):
        s.add_track(title)
        time.sleep(0.8)
    wait_until(lambda: "Copper Skyline" in s.history_titles(), 15, what="Copper Skyline to play")


def song_editor_outlasts_idle(s):
    """The operator types a song's new title in the song editor for longer
    than the Now Playing delay and the screen saver's wait, while songs play,
    and leaves it open a while more: the editor stays, and its save stores
    what was typed."""
    play_with_short_idle_delays(s, "song-editor-idle.log", ShowMenus="True")

    # A right click on a track opens its menu; its first entry is Edit Song Info.
    edited = "Signal Lamps"
    open_from_menu(s, (TRACK_X, TRACK_Y[TRACKS.index(edited)]), MENU_EDIT_TEXT, "the track's menu", "the song editor")
    time.sleep(0.5)
    editor = s.shot("song-editor")
    cancel = editor.crop(*EDITOR_CANCEL_BOX)

    # Slow typing, then a pause: well past both idle delays.
    s.click(EDITOR_TITLE)
    s.display.key("ctrl+a")
    typed = "Slowly Typed Lamps"
    s.display.xdotool("type", "--delay", "450", typed)
    s.display.xdotool("mousemove", "--sync", *RESTING)
    time.sleep(6)
    s.shot("song-editor-after-typing")
    check(not s.region(EDITOR_CANCEL_BOX).differs(cancel), "the song editor was replaced while the operator typed")
    check(s.history_titles(), "no song played meanwhile")

    s.click(EDITOR_SAVE)
    wait_until(lambda: s.query("VLMRLibraries81.mdb", "SELECT Count(*) FROM MusicLibrary1 WHERE Title = ?",
                               (typed,))[0][0] == 1, 10, what="the typed title saved")
    s.shot("song-editor-saved")


# The options menu's tiles and the option pages' controls.
NAV_OPTIONS = (69, 454)
TILE_GENERAL = (247, 207)
TILE_SKINS = (411, 207)
TILE_PASSWORD = (411, 383)
PAGE_BACK = (208, 160)
GENERAL_BEHAVIOR = (234, 450)         # the Behavior pane's picture button
LOCK_TOGGLE_BOX = (656, 276, 30, 30)  # "Lock Song Progress Scroll Bar?"
FADE_SECONDS = (660, 395)
GENERAL_SAVE = (880, 668)
SET_PASSWORD = (417, 241)
KEYBOARD_ENTER = (908, 272)
KEYBOARD_PROMPT = (270, 128, 560, 26)
KEYS = {"R": (467, 304), "O": (747, 304), "S": (355, 368), "E": (411, 304), "I": (691, 304)}
EDIT_SKIN = (487, 388)
ITEMS_FOLDER = (630, 546)             # the Graphical Items Folder box
UPDATE_SKIN = (823, 592)
DIALOG_LIST = (14, 190, 400, 170)     # the list below a message, from the dialog's top left
SHUFFLE_TOGGLE_BOX = (656, 223, 30, 30)  # "Auto Shuffle?", off in these runs


# The Load / Save Settings page and the keyboard's text box and prompt.
TILE_LOAD_SAVE = (576, 559)
SAVE_CURRENT_SETTINGS = (609, 224)
KEYBOARD_ENTRY = (552, 178)
KEYBOARD_PROMPT_BOX = (272, 128, 600, 25)  # lblHeader, the whole label


def white_ink_right(picture):
    """The rightmost column holding the prompt's white text; -1 for none."""
    columns = [x for y in range(picture.height) for x in range(picture.width) if min(picture.pixel(x, y)) > 225]
    return max(columns, default=-1)


def refused_settings_names(s):
    """A settings configuration name that cannot be a file's is refused on
    the keyboard in words that say what is wrong with it: a slash in one
    prompt, a name that begins with a dot (it would be a hidden file the
    list never shows; ".." was once told to leave out slashes) in another,
    each read whole. A good name then saves."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False", ShowMenus="False",
                   ShowToolTips="False", AnimateScreens="False", NowPlayingScreen="False", Password="")
    with closing(sqlite3.connect(os.path.join(s.home, "Velmora81.mdb"))) as db, db:
        db.execute("DELETE FROM Queue")  # nothing plays: no screen takes over the pages
    s.start_player("refused-settings-names.log")
    s.click(NAV_OPTIONS)
    time.sleep(1)
    show_option_page(s, TILE_LOAD_SAVE)
    s.touch_to(SAVE_CURRENT_SETTINGS, KEYBOARD_PROMPT_BOX, "the keyboard for the configuration's name")
    shown = s.wait_steady(KEYBOARD_PROMPT_BOX)
    prompts = {}
    for kind, typed in (("slash", "a/b"), ("dots", "..")):
        s.click(KEYBOARD_ENTRY)
        s.display.key("ctrl+a")
        s.display.xdotool("type", "--delay", "60", typed)
        time.sleep(0.3)
        s.click(KEYBOARD_ENTER)
        time.sleep(1)
        prompts[kind] = s.wait_steady(KEYBOARD_PROMPT_BOX)
        picture = s.shot("refused-" + kind)
        check(prompts[kind].differs(shown), "the keyboard took %r as a name" % typed)
        right = white_ink_right(prompts[kind])
        check(0 < right < KEYBOARD_PROMPT_BOX[2] - 3,
              "the refusal of %r runs to the prompt's edge (column %d)" % (typed, right))
        check(picture.crop(*CONTENT).painted(), "the keyboard is not painted after %r" % typed)
    check(prompts["dots"].differs(prompts["slash"]), "'..' is refused in the words for a slash")
    check(not [f for f in os.listdir(s.home) if f.lower().endswith(".vlm")], "a refused name was saved")

    s.click(KEYBOARD_ENTRY)
    s.display.key("ctrl+a")
    s.display.xdotool("type", "--delay", "60", "Friday")
    time.sleep(0.3)
    s.click(KEYBOARD_ENTER)
    wait_until(lambda: os.path.exists(os.path.join(s.home, "Friday.vlm")), 10, what="Friday.vlm saved")
    s.wait_steady(CONTENT)
    s.shot("friday-saved")
    os.remove(os.path.join(s.home, "Friday.vlm"))


SUPPORT_NOTE = (16, 328, 401, 45)         # an error report's note to technical support, in the dialog


def refused_tag_save_is_a_plain_message(s):
    """A tag the song's file refuses (the file is a link) is told in a plain
    message that names the reason, not in the frame of an error report
    with its note to technical support; the editor stays with what was
    typed and the library row keeps its title."""
    music = os.path.join(s.work, "music")
    linked = next(os.path.join(root, name) for root, _, names in os.walk(music) for name in names
                  if name.endswith("Signal Lamps.mp3"))
    real = os.path.join(s.work, "elsewhere.mp3")
    title = s.query("VLMRLibraries81.mdb", "SELECT Title FROM MusicLibrary1 WHERE FileName = ?", (linked,))[0][0]
    shutil.move(linked, real)
    os.symlink(real, linked)
    try:
        s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False", ShowMenus="True",
                       ShowToolTips="False", NowPlayingScreen="False")
        with closing(sqlite3.connect(os.path.join(s.home, "Velmora81.mdb"))) as db, db:
            db.execute("DELETE FROM Queue")
        s.start_player("refused-tag-save.log")
        s.open_artist_page()
        open_from_menu(s, (TRACK_X, TRACK_Y[TRACKS.index("Signal Lamps")]), MENU_EDIT_TEXT, "the track's menu",
                       "the song editor")
        time.sleep(0.5)
        cancel = s.region(EDITOR_CANCEL_BOX)
        s.click(EDITOR_TITLE)
        s.display.key("ctrl+a")
        s.display.xdotool("type", "--delay", "40", "Linked Lamps")
        s.click(EDITOR_SAVE)
        x, y, w, h = s.dialog()
        time.sleep(0.5)
        picture = s.shot("refused-tag-save")
        note = picture.crop(x + SUPPORT_NOTE[0], y + SUPPORT_NOTE[1], SUPPORT_NOTE[2], SUPPORT_NOTE[3])
        check(note.share_of((0, 255, 255), tolerance=60) < 0.005,
              "the refused save is shown as an error report for technical support")
        check(picture.crop(x, y, w, h).painted(), "the message is not painted")
        s.click((x + MESSAGE_OK[0], y + MESSAGE_OK[1]))
        s.no_own_windows("the message")
        check(s.query("VLMRLibraries81.mdb", "SELECT Title FROM MusicLibrary1 WHERE FileName = ?",
                      (linked,))[0][0] == title, "the refused save changed the library row")
        s.display.xdotool("mousemove", "--sync", *RESTING)
        time.sleep(0.3)
        check(not s.region(EDITOR_CANCEL_BOX).differs(cancel), "the editor closed after the refused save")
    finally:
        os.remove(linked)
        shutil.move(real, linked)


def settings_row(s, name):
    rows = s.query("VLMRSettings.mdb", "SELECT SettingValue FROM Settings WHERE SettingName = ?", (name,))
    return rows[0][0] if rows else None


def show_option_page(s, tile):
    s.touch_to(tile, CONTENT, "an option page")
    s.wait_steady(CONTENT)


def touch_keys(s, word):
    for letter in word:
        s.click(KEYS[letter])
        time.sleep(0.2)
    s.click(KEYBOARD_ENTER)


def lock_toggle(s):
    s.display.xdotool("mousemove", "--sync", *RESTING)
    time.sleep(0.3)
    return s.region(LOCK_TOGGLE_BOX)


def operator_options(s):
    """The operator's options hold across restarts and say what they did: a
    song-progress lock an older version stored under another name is read and
    kept; a negative crossfade is refused on the page; the new password is
    typed twice on the keyboard and a typo stores nothing; an Update Skin
    that could not copy its pictures says so, listing every one in a box
    that scrolls."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False", ShowMenus="True",
                   ShowToolTips="False", AnimateScreens="False", NowPlayingScreen="False", Password="",
                   CrossFade="True", CrossFadeSeconds="4", LockSongScrollbar="False",
                   LockSongScroll="True")  # as the general page once stored it
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")  # nothing plays: no screen takes over the pages
    items = os.path.join(s.work, "items")
    os.makedirs(items, exist_ok=True)
    shutil.copy(os.path.join(s.home, "Skins", "Classic", "Logo.gif"), items)
    s.start_player("operator-options.log")
    check(settings_row(s, "LockSongScrollbar") == "True" and settings_row(s, "LockSongScroll") is None,
          "the lock stored under its old name was not carried over")

    s.click(NAV_OPTIONS)
    time.sleep(1)
    show_option_page(s, TILE_GENERAL)
    show_option_page(s, GENERAL_BEHAVIOR)
    locked = lock_toggle(s)
    check(locked.differs(s.region(SHUFFLE_TOGGLE_BOX)), "the carried-over lock does not show as set")
    s.shot("general-behavior")

    # A crossfade that cannot be loaded back from a settings file is refused.
    s.click(FADE_SECONDS)
    s.display.key("ctrl+a")
    s.display.xdotool("type", "--", "-5")
    s.click(GENERAL_SAVE)
    x, y, w, h = s.dialog()
    s.shot("negative-fade-refused")
    check(settings_row(s, "CrossFadeSeconds") == "4", "a negative crossfade was stored")
    s.click((x + MESSAGE_OK[0], y + MESSAGE_OK[1]))
    s.no_own_windows("the refusal")
    s.click(FADE_SECONDS)
    s.display.key("ctrl+a")
    s.display.xdotool("type", "3")
    s.click(GENERAL_SAVE)
    wait_until(lambda: settings_row(s, "CrossFadeSeconds") == "3", 5, what="the crossfade saved")
    check(settings_row(s, "LockSongScrollbar") == "True", "the save lost the lock")

    # The new password, masked, is asked twice; a typo stores nothing.
    s.click(PAGE_BACK)
    time.sleep(1)
    show_option_page(s, TILE_PASSWORD)
    show_option_page(s, SET_PASSWORD)
    first_prompt = s.region(KEYBOARD_PROMPT)
    touch_keys(s, "ROSE")
    s.wait_changed(KEYBOARD_PROMPT, first_prompt, what="the keyboard to ask for the password again")
    s.shot("password-again")
    again = s.region(KEYBOARD_PROMPT)
    touch_keys(s, "RISE")
    s.wait_changed(KEYBOARD_PROMPT, again, what="the keyboard to say the passwords differ")
    s.shot("passwords-differ")
    check(settings_row(s, "Password") == "", "a mistyped second entry stored a password")
    touch_keys(s, "ROSE")
    time.sleep(0.5)
    touch_keys(s, "ROSE")
    wait_until(lambda: settings_row(s, "Password"), 5, what="the password stored")
    scheme, rounds, salt, digest = settings_row(s, "Password").split("$")
    check(scheme == "pbkdf2-sha256" and hashlib.pbkdf2_hmac(
        "sha256", b"ROSE", bytes.fromhex(salt), int(rounds)).hex() == digest, "the stored hash is not of ROSE")
    s.wait_steady(CONTENT)
    s.shot("password-set")

    # An update that copies one picture of 91 lists the other 90, whole.
    s.click(PAGE_BACK)
    time.sleep(1)
    show_option_page(s, TILE_SKINS)
    s.click(EDIT_SKIN)
    time.sleep(0.5)
    s.click(ITEMS_FOLDER)
    s.display.xdotool("type", items)
    s.click(UPDATE_SKIN)
    x, y, w, h = s.dialog()
    s.shot("update-skin-failures")
    box = (x + DIALOG_LIST[0], y + DIALOG_LIST[1], DIALOG_LIST[2], DIALOG_LIST[3])
    top = s.region(box)
    s.display.xdotool("mousemove", "--sync", box[0] + 150, box[1] + 80)
    for _ in range(12):
        s.display.click(box[0] + 150, box[1] + 80, button=5)
    s.wait_changed(box, top, what="the list of failed copies to scroll")
    s.shot("update-skin-failures-scrolled")
    s.click((x + MESSAGE_OK[0], y + MESSAGE_OK[1]))
    s.no_own_windows("the update's report")

    # The next start shows the lock as it was left.
    s.player.stop()
    s.start_player("operator-options-restart.log")
    s.click(NAV_OPTIONS)
    time.sleep(1)
    show_option_page(s, TILE_GENERAL)
    show_option_page(s, GENERAL_BEHAVIOR)
    check(not lock_toggle(s).differs(locked), "the lock did not show as set after a restart")
    s.shot("general-behavior-restart")


# --- the editors' fields -------------------------------------------------

def synchsafe(data):
    size = 0
    for byte in data:
        size = (size << 7) | (byte & 0x7F)
    return size


def id3_frames(path):
    """The file's ID3v2 frames as (id, flags, body), read here byte by byte
    (not through the program), and the bytes after the tag."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:3] != b"ID3":
        return [], data
    version, end, at = data[3], 10 + synchsafe(data[6:10]), 10
    if data[5] & 0x40:
        at += synchsafe(data[10:14]) if version == 4 else int.from_bytes(data[10:14], "big") + 4
    frames = []
    while at + 10 <= end and data[at] != 0:
        size = synchsafe(data[at + 4:at + 8]) if version == 4 else int.from_bytes(data[at + 4:at + 8], "big")
        frames.append((data[at:at + 4].decode("latin-1"), data[at + 8:at + 10], data[at + 10:at + 10 + size]))
        at += 10 + size
    return frames, data[end + (10 if data[5] & 0x10 else 0):]


def id3_texts(path):
    """The text of each text frame of the file's tag, by frame id."""
    codecs = {0: "latin-1", 1: "utf-16", 2: "utf-16-be", 3: "utf-8"}
    return {frame_id: body[1:].decode(codecs.get(body[0], "latin-1")).rstrip("\0")
            for frame_id, _, body in reversed(id3_frames(path)[0])
            if frame_id.startswith("T") and frame_id != "TXXX" and body}


def set_id3_texts(path, texts):
    """Sets these text frames (ID3v2.3, Latin-1), keeping the tag's other frames."""
    frames, audio = id3_frames(path)
    frames = [f for f in frames if f[0] not in texts]
    frames += [(frame_id, b"\0\0", b"\0" + text.encode("latin-1")) for frame_id, text in texts.items()]
    body = b"".join(i.encode() + len(b).to_bytes(4, "big") + flags + b for i, flags, b in frames)
    size = bytes((len(body) >> 21 & 0x7F, len(body) >> 14 & 0x7F, len(body) >> 7 & 0x7F, len(body) & 0x7F))
    with open(path, "wb") as f:
        f.write(b"ID3\x03\x00\x00" + size + body + audio)


SIDE_FILE = ("<NonMP3Tag>\r\n   <Artist>Fenwick Hollow</Artist>\r\n   <Title>%s</Title>\r\n"
             "   <Album>Lantern Songs</Album>\r\n   <Band>Fenwick Hollow</Band>\r\n   <Track>%d</Track>\r\n"
             "   <Year>1970</Year>\r\n   <Genre>Folk</Genre>\r\n   <Rating></Rating>\r\n"
             "   <CommentTitle></CommentTitle>\r\n   <CommentText></CommentText>\r\n"
             "   <Seconds>0</Seconds>\r\n   <Duration>0:00</Duration>\r\n</NonMP3Tag>\r\n")
COMPILATION = {"01 - Blue Hour.mp3": ("Island Cartography", "1979"),
               "02 - Lindell's Stair.mp3": ("Mara Telvenne", "2008"),
               "03 - Smoke & Velvet.mp3": ("The Dockside Seven", "1968"),
               "04 - A Quiet Reprise.mp3": ("Nadia Quellmoor", "1961")}
LYRICS = ["Lantern light on the water", "Carry me home & dry"]

# The covers by artist name once the step has added its albums.
COVER_LANTERN_SONGS, COVER_COPPER_SKYLINE, COVER_COMPILATION = (258, 200), (442, 200), (810, 200)
MENU_EDIT_ALL_SONGS = (92, 11)
# The multi-song editor (hosted at 136, 108): its year box, buttons and list rows.
MULTI_YEAR, MULTI_UPDATE, MULTI_CANCEL = (336, 316), (901, 142), (901, 187)
MULTI_ROW_X, MULTI_ROW_Y = 350, [470 + 12 * i for i in range(4)]
# The song editor's lyrics box.
EDITOR_LYRICS, EDITOR_LYRICS_BOX = (780, 500), (596, 352, 300, 28)   # its first two lines
EDITOR_CANCEL = (905, 187)


def prepare_editor_songs(s):
    """A compilation (one album artist, four artists, four song years), a
    track and a genre the way other programs write them, and a WMA album
    with side files; the Configurator takes them into the library."""
    music = os.path.join(s.work, "music")
    album = os.path.join(music, "Nadia Quellmoor", "Blue Hour at Lindell's")
    for name, (artist, year) in COMPILATION.items():
        set_id3_texts(os.path.join(album, name), {"TPE1": artist, "TPE2": "Various Artists", "TIT1": "Y",
                                                  "TORY": year})
    moon = os.path.join(music, "The Marigold Engines", "Copper Skyline", "02 - Gasoline Moon.mp3")
    set_id3_texts(moon, {"TRCK": "2/4", "TCON": "hard rock"})
    wmas = os.path.join(music, "Fenwick Hollow", "Lantern Songs")
    os.makedirs(wmas)
    for number, title in ((1, "Lantern Song"), (2, "Candle Tide")):
        path = os.path.join(wmas, "%02d - %s.wma" % (number, title))
        with open(path, "wb") as f:
            f.write(bytes(4096))
        with open(path + ".tag", "wb") as f:
            f.write((SIDE_FILE % (title, number)).encode())
    env = dict(os.environ, VELMORA_HOME=s.home, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(s.build, "Velmora", "velmora-configurator"), "Y"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    return album, moon, os.path.join(wmas, "01 - Lantern Song.wma")


def open_album_songs(s, cover):
    """The cover's menu, then "View/Edit Info For All Songs On CD"."""
    open_from_menu(s, cover, MENU_EDIT_ALL_SONGS, "the album menu", "the multi-song editor")
    return s.wait_steady(CONTENT)


def open_listed_song(s, row):
    before = s.region(CONTENT)
    s.display.xdotool("mousemove", "--sync", MULTI_ROW_X, MULTI_ROW_Y[row])
    s.display.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    s.wait_changed(CONTENT, before, what="the song editor")
    s.display.xdotool("mousemove", "--sync", *RESTING)
    return s.wait_steady(CONTENT)


def row_of(s, path, columns):
    rows = s.query("VLMRLibraries81.mdb", "SELECT %s FROM MusicLibrary1 WHERE FileName = ?" % columns, (path,))
    return rows[0] if rows else None


def editors_keep_what_was_not_changed(s):
    """The editors write what the operator changed and keep the rest: on a
    compilation a new year leaves every song's artist; a title-only save
    leaves a track "2/4" and a genre "hard rock" as they were, in the tag
    and the row; lyrics typed for a WMA are stored and shown again."""
    album, moon, wma = prepare_editor_songs(s)
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ShowMenus="True", ShowToolTips="False",
                   ScreenSaverMode="False", PopupConfirmation="False", NowPlayingScreen="False")
    s.start_player("editors.log")
    s.touch_to(NAV_COVERS, CONTENT, "the cover browser")
    s.wait_steady(CONTENT)

    # The compilation: only the year changes.
    open_album_songs(s, COVER_COMPILATION)
    s.shot("compilation-editor")
    s.click(MULTI_YEAR)
    s.display.key("ctrl+a")
    s.display.xdotool("type", "--delay", "60", "1962")
    s.click(MULTI_UPDATE)
    songs = [os.path.join(album, name) for name in COMPILATION]
    wait_until(lambda: all(row_of(s, p, "CDYear") == ("1962",) for p in songs), 10, what="the new year stored")
    s.shot("compilation-updated")
    for path, (artist, _) in zip(songs, COMPILATION.values()):
        row = row_of(s, path, "Artist, SongYear, BandName")
        check(row == (artist, "1962", "Various Artists"), "%s has the row %r" % (os.path.basename(path), row))
        texts = id3_texts(path)
        check((texts.get("TPE1"), texts.get("TYER"), texts.get("TORY")) == (artist, "1962", "1962"),
              "%s has the tag %r" % (os.path.basename(path), texts))

    # A title-only save of a song listed on its album's editor.
    s.wait_steady(CONTENT)
    open_album_songs(s, COVER_COPPER_SKYLINE)
    open_listed_song(s, 1)
    s.shot("title-only-editor")
    s.click(EDITOR_TITLE)
    s.display.key("End")
    s.display.xdotool("type", "--delay", "60", " (Live)")
    s.click(EDITOR_SAVE)
    wait_until(lambda: row_of(s, moon, "Title") == ("Gasoline Moon (Live)",), 10, what="the new title stored")
    row = row_of(s, moon, "Track, Genre")
    check(row == (2, "hard rock"), "the untouched fields' row is %r" % (row,))
    texts = id3_texts(moon)
    check((texts.get("TIT2"), texts.get("TRCK"), texts.get("TCON")) == ("Gasoline Moon (Live)", "2/4", "hard rock"),
          "the tag after a title-only save is %r" % texts)
    s.wait_steady(CONTENT)
    s.click(MULTI_CANCEL)      # the album's editor is shown again; Cancel closes it
    s.wait_steady(CONTENT)

    # Lyrics typed for a WMA: stored in its side file, marked, shown again.
    open_album_songs(s, COVER_LANTERN_SONGS)
    empty = open_listed_song(s, 0).crop(EDITOR_LYRICS_BOX[0] - CONTENT[0], EDITOR_LYRICS_BOX[1] - CONTENT[1],
                                        *EDITOR_LYRICS_BOX[2:])
    s.click(EDITOR_LYRICS)
    s.display.xdotool("type", "--delay", "30", LYRICS[0])
    s.display.key("Return")
    s.display.xdotool("type", "--delay", "30", LYRICS[1])
    s.shot("wma-lyrics-typed")
    s.click(EDITOR_SAVE)
    wait_until(lambda: row_of(s, wma, "HasLyrics") == ("Y",), 10, what="the WMA's lyrics marked")
    stored = ElementTree.parse(wma + ".tag").getroot()
    check(stored.tag == "NonMP3Tag" and stored.findtext("Title") == "Lantern Song"
          and stored.findtext("Lyrics") == "\n".join(LYRICS),
          "the side file holds %r" % ElementTree.tostring(stored, encoding="unicode"))
    s.wait_steady(CONTENT)
    shown = open_listed_song(s, 0).crop(EDITOR_LYRICS_BOX[0] - CONTENT[0], EDITOR_LYRICS_BOX[1] - CONTENT[1],
                                        *EDITOR_LYRICS_BOX[2:])
    s.shot("wma-lyrics-reopened")
    check(shown.differs(empty, 0.05), "the reopened editor shows no lyrics")
    s.click(EDITOR_CANCEL)
    s.wait_steady(CONTENT)
    s.click(MULTI_CANCEL)


TIME_LABEL = (648, 742)               # the now-playing bar's time: a touch toggles elapsed/remaining
SETTINGS = "VLMRSettings.mdb"


def hold_settings(s, against_readers):
    """Another program takes the settings file: against writers (the
    player can still read it) or against readers too."""
    db = sqlite3.connect(os.path.join(s.home, SETTINGS), isolation_level=None, timeout=10)
    if against_readers:
        db.execute("PRAGMA locking_mode=EXCLUSIVE")
        db.execute("BEGIN EXCLUSIVE")
    else:
        db.execute("BEGIN IMMEDIATE")
    db.execute("UPDATE Settings SET SettingValue = SettingValue WHERE SettingName = 'ActiveSkin'")
    return db


def setting(s, name):
    rows = s.query(SETTINGS, "SELECT SettingValue FROM Settings WHERE SettingName = ?", (name,))
    return rows[0][0] if rows else None


def message_window(s, title, timeout=10):
    """The painted message of that title; its OK button closes it."""
    box = wait_until(lambda: s.display.windows_named(title), timeout, what="the message %r" % title)[0]
    check(s.region(box).painted(), "the message %r is not painted" % title)
    return box


def close_message(s, box, title):
    s.click((box[0] + MESSAGE_OK[0], box[1] + MESSAGE_OK[1]))
    wait_until(lambda: not s.display.windows_named(title), 8, what="the message %r to close" % title)


IN_USE = "In Use By Another Program"


def start_while_held(s, log_name, shot_name):
    """Starts the player while the settings are held: the start keeps its
    usual pace (not the half minute of waits it once took) and one message
    says why; it is read and closed."""
    started = time.monotonic()
    s.start_player(log_name)
    took = time.monotonic() - started
    check(took < 25, "the start took %.0f s with the settings held" % took)
    box = message_window(s, IN_USE)
    s.shot(shot_name)
    close_message(s, box, IN_USE)


def settings_in_use(s):
    """Another program holds the settings file against writers: the player
    starts at its usual pace and says so once; a touch that writes a
    setting leaves the window answering at once, and the setting is stored
    as soon as the other program lets go."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False",
                   ShowToolTips="False", TimeToggleDisable="False", ShowTimeRemaining="False")
    other = hold_settings(s, against_readers=False)
    try:
        start_while_held(s, "settings-in-use.log", "settings-in-use")
        s.click(TIME_LABEL)
        touched = time.monotonic()
        before = s.region(CONTENT)
        s.click(NAV_QUEUE)
        s.wait_changed(CONTENT, before, timeout=5, what="the queue screen after the touch")
        answered = time.monotonic() - touched
        check(answered < 3, "the window took %.1f s to answer after the touch" % answered)
        check(not s.display.windows_named(IN_USE), "the same cause was told twice")
        s.shot("touch-while-held")
    finally:
        other.execute("COMMIT")
        other.close()
    wait_until(lambda: setting(s, "ShowTimeRemaining") == "True", 10,
               what="the touch's setting stored once the file is free")
    check(s.player.running(), "the player ended")


def settings_locked_against_readers(s):
    """Another program holds the settings file even against readers: the
    player starts on the defaults of a new folder instead of ending, and
    says why once."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False",
                   ShowToolTips="False")
    other = hold_settings(s, against_readers=True)
    try:
        start_while_held(s, "settings-locked.log", "settings-locked")
        time.sleep(3)
        check(s.player.running(), "the player ended while the settings were locked")
        check(s.region(CONTENT).painted(), "the screens are not painted")
        s.shot("running-on-defaults")
    finally:
        other.execute("COMMIT")
        other.close()


def lost_settings(s):
    """A zero-byte settings file: one message says the settings were set
    back to their defaults, the player starts with its skin, and the file
    holds the defaults again."""
    s.player = None
    for suffix in ("", "-wal", "-shm"):
        path = os.path.join(s.home, SETTINGS + suffix)
        if os.path.exists(path):
            os.remove(path)
    open(os.path.join(s.home, SETTINGS), "w").close()
    s.start_player("lost-settings.log")
    title = "Settings Restored"
    box = message_window(s, title)
    s.shot("settings-restored")
    check(len([b for b in s.own_windows() if s.region(b).painted()]) == 1, "more than one window over the player")
    close_message(s, box, title)
    check(not s.display.windows_named(title), "a second message for the same cause")
    check(s.region(CONTENT).painted() and s.region((0, 0, 140, 110)).painted(), "the skin is not painted")
    s.shot("after-restore")
    check(setting(s, "ActiveSkin") == "Classic", "the defaults are not stored again")


MAIN_DB = "Velmora81.mdb"
LIBRARIES_DB = "VLMRLibraries81.mdb"
DAMAGED = "Database Damaged"
QUESTION_NO = (268, 37)               # No beside Yes, from the question's foot


def answer(s, box, button):
    """Clicks Yes or No of a question, given from its foot."""
    s.click((box[0] + button[0], box[1] + box[3] - button[1]))


class DamagedFile:
    """One database file of the program folder damaged for a step: the
    sound file is kept and put back afterwards, and what the step set aside
    beside it goes."""

    def __init__(self, s, name):
        self.path = os.path.join(s.home, name)
        self.stem = os.path.splitext(self.path)[0]
        self.sound = os.path.join(s.work, name + ".sound")
        for suffix in ("-wal", "-shm"):
            if os.path.exists(self.path + suffix):
                os.remove(self.path + suffix)
        shutil.copyfile(self.path, self.sound)

    def write(self, data):
        with open(self.path, "wb") as f:
            f.write(data)
        return data

    def cut_to_half(self):
        with open(self.path, "r+b") as f:
            data = f.read()
            f.truncate(len(data) // 2)
        return data[:len(data) // 2]

    def bytes(self, path=None):
        with open(path or self.path, "rb") as f:
            return f.read()

    def kept(self):
        """The files set aside under a name that says they are damaged."""
        folder = os.path.dirname(self.path)
        prefix = os.path.basename(self.stem) + "-damaged-"
        return [os.path.join(folder, n) for n in sorted(os.listdir(folder))
                if n.startswith(prefix) and n.endswith(".mdb")]

    def restore(self):
        for path in self.kept():
            for suffix in ("", "-wal", "-shm"):
                if os.path.exists(path + suffix):
                    os.remove(path + suffix)
        for suffix in ("-wal", "-shm"):
            if os.path.exists(self.path + suffix):
                os.remove(self.path + suffix)
        shutil.copyfile(self.sound, self.path)


def damaged_settings(s):
    """A settings file of 16 KB of random bytes: one message says it was kept
    aside under a name that says so and the defaults came back; the player
    starts with its skin, the damaged file is kept byte for byte, and a
    touch's change is stored again (it once was lost without a word)."""
    s.player = None
    damaged = DamagedFile(s, SETTINGS)
    try:
        garbage = damaged.write(os.urandom(16384))
        s.start_player("damaged-settings.log")
        title = "Settings Restored"
        box = message_window(s, title)
        s.shot("settings-damaged")
        kept = damaged.kept()
        check(len(kept) == 1, "the damaged settings file is not kept aside: %s" % kept)
        check(damaged.bytes(kept[0]) == garbage, "the kept file is not the damaged one")
        close_message(s, box, title)
        check(not s.display.windows_named(title) and not s.display.windows_named(DAMAGED),
              "a second message for the same cause")
        check(setting(s, "ActiveSkin") == "Classic", "the defaults are not stored again")
        s.click(TIME_LABEL)
        wait_until(lambda: setting(s, "ShowTimeRemaining") == "True", 10, what="the touch's setting stored")
        check(s.player.running(), "the player ended")
        s.shot("settings-damaged-after")
    finally:
        close_player(s)
        s.player = None
        damaged.restore()


def damaged_main_database(s):
    """A main database of 8 KB of random bytes: the start asks whether to
    set it aside, naming the file; on Yes the damaged file is kept under a
    name that says so, a message says what became of it and of its saved
    queue, and the player starts with the delivered skin on a new main
    database (it once ended with an "unexpected fatal error")."""
    s.player = None
    damaged = DamagedFile(s, MAIN_DB)
    try:
        garbage = damaged.write(os.urandom(8192))
        s.player = Player(s.build, s.home, s.display, os.path.join(s.output, "damaged-main.log"))
        box = message_window(s, DAMAGED)
        s.shot("main-damaged-question")
        check(not damaged.kept(), "set aside before the answer")
        answer(s, box, QUESTION_YES)
        replaced = "Main Database Replaced"
        box = message_window(s, replaced, timeout=30)
        s.shot("main-replaced-message")
        close_message(s, box, replaced)
        wait_until(lambda: s.region(CONTENT).painted() and s.region((0, 0, 140, 110)).painted(), 60, step=0.5,
                   what="the player's main window on the new main database")
        kept = damaged.kept()
        check(len(kept) == 1 and damaged.bytes(kept[0]) == garbage, "the damaged main database is not kept: %s" % kept)
        skins = s.query(MAIN_DB, "SELECT Count(*) FROM Skins WHERE SkinName = 'Classic'")[0][0]
        check(skins > 0, "the new main database holds no delivered skin")
        check(not s.display.windows_named("Music Library Error..."), "a program error was reported")
        s.shot("main-replaced")
        check(s.player.running(), "the player ended")
    finally:
        close_player(s)
        s.player = None
        damaged.restore()


def programs_running(s, name):
    """Ids of the processes of the program `name` that run with this program
    folder (one the player started is not the test's child)."""
    found = []
    marker = ("VELMORA_HOME=%s" % s.home).encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read().split(b"\0")
            exe = os.readlink("/proc/%s/exe" % entry)
        except OSError:
            continue
        if marker in environ and os.path.basename(exe) == name:
            found.append(int(entry))
    return found


def light_share(picture):
    """Share of pixels as light as a plain window's grey."""
    n = len(picture.rgb) // 3
    return sum(1 for i in range(0, len(picture.rgb), 3) if min(picture.rgb[i:i + 3]) >= 200) / max(1, n)


CONFIGURATOR_BUILD = (91, 458)        # Build Music Library, from the Configurator window's top left


def damaged_library_database(s):
    """The library database cut to half: the player names the file, says it
    is damaged and offers the Configurator, with no report of a program
    error; a No ends it and the file stays as it was. Asked again, a Yes
    starts the Configurator that lies beside the player (the program folder
    holds no programs: it once started nothing, said nothing and ended with
    1) on the same program folder. The Configurator asks to set the file
    aside; after a No its explanation stands in front of its window (it
    once opened under it), and Build names the damaged file and offers to
    set it aside again (it once reported "no such table" for technical
    support); on Yes the file is kept under a name that says so and the
    library is built into a new one."""
    s.player = None
    # The settings a step before restored to their defaults know no music folder.
    s.set_settings(MusicPath=os.path.join(s.work, "music"))
    songs = s.query(LIBRARIES_DB, "SELECT Count(*) FROM MusicLibrary1")[0][0]
    damaged = DamagedFile(s, LIBRARIES_DB)
    try:
        half = damaged.cut_to_half()
        s.player = Player(s.build, s.home, s.display, os.path.join(s.output, "damaged-library.log"))
        box = message_window(s, DAMAGED)
        s.shot("library-damaged-question")
        answer(s, box, QUESTION_NO)
        wait_until(lambda: not s.player.running(), 15, what="the player to end after the No")
        check(s.player.proc.returncode == 1, "the player ended with %d" % s.player.proc.returncode)
        check(damaged.bytes() == half and not damaged.kept(), "the damaged library database was changed")
        s.player.stop()

        s.player = Player(s.build, s.home, s.display, os.path.join(s.output, "damaged-library-yes.log"))
        answer(s, message_window(s, DAMAGED), QUESTION_YES)
        wait_until(lambda: not s.player.running(), 15, what="the player to end after the Yes")
        check(s.player.proc.returncode == 0, "the player ended with %d: no Configurator started"
              % s.player.proc.returncode)
        s.player.stop()
        s.player = None
        check(not os.path.exists(os.path.join(s.home, "velmora-configurator")), "the program folder holds programs")
        wait_until(lambda: programs_running(s, "velmora-configurator"), 15,
                   what="the Configurator started by the player on the program folder")

        box = message_window(s, DAMAGED, timeout=30)
        s.shot("configurator-library-damaged-question")
        answer(s, box, QUESTION_NO)
        window = wait_until(lambda: s.display.windows_named("Velmora Configurator.*"), 15,
                            what="the Configurator's window")[0]
        box = message_window(s, DAMAGED)
        time.sleep(0.5)
        s.shot("configurator-after-no")
        # Where the explanation and the window overlap, the explanation's
        # dark skin shows, not the window's grey.
        left, top = max(box[0], window[0]), max(box[1], window[1])
        right = min(box[0] + box[2], window[0] + window[2])
        bottom = min(box[1] + box[3], window[1] + window[3])
        check(right - left > 50 and bottom - top > 50, "the explanation does not lie over the window")
        overlap = s.region((left, top, right - left, bottom - top))
        check(light_share(overlap) < 0.2, "the explanation lies under the Configurator's window")
        close_message(s, box, DAMAGED)

        s.click((window[0] + CONFIGURATOR_BUILD[0], window[1] + CONFIGURATOR_BUILD[1]))
        box = message_window(s, DAMAGED)
        s.shot("configurator-build-damaged-question")
        check(not s.display.windows_named("Music Library Error..."), "the build reported a program error")
        check(not damaged.kept(), "set aside before the answer")
        answer(s, box, QUESTION_YES)
        wait_until(lambda: damaged.kept(), 10, what="the damaged library database set aside")
        kept = damaged.kept()
        check(len(kept) == 1 and damaged.bytes(kept[0]) == half, "the kept file is not the damaged one")
        def built():
            try:
                return s.query(LIBRARIES_DB, "SELECT Count(*) FROM MusicLibrary1") == [(songs,)]
            except sqlite3.Error:
                return False  # the new file is still being made
        wait_until(built, 60, step=0.5, what="the library built into the new file")
        check(not s.display.windows_named("Music Library Error..."), "the build reported a program error")
        s.shot("configurator-after-build")
    finally:
        for pid in programs_running(s, "velmora-configurator"):
            os.kill(pid, signal.SIGTERM)
        wait_until(lambda: not programs_running(s, "velmora-configurator"), 15, what="the Configurator to end")
        close_player(s)
        s.player = None
        damaged.restore()


# The options menu's Screensaver page (twips / 15 from 136, 108).
SAVER_TILE = (740, 383)                   # the menu's ninth tile
SAVER_PAGE_TITLE = (400, 140, 360, 50)    # "Screensaver"
SCROLL_LIST = (804, 379)                  # cboScroll, "Seconds Between Album/Song Scrolls"
PAGE_SAVE = (879, 668)                    # "Save Changes"


def option_page_outlasts_the_saver(s):
    """The operator changes a value on an option page and leaves it unsaved
    for longer than the screen saver's wait and its screen change, while
    songs play, first with the drop-down closed and then open: the page
    stays, no saver covers it, and its save stores the change."""
    play_with_short_idle_delays(s, "option-page-idle.log", ScreenSaverScrollSeconds="5")

    s.touch_to(NAV_OPTIONS, CONTENT, "the options menu")
    s.wait_steady(CONTENT)
    s.touch_to(SAVER_TILE, SAVER_PAGE_TITLE, "the Screensaver page")
    title = s.wait_steady(SAVER_PAGE_TITLE)
    # One step down the scroll list, from 5 to 6 seconds, and not saved.
    s.click(SCROLL_LIST)
    time.sleep(0.5)
    s.display.key("Down")
    s.display.key("Return")
    s.display.xdotool("mousemove", "--sync", *RESTING)
    page = s.shot("option-page-changed")

    def watch(seconds, what):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            picture = s.display.screenshot()
            check(picture.crop(0, 0, 140, 110).dark_share() < 0.95, "the screen saver covered the page %s" % what)
            check(not picture.crop(*SAVER_PAGE_TITLE).differs(title), "the option page went %s" % what)
            time.sleep(0.3)

    watch(8, "while its change waited")
    s.click(SCROLL_LIST)
    time.sleep(0.5)
    s.shot("option-page-list-open")
    watch(8, "while its drop-down was open")
    s.display.key("Escape")
    time.sleep(0.5)
    check(not s.region(CONTENT).differs(page.crop(*CONTENT), 0.01), "the page does not show its change after the wait")
    check(len(s.history_titles()) >= 1, "no song played meanwhile")

    s.click(PAGE_SAVE)
    wait_until(lambda: s.query("VLMRSettings.mdb", "SELECT SettingValue FROM Settings WHERE SettingName = ?",
                               ("ScreenSaverScrollSeconds",)) == [("6",)], 10, what="the changed scroll seconds saved")
    s.shot("option-page-saved")


def close_player(session):
    if session.player:
        if session.player.running():
            session.shot("end")
        session.player.stop()


def main():
    def body(build, work, display, output):
        run_steps((free_play, credit_play, look_menus, screen_menus, song_editor_outlasts_idle,
                   option_page_outlasts_the_saver, operator_options, refused_settings_names,
                   refused_tag_save_is_a_plain_message, editors_keep_what_was_not_changed,
                   settings_in_use, settings_locked_against_readers, lost_settings, damaged_settings,
                   damaged_main_database, damaged_library_database),
                  lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "e2e"), "velmora-e2e-", 900, ("Xvfb", "xdotool", "xwd"), prepare, body)


if __name__ == "__main__":
    sys.exit(main())
