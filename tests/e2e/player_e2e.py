#!/usr/bin/env python3
"""Drives the real velmora program as a patron does: in its own X display,
by pointer clicks at screen coordinates and key presses, on a small
generated library with a silent clock-paced sink. It checks what the patron
sees (screenshots: a region painted, a caption changed, a pop-up drawn) and
what the databases hold; the operator's song editor and an option page
with an unsaved change outlast the idle switches while songs play. Screenshots go to <build>/test-output/player/e2e/.

usage: player_e2e.py <build folder>
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import e2e_main, run_steps, wait_until  # noqa: E402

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

    def __init__(self, build, home, display, log_path):
        env = display.env()
        env["VELMORA_HOME"] = home
        env["VELMORA_AUDIO_SINK"] = "fakesink sync=true"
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

    def query(self, database, sql, args=()):
        with sqlite3.connect("file:%s?mode=ro" % os.path.join(self.home, database), uri=True, timeout=5) as db:
            return db.execute(sql, args).fetchall()

    def set_settings(self, **values):
        with sqlite3.connect(os.path.join(self.home, "VLMRSettings.mdb")) as db:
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

    def start_player(self, log_name):
        self.player = Player(self.build, self.home, self.display, os.path.join(self.output, log_name))
        wait_until(lambda: self.region(CONTENT).painted() and self.region((0, 0, 140, 110)).painted(),
                   90, step=0.5, what="the player's main window to paint")

    def open_artist_page(self):
        before = self.region(CONTENT)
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
    shutil.copytree(source, home, ignore=shutil.ignore_patterns("velmora", "velmora-configurator"))
    music = os.path.join(work, "music")
    subprocess.run([os.path.join(build, "tools", "velmora-demo-music"), "--albums", "3", music],
                   check=True, stdout=subprocess.DEVNULL, timeout=240)
    with sqlite3.connect(os.path.join(home, "VLMRSettings.mdb")) as db:
        db.execute("INSERT INTO Settings (SettingName, SettingValue) VALUES ('MusicPath', ?) "
                   "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue", (music,))
    env = dict(os.environ, VELMORA_HOME=home, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(source, "velmora-configurator"), "Y"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with sqlite3.connect(os.path.join(home, "VLMRLibraries81.mdb")) as db:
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
    s.shot("playlist-save-as")
    s.display.xdotool("type", "--delay", "30", "e2e-list")
    s.display.key("Return")
    saved = os.path.join(s.home, "Playlists", "e2e-list.m3u")
    wait_until(lambda: os.path.exists(saved), 8, what="the playlist saved as e2e-list.m3u")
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

    # Clear Queue: the total time follows at once.
    total = s.region(QUEUE_TOTAL_TIME)
    s.click(QUEUE_CLEAR)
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
    zero = s.region(CREDITS_FIGURE)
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


def top_up_history(s):
    """History offers its playlist from two plays on."""
    with sqlite3.connect(os.path.join(s.home, "VLMRLibraries81.mdb")) as db:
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
    before = s.region(CONTENT)
    s.click(NAV_COVERS)
    s.wait_changed(CONTENT, before, what="the cover browser")
    s.wait_steady(CONTENT)
    s.display.click(*SECOND_COVER, button=3)
    menu = s.new_window(what="the album menu")
    s.shot("album-menu")
    choose(s, menu, MENU_MARK_COMPILATION)
    s.no_own_windows("the album menu")
    wait_until(lambda: s.query("VLMRLibraries81.mdb", album)[0][0] > 0, 10,
               what="Copper Skyline marked as a compilation")

    before = s.region(CONTENT)
    s.click(NAV_EQUALIZER)
    s.wait_changed(CONTENT, before, what="the equalizer")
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
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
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
    s.display.click(TRACK_X, TRACK_Y[TRACKS.index(edited)], button=3)
    menu = s.new_window(what="the track's menu")
    before = s.region(CONTENT)
    choose(s, menu, MENU_EDIT_TEXT)
    s.no_own_windows("the track's menu")
    s.wait_changed(CONTENT, before, what="the song editor")
    s.display.xdotool("mousemove", "--sync", *RESTING)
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


# The options menu and its Screensaver page (twips / 15 from 136, 108).
NAV_OPTIONS = (69, 454)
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

    before = s.region(CONTENT)
    s.click(NAV_OPTIONS)
    s.wait_changed(CONTENT, before, what="the options menu")
    s.wait_steady(CONTENT)
    before = s.region(SAVER_PAGE_TITLE)
    s.click(SAVER_TILE)
    s.wait_changed(SAVER_PAGE_TITLE, before, what="the Screensaver page")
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
                   option_page_outlasts_the_saver),
                  lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "e2e"), "velmora-e2e-", 420, ("Xvfb", "xdotool", "xwd"), prepare, body)


if __name__ == "__main__":
    sys.exit(main())
