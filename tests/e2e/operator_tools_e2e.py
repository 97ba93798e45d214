#!/usr/bin/env python3
"""Drives the operator's tools as an operator does, in their own X display:
velmora-ostravel marks the lyric lines of a demo song while it plays and
saves them; the Configurator's Password frame tells a stored password, its
Create dialog paints and creates a library, and its Launch starts the player.
It checks what the operator sees (pixels of the screen) and what the files
and databases hold. Screenshots go to <build>/test-output/tools/e2e/.

The screen is read with XGetImage on the root window: xwd's dump leaves a
window that lies wholly over another top-level window black, although the
server shows it painted.

usage: operator_tools_e2e.py <build folder>
"""

import ctypes
import ctypes.util
import os
import signal
import sqlite3
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Picture, XSessionError, copy_program_folder, e2e_main, wait_until  # noqa: E402

LYRICS = ["Harbour lights are burning", "Salt is on the wind", "We sail before the morning"]

# The Configurator's window, from its top left (twips / 15).
FRAME_ENTRY_Y = {"Music Libraries": 14, "Options": 36, "Password": 58}
FRAME_ENTRY_X = 60
CREATE_NEW = (530, 118)
BROWSE = (652, 54)
HELP = (556, 458)
CLEAR_PASSWORD = (556, 156)
PASSWORD_STATUS = (188, 188, 520, 24)
LAUNCH = (248, 458)
DELETE_LIBRARY = (646, 118)
CLOSE = (460, 458)
# The program's message box: its size, and its OK button from its top left.
MESSAGE_BOX = (432, 431)
MESSAGE_OK = (380, 404)
# A question closes up under its message: Yes from its foot.
QUESTION_YES = (164, 37)


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- the screen -------------------------------------------------------------

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """What the X server shows, read with XGetImage on the root window."""

    def __init__(self, display):
        name = ctypes.util.find_library("X11")
        if not name:
            raise XSessionError("libX11 is missing")
        self.x = ctypes.CDLL(name)
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.width, self.height = display.width, display.height
        self.connection = self.x.XOpenDisplay(display.name.encode())
        if not self.connection:
            raise XSessionError("cannot open display %s" % display.name)
        self.root = self.x.XDefaultRootWindow(self.connection)

    def close(self):
        if self.connection:
            self.x.XCloseDisplay(self.connection)
            self.connection = None

    def picture(self):
        pointer = self.x.XGetImage(self.connection, self.root, 0, 0, self.width, self.height, 0xFFFFFFFF, 2)
        if not pointer:
            raise XSessionError("XGetImage failed")
        image = pointer.contents
        if image.bits_per_pixel != 32 or image.byte_order != 0:
            raise XSessionError("unexpected screen format: %d bits per pixel" % image.bits_per_pixel)
        data = ctypes.string_at(image.data, image.bytes_per_line * image.height)
        line = image.bytes_per_line
        self.x.XFree(image.data)
        self.x.XFree(pointer)
        rgb = bytearray(self.width * self.height * 3)
        for y in range(self.height):
            row = data[y * line:y * line + self.width * 4]
            out = y * self.width * 3
            rgb[out:out + self.width * 3:3] = row[2::4]
            rgb[out + 1:out + self.width * 3:3] = row[1::4]
            rgb[out + 2:out + self.width * 3:3] = row[0::4]
        return Picture(self.width, self.height, bytes(rgb))


def ink_columns(picture, limit=110):
    """The first and last column holding dark (text) pixels, or None."""
    columns = [x for x in range(picture.width)
               if any(max(picture.pixel(x, y)) <= limit for y in range(picture.height))]
    return (columns[0], columns[-1]) if columns else None


def light_share(picture):
    """Share of pixels in the light grey of a plain dialog."""
    n = len(picture.rgb) // 3
    light = sum(1 for i in range(0, len(picture.rgb), 3) if min(picture.rgb[i:i + 3]) >= 200)
    return light / max(1, n)


# --- programs ---------------------------------------------------------------

class Program:
    """One run of a program in the display; ended by its id when it outlives its step."""

    def __init__(self, path, args, env, log_path):
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen([path, *args], env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)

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


def processes_of(home):
    """Ids of the processes that run with this program folder (the player the
    Configurator started is not our child)."""
    found = []
    marker = ("VELMORA_HOME=%s" % home).encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if marker in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            continue
    return found


class Session:
    def __init__(self, build, work, display, output):
        self.build, self.work, self.display, self.output = build, work, display, output
        self.home = os.path.join(work, "program")
        self.music = os.path.join(work, "music")
        self.screen = Screen(display)
        self.programs = []
        self.shots = 0

    def env(self, **extra):
        env = self.display.env()
        env["VELMORA_HOME"] = self.home
        env["VELMORA_AUDIO_SINK"] = "fakesink sync=true"
        env.update(extra)
        return env

    def start(self, program, args=(), log=None):
        # The programs run from the build, never from the program folder,
        # which holds none: each finds the others beside itself.
        run = Program(os.path.join(self.build, "Velmora", program), args, self.env(),
                      os.path.join(self.output, log or program + ".log"))
        self.programs.append(run)
        return run

    def stop_all(self):
        for run in self.programs:
            run.stop()
        self.programs = []
        # The player started by the Configurator, by its own id. It holds the
        # program folder's player lock until it has ended: wait for that.
        for pid in processes_of(self.home):
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
        deadline = time.monotonic() + 15
        while processes_of(self.home) and time.monotonic() < deadline:
            time.sleep(0.2)
        for pid in processes_of(self.home):
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass

    def query(self, database, sql, args=()):
        with sqlite3.connect("file:%s?mode=ro" % os.path.join(self.home, database), uri=True, timeout=5) as db:
            return db.execute(sql, args).fetchall()

    def set_setting(self, name, value):
        with sqlite3.connect(os.path.join(self.home, "VLMRSettings.mdb"), timeout=5) as db:
            db.execute("INSERT INTO Settings (SettingName, SettingValue) VALUES (?, ?) "
                       "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue", (name, value))

    def shot(self, name):
        picture = self.screen.picture()
        self.shots += 1
        picture.save_png(os.path.join(self.output, "%02d-%s.png" % (self.shots, name)))
        return picture

    def region(self, box):
        return self.screen.picture().crop(*box)

    def window(self, title, timeout=30):
        """The visible window of this title, once it has painted."""
        def found():
            for box in self.display.windows_named(title):
                if self.region(box).painted():
                    return box
            return None
        return wait_until(found, timeout, step=0.2, what="a painted window %r" % title)

    def click(self, origin, point):
        self.display.click(origin[0] + point[0], origin[1] + point[1])


# --- the song ---------------------------------------------------------------

def id3_frame(frame_id, body):
    return frame_id + len(body).to_bytes(4, "big") + b"\0\0" + body


def write_lyrics_tag(path, title, artist, lines):
    """Replaces the song's ID3v2 tag by one holding its title, artist and
    plain lyrics (USLT), as the song editor saves them."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:3] == b"ID3":
        size = 0
        for byte in data[6:10]:
            size = (size << 7) | (byte & 0x7F)
        data = data[10 + size + (10 if data[5] & 0x10 else 0):]
    frames = (id3_frame(b"TIT2", b"\0" + title.encode("latin-1"))
              + id3_frame(b"TPE1", b"\0" + artist.encode("latin-1"))
              + id3_frame(b"USLT", b"\0eng\0" + "\n".join(lines).encode("latin-1")))
    size = len(frames)
    header = b"ID3\x03\x00\x00" + bytes((size >> 21 & 0x7F, size >> 14 & 0x7F, size >> 7 & 0x7F, size & 0x7F))
    with open(path, "wb") as f:
        f.write(header + frames + data)


def prepare(build, work):
    """A program folder (it holds no programs), a demo album and its built library."""
    home = os.path.join(work, "program")
    source = os.path.join(build, "Velmora")
    copy_program_folder(build, home)
    music = os.path.join(work, "music")
    subprocess.run([os.path.join(build, "tools", "velmora-demo-music"), "--albums", "1", music],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with sqlite3.connect(os.path.join(home, "VLMRSettings.mdb")) as db:
        db.execute("INSERT INTO Settings (SettingName, SettingValue) VALUES ('MusicPath', ?) "
                   "ON CONFLICT(SettingName) DO UPDATE SET SettingValue = excluded.SettingValue", (music,))
    env = dict(os.environ, VELMORA_HOME=home, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(source, "velmora-configurator"), "Y"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    with sqlite3.connect(os.path.join(home, "VLMRLibraries81.mdb")) as db:
        songs = db.execute("SELECT Count(*) FROM MusicLibrary1").fetchone()[0]
    check(songs > 0, "the Configurator built no songs")


def demo_song(s):
    for folder, _, files in sorted(os.walk(s.music)):
        for name in sorted(files):
            if name.lower().endswith(".mp3"):
                return os.path.join(folder, name)
    raise Failure("the demo album holds no MP3")


# --- the steps --------------------------------------------------------------

def ostravel_marks_lines(s):
    """Play, then three marks over a second apart (the space bar and
    the Mark button), then Save: three increasing times in the side file and
    the Lyrics table."""
    song = demo_song(s)
    write_lyrics_tag(song, "Copper Skyline", "The Marigold Engines", LYRICS)
    tool = s.start("velmora-ostravel", [song])
    x, y, w, h = s.window("Velmora Synchronized Lyrics")
    s.shot("ostravel-open")
    # Buttons: Play at the left of the row above the status line, Mark
    # beside it, Save and Close at the right.
    row = y + h - 52
    play, mark, save, close = (x + 50, row), (x + 160, row), (x + w - 150, row), (x + w - 50, row)
    before = s.region((x, y, w, h))
    s.display.click(*play)
    start = time.monotonic()
    for step, use in enumerate(("space", "button", "space")):
        wait = start + 1.6 * (step + 1) - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        if use == "space":
            s.display.key("space")
        else:
            s.display.click(*mark)
    time.sleep(0.3)
    marked = s.shot("ostravel-marked").crop(x, y, w, h)
    check(marked.differs(before), "the marks do not show in the window")
    s.display.click(*save)
    side = os.path.splitext(song)[0] + ".xml"
    wait_until(lambda: os.path.exists(side), 5, what="the synchronized lyrics file")
    s.shot("ostravel-saved")
    lines = ElementTree.parse(side).getroot().findall("./LYRICS/LINE")
    times = [int(line.findtext("TimeMarker")) for line in lines]
    texts = [line.findtext("LyricLine") for line in lines]
    check(texts == LYRICS, "the saved lines are %r" % texts)
    check(len(times) == 3 and 0 < times[0] < times[1] < times[2] <= 8,
          "the marks are %r, not three increasing times of the song" % times)
    # The table is filled just after the file is written.
    query = "SELECT TimeMarker FROM Lyrics WHERE FileName = ? ORDER BY LineNumber"
    wait_until(lambda: len(s.query("Velmora81.mdb", query, (song,))) == 3, 5, what="the Lyrics table")
    rows = s.query("Velmora81.mdb", query, (song,))
    check([r[0] for r in rows] == times, "the Lyrics table holds %r" % rows)

    # A kiosk has no window manager: Escape closes the tool, asking first
    # for a mark not saved yet; Yes saves it.
    saved = os.path.getmtime(side)
    time.sleep(1.1)
    s.display.key("space")
    s.display.key("Escape")
    answer_yes(s, "ostravel save question")
    wait_until(lambda: not tool.running(), 10, what="the lyrics tool to close after Yes")
    check(os.path.getmtime(side) > saved, "Yes did not save the new mark")
    # With nothing to save, its Close button closes it at once.
    tool = s.start("velmora-ostravel", [song])
    x, y, w, h = s.window("Velmora Synchronized Lyrics")
    s.shot("ostravel-reopened")
    s.display.click(x + w - 50, y + h - 52)
    wait_until(lambda: not tool.running(), 10, what="the lyrics tool to close by its button")

    # A song that is not there: the tool says so and ends.
    missing = os.path.join(s.music, "gone.mp3")
    result = subprocess.run([os.path.join(s.build, "Velmora", "velmora-ostravel"), missing],
                            env=s.env(QT_QPA_PLATFORM="offscreen"), capture_output=True, text=True, timeout=20)
    check(result.returncode != 0 and missing in result.stderr,
          "a missing song gave status %d and %r" % (result.returncode, result.stderr))


def ostravel_keeps_saved_marks(s):
    """Reopened on a song whose side file holds lines 1 and 2, the tool shows
    their marks; marking line 3 and saving keeps lines 1 and 2 as they were."""
    song = demo_song(s)
    write_lyrics_tag(song, "Copper Skyline", "The Marigold Engines", LYRICS)
    side = os.path.splitext(song)[0] + ".xml"
    if os.path.exists(side):
        os.remove(side)
    tool = s.start("velmora-ostravel", [song], log="ostravel-unmarked.log")
    box = s.window("Velmora Synchronized Lyrics")
    x, y, w, h = box
    unmarked = s.shot("ostravel-unmarked").crop(*box)
    s.display.click(x + w - 50, y + h - 52)
    wait_until(lambda: not tool.running(), 10, what="the lyrics tool to close")
    saved = [(1, 3, LYRICS[0]), (2, 5, LYRICS[1])]
    with open(side, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<SynchronizedLyrics Title="Copper Skyline" Artist="The Marigold Engines" Filename="%s"><LYRICS>'
                % song)
        for number, second, text in saved:
            f.write("<LINE><LineNumber>%d</LineNumber><TimeMarker>%d</TimeMarker><LyricLine>%s</LyricLine></LINE>"
                    % (number, second, text))
        f.write("</LYRICS></SynchronizedLyrics>\n")

    tool = s.start("velmora-ostravel", [song], log="ostravel-marked-before.log")
    box = s.window("Velmora Synchronized Lyrics")
    x, y, w, h = box
    time.sleep(0.3)
    reopened = s.shot("ostravel-saved-marks").crop(*box)
    check(reopened.differs(unmarked), "the saved marks do not show in the window")
    row = y + h - 52
    s.display.click(x + 50, row)  # Play
    time.sleep(1.2)
    s.display.key("Down")
    s.display.key("Down")
    s.display.key("space")
    s.display.click(x + w - 150, row)  # Save
    wait_until(lambda: len(ElementTree.parse(side).getroot().findall("./LYRICS/LINE")) == 3, 5,
               what="a side file of three lines")
    s.shot("ostravel-third-mark-saved")
    lines = [(int(line.findtext("LineNumber")), int(line.findtext("TimeMarker")), line.findtext("LyricLine"))
             for line in ElementTree.parse(side).getroot().findall("./LYRICS/LINE")]
    check(lines[:2] == saved and lines[2][0] == 3 and lines[2][2] == LYRICS[2],
          "the side file holds %r" % lines)
    s.display.click(x + w - 50, row)
    wait_until(lambda: not tool.running(), 10, what="the lyrics tool to close with nothing to save")


def configurator_frames(s):
    """A password stored by the player shows as set; the Create dialog paints
    and makes the library typed into it."""
    s.set_setting("Password", "pbkdf2-sha256$100000$%s$%s" % ("ab" * 16, "cd" * 32))
    s.start("velmora-configurator", log="configurator-frames.log")
    origin = s.window("Velmora Configurator.*")
    s.click(origin, (FRAME_ENTRY_X, FRAME_ENTRY_Y["Password"]))
    time.sleep(0.5)
    status_box = (origin[0] + PASSWORD_STATUS[0], origin[1] + PASSWORD_STATUS[1]) + PASSWORD_STATUS[2:]
    set_text = s.shot("password-set").crop(*status_box)
    set_ink = ink_columns(set_text)
    check(set_ink is not None, "the Password frame shows no status")
    s.click(origin, CLEAR_PASSWORD)
    wait_until(lambda: s.query("VLMRSettings.mdb", "SELECT SettingValue FROM Settings "
                                                   "WHERE SettingName = 'Password'") in ([], [("",)], [(None,)]),
               5, what="the password to be cleared")
    s.click(origin, (FRAME_ENTRY_X, FRAME_ENTRY_Y["Options"]))
    time.sleep(0.3)
    s.click(origin, (FRAME_ENTRY_X, FRAME_ENTRY_Y["Password"]))
    time.sleep(0.5)
    unset_ink = ink_columns(s.shot("password-cleared").crop(*status_box))
    # "A password is set." is narrower than "No password is set.".
    check(unset_ink is not None and (set_ink[1] - set_ink[0]) + 4 <= (unset_ink[1] - unset_ink[0]),
          "the status reads the same with and without a password (%r, %r)" % (set_ink, unset_ink))

    s.click(origin, (FRAME_ENTRY_X, FRAME_ENTRY_Y["Music Libraries"]))
    time.sleep(0.3)
    s.click(origin, CREATE_NEW)
    box = s.window("Create Music Library", timeout=10)
    dialog = s.shot("create-dialog").crop(*box)
    check(dialog.dark_share() < 0.2 and light_share(dialog) > 0.6 and ink_columns(dialog) is not None,
          "the Create Music Library dialog is not painted (%.2f dark, %.2f light)"
          % (dialog.dark_share(), light_share(dialog)))
    s.display.xdotool("type", "--delay", "30", "E2E Mix")
    s.display.key("Return")
    wait_until(lambda: s.query("VLMRLibraries81.mdb", "SELECT name FROM sqlite_master WHERE name = 'E2E_Mix'"),
               10, what="the library E2E_Mix")
    s.shot("library-created")
    # The notice says so; its OK button closes it.
    notice = wait_until(lambda: [b for b in s.display.windows_named(".*") if b[2:] == MESSAGE_BOX], 5,
                        what="the Music Library Created notice")[0]
    s.click(notice, MESSAGE_OK)
    wait_until(lambda: not [b for b in s.display.windows_named(".*") if b[2:] == MESSAGE_BOX], 5,
               what="the notice to close")

    # The Configurator's other dialogs paint too, and Escape closes them.
    for name, button, title in (("browse", BROWSE, "Choose the folder that holds your music"),
                                ("help", HELP, "Velmora - Help")):
        time.sleep(0.5)
        s.click(origin, button)
        box = s.window(title, timeout=10)
        picture = s.shot(name).crop(*box)
        check(picture.dark_share() < 0.5, "the %s dialog is not painted" % name)
        # Without a window manager a dialog that maps under load may not hold the keys yet.
        s.display.xdotool("search", "--onlyvisible", "--name", "^%s$" % title, "windowfocus", "--sync")
        s.display.key("Escape")
        wait_until(lambda: not s.display.windows_named(title), 5, what="the %s dialog to close" % name)
    s.stop_all()


def configurator_launches_player(s):
    """Launch saves, closes the Configurator and starts the player that lies
    beside it: the program folder holds no programs."""
    configurator = s.start("velmora-configurator", log="configurator-launch.log")
    origin = s.window("Velmora Configurator.*")
    s.click(origin, LAUNCH)
    wait_until(lambda: not configurator.running(), 15, what="the Configurator to close")
    check(configurator.proc.returncode == 0, "the Configurator ended with %d" % configurator.proc.returncode)
    wait_until(lambda: s.region((140, 112, 880, 590)).painted() and s.region((0, 0, 140, 110)).painted()
               and [b for b in s.display.windows_named(".*") if b[2:] == (1024, 768)],
               90, step=0.5, what="the player's main window to paint")
    s.shot("player-launched")
    check(processes_of(s.home), "no player runs with the program folder")
    s.stop_all()


def players_of(home):
    """Ids of the players (not the other programs) that run with this program folder."""
    players = []
    for pid in processes_of(home):
        try:
            if os.path.basename(os.readlink("/proc/%d/exe" % pid)) == "velmora":
                players.append(pid)
        except OSError:
            continue
    return players


def main_windows(s):
    return [b for b in s.display.windows_named(".*") if b[2:] == (1024, 768)]


def wait_for_player(s):
    wait_until(lambda: s.region((140, 112, 880, 590)).painted() and s.region((0, 0, 140, 110)).painted()
               and main_windows(s), 90, step=0.5, what="the player's main window to paint")


def message_box(s, what, timeout=10):
    """The program's painted message box (a notice or a question)."""
    return wait_until(lambda: next((b for b in s.display.windows_named(".*")
                                    if b[2] == MESSAGE_BOX[0] and s.region(b).painted()), None),
                      timeout, step=0.2, what=what)


def answer_yes(s, what):
    x, y, w, h = message_box(s, what)
    s.shot(what.replace(" ", "-"))
    s.click((x, y), (QUESTION_YES[0], h - QUESTION_YES[1]))


def current_library(s):
    rows = s.query("VLMRSettings.mdb", "SELECT SettingValue FROM Settings WHERE SettingName = 'CurrentMusicLibrary'")
    return rows[0][0] if rows and rows[0][0] else "MusicLibrary1"


def configurator_deletes_current_library(s):
    """Deleting the library the player uses moves the player to another
    library first, so the player still starts; a start whose library is gone
    offers the Configurator, as an empty library does."""
    with sqlite3.connect(os.path.join(s.home, "VLMRLibraries81.mdb"), timeout=5) as db:
        db.execute("CREATE TABLE E2E_Spare AS SELECT * FROM MusicLibrary1")
    check(current_library(s) == "MusicLibrary1", "the player uses %s" % current_library(s))
    configurator = s.start("velmora-configurator", log="configurator-delete.log")
    origin = s.window("Velmora Configurator.*")
    s.click(origin, (FRAME_ENTRY_X, FRAME_ENTRY_Y["Music Libraries"]))
    time.sleep(0.5)
    s.click(origin, DELETE_LIBRARY)
    answer_yes(s, "delete question")
    wait_until(lambda: not s.query("VLMRLibraries81.mdb",
                                   "SELECT name FROM sqlite_master WHERE name = 'MusicLibrary1'"),
               10, what="MusicLibrary1 to be deleted")
    check(current_library(s) == "E2E_Spare", "the player still uses %s" % current_library(s))
    x, y, _, _ = message_box(s, "the Music Library Deleted notice")
    s.click((x, y), MESSAGE_OK)
    time.sleep(0.5)
    s.click(origin, CLOSE)
    wait_until(lambda: not configurator.running(), 15, what="the Configurator to close")

    player = s.start("velmora", log="player-after-delete.log")
    wait_for_player(s)
    s.shot("player-after-delete")
    check(player.running(), "the player ended after the library was deleted")
    player.stop()

    # The library named by the setting is gone: the offer, not a fatal end.
    s.set_setting("CurrentMusicLibrary", "Gone_Library")
    player = s.start("velmora", log="player-missing-library.log")
    answer_yes(s, "missing library question")
    code = wait_until(lambda: player.proc.poll() is not None and (player.proc.returncode,), 20,
                      what="the player to end after the offer")[0]
    check(code == 0, "the player ended with %d" % code)
    s.window("Velmora Configurator.*")
    s.shot("configurator-offered")
    s.set_setting("CurrentMusicLibrary", "E2E_Spare")
    s.stop_all()


def second_launch_keeps_one_player(s):
    """Launch while the player runs brings the running player forward: one
    player, one full-screen window."""
    first = s.start("velmora", log="player-first.log")
    wait_for_player(s)
    check(len(players_of(s.home)) == 1, "players before Launch: %s" % players_of(s.home))
    windows = len(main_windows(s))
    configurator = s.start("velmora-configurator", log="configurator-second-launch.log")
    origin = s.window("Velmora Configurator.*")
    s.click(origin, LAUNCH)
    wait_until(lambda: not configurator.running(), 15, what="the Configurator to close")
    # The second start hands over and ends.
    wait_until(lambda: players_of(s.home) == [first.proc.pid], 20, step=0.5,
               what="only the first player to run (now %s)" % players_of(s.home))
    time.sleep(2)
    s.shot("second-launch")
    check(players_of(s.home) == [first.proc.pid], "players after Launch: %s" % players_of(s.home))
    check(len(main_windows(s)) == windows, "%d full-screen windows, were %d" % (len(main_windows(s)), windows))
    check(first.running(), "the first player ended")
    s.stop_all()


def main():
    def body(build, work, display, output):
        session = Session(build, work, display, output)
        try:
            for step in (ostravel_marks_lines, ostravel_keeps_saved_marks, configurator_frames, configurator_launches_player,
                         configurator_deletes_current_library, second_launch_keeps_one_player):
                try:
                    step(session)
                    print("ok   %s" % step.__name__)
                except BaseException:
                    try:
                        session.shot("failed-%s" % step.__name__)
                    except XSessionError:
                        pass
                    raise
                finally:
                    session.stop_all()
        finally:
            session.screen.close()
    return e2e_main(__doc__, ("tools", "e2e"), "velmora-tools-e2e-", 540, ("Xvfb", "xdotool"), prepare, body)


if __name__ == "__main__":
    sys.exit(main())
