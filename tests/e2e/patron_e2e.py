#!/usr/bin/env python3
"""What a patron pays for, by real clicks in the real player: PLAY NOW!!
with Random Mode on plays at once and charges once; UP and then a tap where
REMOVE shows removes one song; a History row offers Play and Play plays it;
ADD ENTIRE ALBUM from the Artists screen of an artist on the demo's
compilation queues the album's songs there; a tap on REMOVE just after
the song playing ended removes the chosen song, not the whole queue, and
the songs left play in order; CLEAR QUEUE's question left unanswered closes
by itself and clears nothing; the screen saver covers the whole screen,
and every touch on it only closes it; with the Auto DJ on a bought song is
counted when it plays; a song added to the top while the next one fades in
is the song heard next, judged from the sound the player makes, and so is a
song added while random mode's pick fades in, which then goes; the music
folder gone under a playing queue keeps the queue, says so and plays on
when it is back, the song that waited with its cover in the bar, and so
does a stand-in folder with a placeholder and lost+found in the music
folder's place, with no paid song skipped nor given back; CLEAR QUEUE
answered while the next song fades in silences it at once, and a song
added right after plays next; ADD ENTIRE ALBUM whose first song holds no
sound gives its credits back once and plays the others once each; the
main or the library database damaged under a playing queue is told once
while the next song plays on, a No to Power Off keeps it playing, and the
next start brings the damaged main database's saved queue back; a touch on
the button of the screen in front shows pressed; the search results' count
stands clear of the frame; a video on the Artists screen's panel stays
inside its cover frame; a credit key on the search keyboard counts once and
types nothing. Runs on the whole demo library with a silent clock-paced
sink (the crossfade case on songs of pure tones, whose sound goes to a
file). Screenshots go to <build>/test-output/player/patron-e2e/.

usage: patron_e2e.py <build folder>
"""

import array
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import time
from collections import Counter
from contextlib import closing

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import copy_program_folder, e2e_main, run_steps, wait_until  # noqa: E402
from player_e2e import (ADD_SONG, ADDED_POPUP, CONTENT, CREDITS_FIGURE, DAMAGED, MESSAGE_BOX, NAV_ARTISTS,  # noqa: E402
                        NAV_HISTORY, NAV_QUEUE, POWER_OFF, QUESTION_NO, QUESTION_YES, QUEUE_CLEAR, QUEUE_REMOVE, Player,
                        TRACK_X, TRACK_Y, Session, answer, check, close_message, close_player, message_window)
from operator_tools_e2e import Screen  # noqa: E402

# Where things are on the 1024x768 screen (twips / 15, the screens hosted at 136,108).
ARTIST_BUTTON_Y = [round(108 + (360 + 685 * i) / 15) for i in range(13)]   # the artist buttons, top down
ARTIST_BUTTON_X = 733
PLAY_NOW = (761, 528)                 # the album page's PLAY NOW!!
PLAY_ALBUM = (324, 476)               # ADD ENTIRE ALBUM TO QUEUE
QUEUE_ROW_3 = (380, 490)              # the queue screen's second waiting row (number 3.)
QUEUE_ROW_4 = (380, 626)              # its third waiting row (number 4.)
QUEUE_UP = (867, 378)
HISTORY_ROW_1 = (531, 172)
HISTORY_PLAY = (234, 664)
NAV_SEARCH = (69, 270)
SEARCH_KEY_S = (355, 368)             # the on-screen keyboard's S
SEARCH_ENTER = (908, 272)
SEARCH_FRAME_LINE = (160, 114, 3, 56)  # the results frame's left line beside the heading and the count
SEARCH_FRAME_SAMPLE = (161, 690)      # the same line near the frame's foot
RESTING = (600, 735)
PANEL_VIDEO_BAND = (200, 150, 306, 280)  # the Artists screen's cover frame and what lies under it
PANEL_FRAME_FOOT = 377                # the last row of that frame, from its design place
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
    copy_program_folder(build, home)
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
    s.touch_to(NAV_ARTISTS, CONTENT, "the artist screen")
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


def choose_and_move_up(s, row, what):
    """The queue screen, a touch on a row, and UP once it shows."""
    s.click(NAV_QUEUE)
    time.sleep(1)
    up_area = (QUEUE_UP[0] - 40, QUEUE_UP[1] - 20, 80, 40)
    before = s.region(up_area)
    s.click(row)
    s.wait_changed(up_area, before, what="UP after a touch on %s" % what)
    s.click(QUEUE_UP)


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
    s.touch_to(NAV_HISTORY, CONTENT, "the History screen")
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
    queued = s.queue_titles()
    choose_and_move_up(s, QUEUE_ROW_3, "a queue row")
    wait_until(lambda: s.queue_titles()[1:3] == queued[1:3][::-1], 5, what="UP to move the song")
    time.sleep(0.5)
    s.shot("queue-moved-up")
    moved = s.queue_titles()
    s.click(QUEUE_REMOVE)
    wait_until(lambda: len(s.queue_titles()) < len(moved), 5, what="the tap to remove a song")
    time.sleep(0.5)
    check(s.queue_titles() == [moved[0], moved[2]],
          "the tap where REMOVE showed left %s of %s" % (s.queue_titles(), moved))


QUEUE_COLUMNS = ("ArtistTitle, FileName, ImageFile, Artist, Title, Album, Duration, Seconds, CDYear, BandName, "
                 "Genre, CommentTitle, CommentText, SongYear")


def library_rows(s, tail="", args=()):
    """Library songs as Queue rows (the columns of QUEUE_COLUMNS); the title is at index 4."""
    return s.query("VLMRLibraries81.mdb",
                   "SELECT Artist || ' - ' || Title, FileName, '', Artist, Title, Album, Duration, Seconds, "
                   "CDYear, BandName, Genre, CommentTitle, CommentText, SongYear FROM MusicLibrary1 " + tail, args)


def save_queue(s, rows, picks=None):
    """The saved queue the player restores and starts: `rows` in order, each
    marked as random mode's pick where `picks` says so."""
    picks = picks or [False] * len(rows)
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        # A folder made before the marks has no column for them yet.
        have = {row[1].lower() for row in db.execute("PRAGMA table_info(Queue)")}
        for column in ("AutoPicked", "RandomUpNext"):
            if column.lower() not in have:
                db.execute("ALTER TABLE Queue ADD COLUMN %s INTEGER" % column)
        db.execute("DELETE FROM Queue")
        for queue_id, (row, pick) in enumerate(zip(rows, picks), 1):
            db.execute("INSERT INTO Queue (QueueID, %s, AutoPicked, RandomUpNext) VALUES (?, %s, ?, ?)"
                       % (QUEUE_COLUMNS, ", ".join("?" * 14)), (queue_id,) + tuple(row) + (int(pick), int(pick)))


def restore_shortest_songs(s, count):
    """The shortest songs as the saved queue, History emptied; gives their titles."""
    songs = library_rows(s, "ORDER BY Seconds, Title LIMIT ?", (count,))
    save_queue(s, songs)
    with sqlite3.connect(os.path.join(s.home, "VLMRLibraries81.mdb")) as db:
        db.execute("DELETE FROM History")
    return [song[4] for song in songs]


def clear_queue_question_goes_by_itself(s):
    """CLEAR QUEUE's question, left unanswered, closes by itself as No: the
    queue keeps its songs, and the next touch acts at once."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", CrossFade="False", SaveQueue="True",
                   ScreenSaverMode="False", AutoDJ="False", ShowToolTips="False", ShowClearQueueButton="True",
                   ShowRemoveButton="False", NowPlayingScreen="False")
    titles = restore_shortest_songs(s, 6)
    s.start_player("clear-queue-question.log")
    wait_until(lambda: s.history_titles() == titles[:1], 20, what="the restored queue to start")
    s.touch_to(NAV_QUEUE, CONTENT, "the queue screen")
    s.wait_steady(CONTENT)

    def question():
        return next((box for box in s.own_windows() if box[2] == MESSAGE_BOX[0] and s.region(box).painted()), None)

    s.click(QUEUE_CLEAR)
    wait_until(question, 8, what="the Clear Queue question")
    asked = time.monotonic()
    s.shot("clear-queue-asked")
    waiting = s.queue_titles()
    wait_until(lambda: not question(), 25, step=0.25, what="the unanswered question to close by itself")
    closed = time.monotonic() - asked
    s.shot("clear-queue-closed")
    check(closed < 20, "the question stayed %.0f s" % closed)
    left = s.queue_titles()
    check(len(left) >= len(waiting) - 1 and left[-1] == waiting[-1],
          "the unanswered question cleared songs: %s of %s" % (left, waiting))
    # The screen answers the next touch at once.
    before = s.region(CONTENT)
    s.click(NAV_ARTISTS)
    s.wait_changed(CONTENT, before, timeout=3, what="the artist screen after the question closed")


def remove_as_the_song_ends(s):
    """Four songs queued, the last moved UP; the song playing ends and at once
    a tap lands where REMOVE showed: the chosen song goes, the others stay
    and play in order."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", CrossFade="False", SaveQueue="True",
                   ScreenSaverMode="False", AutoDJ="False", ShowToolTips="False", ShowRemoveButton="True",
                   ShowQueueUpDown="True", ShowClearQueueButton="True", ShowPlayNOWButton="True",
                   NowPlayingScreen="False")
    titles = restore_shortest_songs(s, 4)
    s.start_player("remove-as-the-song-ends.log")
    wait_until(lambda: s.history_titles() == titles[:1], 20, what="the restored queue to start %s" % titles[0])

    choose_and_move_up(s, QUEUE_ROW_4, "the fourth song")
    moved = [titles[0], titles[1], titles[3], titles[2]]
    wait_until(lambda: s.queue_titles() == moved, 5, what="UP to move %s" % titles[3])
    s.shot("moved-up")
    check(s.history_titles() == titles[:1], "%s ended before the tap could be timed" % titles[0])

    # The saved queue follows the song end's redraw: the tap comes right after it.
    wait_until(lambda: s.queue_titles()[:1] != titles[:1], 40, step=0.02, what="%s to end" % titles[0])
    s.click(QUEUE_REMOVE)
    time.sleep(1)
    s.shot("tapped-after-the-end")
    check(s.queue_titles() == [titles[1], titles[2]],
          "the tap where REMOVE showed left %s of %s" % (s.queue_titles(), moved[1:]))
    # What plays: the song removed never does; the one left follows.
    wait_until(lambda: len(s.history_titles()) >= 3, 60, step=0.5, what="%s to end" % titles[1])
    check(s.history_titles() == [titles[0], titles[1], titles[2]],
          "the songs played were %s" % s.history_titles())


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
    s.touch_to(NAV_SEARCH, CONTENT, "the search keyboard")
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

# The crossfade case: one pure tone per song, so that the sound the player
# makes says which song plays.
TONES = [("Tone A", 500), ("Tone B", 700), ("Tone C", 1100)]   # title, Hz, in track order
TONE_SECONDS = 20
FADE_SECONDS = 6
ADD_TO_TOP = (913, 562)               # the album page's ADD SONG TO TOP OF QUEUE
FIRST_ARTIST = (ARTIST_BUTTON_X, ARTIST_BUTTON_Y[0])
CAPTURE_RATE = 8000
CAPTURE_BLOCK = CAPTURE_RATE // 4      # samples a tone is told over
HEARD = 100                           # a tone's amplitude (of 32767) that is heard
LOUD = 1000                           # a song at full volume (the slider at 100)


def make_tone_songs(folder):
    """The three tone songs as tagged MP3s of TONE_SECONDS each."""
    os.makedirs(folder)
    for track, (title, hz) in enumerate(TONES, 1):
        tags = 'tags="title=\\"%s\\",artist=\\"Tone Row\\",album=\\"Pure Tones\\",track-number=(uint)%d"' % (title, track)
        path = os.path.join(folder, "%02d.mp3" % track)
        subprocess.run(["gst-launch-1.0", "-q", "audiotestsrc", "wave=sine", "freq=%d" % hz, "volume=0.5",
                        "samplesperbuffer=4410", "num-buffers=%d" % (TONE_SECONDS * 10), "!",
                        "audio/x-raw,rate=44100,channels=2", "!", "lamemp3enc", "target=bitrate", "bitrate=128",
                        "cbr=true", "!", "taginject", tags, "!", "id3v2mux", "!", "filesink", 'location="%s"' % path],
                       check=True, stdout=subprocess.DEVNULL, timeout=60)


def tone_library(s, name="crossfade"):
    """A program folder of its own whose library holds the tone songs; gives
    the folder for the sound."""
    root = os.path.join(s.work, name)
    s.home = os.path.join(root, "program")
    source = os.path.join(s.build, "Velmora")
    copy_program_folder(s.build, s.home)
    make_tone_songs(os.path.join(root, "music"))
    s.set_settings(MusicPath=os.path.join(root, "music"))
    env = dict(os.environ, VELMORA_HOME=s.home, QT_QPA_PLATFORM="offscreen")
    subprocess.run([os.path.join(source, "velmora-configurator"), "Y"], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    titles = sorted(r[0] for r in s.query("VLMRLibraries81.mdb", "SELECT Title FROM MusicLibrary1"))
    check(titles == [t for t, _ in TONES], "the tone library holds %s" % titles)
    sound = os.path.join(root, "sound")
    os.makedirs(sound)
    return sound


def open_tone_album(s):
    """The Artists screen, then the tone songs' only artist: their album opens
    and is touched once it stands still, as every other screen of the walk."""
    s.touch_to(NAV_ARTISTS, CONTENT, "the artist screen")
    s.wait_steady(CONTENT)
    before = s.region(CONTENT)
    s.click(FIRST_ARTIST)
    s.wait_changed(CONTENT, before, what="the tone album")
    s.wait_steady(CONTENT)


class Capture:
    """What the player sounds: each of its audio pipelines writes its samples
    (8 kHz mono 16-bit) to a file of its own as the clock plays them, so the
    bytes that arrive between two reads are what sounded meanwhile. Each read
    gives every tone's amplitude (the loudest over the pipelines and over
    their quarter-second blocks). A tone is told only over a whole block:
    over a few dozen milliseconds the start of one tone leaks into the
    others' frequencies (a song starting 25 ms into a read of 75 ms reads as
    150 of another tone), over a quarter second it leaks less than HEARD."""

    def __init__(self, folder):
        self.folder, self.offsets, self.log, self.stopped = folder, {}, [], {}

    def sink(self):
        path = os.path.join(self.folder, "sound-%n.raw")
        return ("audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=%d,channels=1 ! "
                "filesink location=\"%s\" buffer-mode=unbuffered sync=true" % (CAPTURE_RATE, path))

    @staticmethod
    def amplitude(samples, hz):
        # Goertzel over a Hann window: the strength of one frequency, as a sine's peak.
        coeff = 2 * math.cos(2 * math.pi * hz / CAPTURE_RATE)
        n = len(samples)
        s1 = s2 = weight = 0.0
        for i, x in enumerate(samples):
            w = 0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))
            weight += w
            s1, s2 = x * w + coeff * s1 - s2, s1
        return 2 * math.sqrt(max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2)) / weight

    def read(self):
        """The tones of what sounded since the last read; kept in the log. A
        read waits (0.3 s at most) for each pipeline that has written part of
        a block and none whole yet: a read that took one pipeline's block and
        left the other's for later read that song as silence, so a song still
        fading out seemed to have ended. A file whose part of a block did not
        grow over such a wait belongs to a pipeline that has stopped."""
        tones = {title: 0.0 for title, _ in TONES}
        told = set()
        deadline = time.monotonic() + 0.3
        while True:
            waiting = self.read_blocks(tones, told)
            if not waiting or time.monotonic() >= deadline:
                break
            time.sleep(0.02)
        for name, size in waiting.items():
            self.stopped[name] = size
        self.log.append((time.monotonic(), tones))
        return tones

    def read_blocks(self, tones, told):
        """Adds every tone's loudest over the whole blocks written since the
        last read to `tones`, and the files that gave one to `told`; returns
        the files (with their sizes) that hold part of a block and gave none."""
        waiting = {}
        for name in sorted(os.listdir(self.folder)):
            path = os.path.join(self.folder, name)
            size = os.path.getsize(path)
            if size < self.offsets.get(name, 0):
                self.offsets[name] = 0   # a pipeline started again writes its file anew
            with open(path, "rb") as f:
                f.seek(self.offsets.get(name, 0))
                data = f.read()
            whole = data[:len(data) // (2 * CAPTURE_BLOCK) * (2 * CAPTURE_BLOCK)]
            if not whole:
                # Too little to tell; read with the next bytes.
                if data and name not in told and self.stopped.get(name) != size:
                    waiting[name] = size
                continue
            told.add(name)
            self.stopped.pop(name, None)
            self.offsets[name] = self.offsets.get(name, 0) + len(whole)
            samples = array.array("h")
            samples.frombytes(whole)
            for start in range(0, len(samples), CAPTURE_BLOCK):
                block = samples[start:start + CAPTURE_BLOCK]
                for title, hz in TONES:
                    tones[title] = max(tones[title], self.amplitude(block, hz))
        return waiting

    def wait_for(self, predicate, timeout, what):
        return wait_until(lambda: predicate(self.read()), timeout, step=0.25, what=what)

    def listen(self, until):
        """Reads what sounds until the monotonic time `until`."""
        while time.monotonic() < until:
            time.sleep(0.25)
            self.read()

    def save(self, path):
        with open(path, "w") as f:
            f.write(self.text().replace("; ", "\n") + "\n")

    def text(self):
        start = self.log[0][0] if self.log else 0
        return "; ".join("%.1f s %s" % (t - start, " ".join("%s=%d" % (k[-1], v) for k, v in tones.items()))
                         for t, tones in self.log)


def crossfade_queue_change(s):
    """A song added to the top while the next one fades in is the song heard
    next; the one that was fading in waits its turn."""
    sound = tone_library(s)
    s.set_settings(CrossFade="True", CrossFadeSeconds=str(FADE_SECONDS), VolumeLevel="100", SaveQueue="True",
                   CreditMode="False", AutoRandomOnStartup="False", AutoDJ="False", ScreenSaverMode="False",
                   NowPlayingScreen="False", ReturnAfterPlay="False", ShowAddToTopButton="True",
                   ShowToolTips="False", MouseClickSound="False", MouseOverSound="False")
    capture = Capture(sound)
    s.start_player("crossfade.log", sink=capture.sink())
    open_tone_album(s)

    # Tone A plays; Tone B waits; Tone C is chosen, ready to go to the top.
    a, b, c = (t for t, _ in TONES)
    s.click((TRACK_X, TRACK_Y[0]))
    time.sleep(0.4)
    s.click(ADD_SONG)
    capture.wait_for(lambda t: t[a] > LOUD, 10, what="%s to sound" % a)
    s.click((TRACK_X, TRACK_Y[1]))
    time.sleep(0.4)
    s.click(ADD_SONG)
    wait_until(lambda: s.queue_titles() == [a, b], 5, what="%s queued behind %s" % (b, a))
    s.popup(ADDED_POPUP)
    s.no_popup(ADDED_POPUP)
    s.click((TRACK_X, TRACK_Y[2]))
    time.sleep(0.4)
    s.shot("tone-c-chosen")

    # ADD SONG TO TOP OF QUEUE while Tone B fades in under Tone A.
    capture.wait_for(lambda t: t[b] > HEARD, TONE_SECONDS, what="%s to fade in" % b)
    clicked = time.monotonic()
    s.click(ADD_TO_TOP)
    wait_until(lambda: s.queue_titles()[:3] == [a, c, b], 5, what="%s added to the top" % c)
    time.sleep(0.3)
    s.shot("added-to-top-in-the-fade")
    # Tone A fades out and ends; from then on Tone C sounds alone.
    capture.wait_for(lambda t: t[a] < HEARD, FADE_SECONDS + 4, what="%s to end" % a)
    ended = time.monotonic()
    capture.listen(ended + 3)
    s.shot("after-the-fade")
    capture.save(os.path.join(s.output, "%s-sound.txt" % s.name))
    check(any(t > clicked and tones[a] > LOUD for t, tones in capture.log),
          "%s had ended before the touch: %s" % (a, capture.text()))
    after = [tones for t, tones in capture.log if t > ended + 0.5]
    check(len(after) >= 4, "too little sound after %s ended: %s" % (a, capture.text()))
    check(all(t[c] > LOUD and t[b] < HEARD and t[a] < HEARD for t in after),
          "after %s ended %s should sound alone: %s" % (a, c, capture.text()))


def random_pick_gives_way_in_a_fade(s):
    """Random mode's up-next pick that already fades in gives way to a song a
    patron adds, as it does outside a fade: it is heard no more, it leaves
    the queue, and the patron's song is the one heard next."""
    sound = tone_library(s, "random-fade")
    s.set_settings(CrossFade="True", CrossFadeSeconds=str(FADE_SECONDS), VolumeLevel="100", SaveQueue="True",
                   CreditMode="False", AutoRandomOnStartup="True", ShowUpNext="True", AutoDJ="False",
                   ScreenSaverMode="False", NowPlayingScreen="False", ReturnAfterPlay="False",
                   ShowToolTips="False", MouseClickSound="False", MouseOverSound="False")
    a, b, c = (t for t, _ in TONES)
    # The saved queue: Tone A plays, random mode's pick Tone B waits next.
    restore_tone_queue(s, [(a, False), (b, True)])
    capture = Capture(sound)
    s.start_player("random-fade.log", sink=capture.sink())
    capture.wait_for(lambda t: t[a] > LOUD, 20, what="the restored %s to sound" % a)
    open_tone_album(s)
    s.click((TRACK_X, TRACK_Y[2]))
    time.sleep(0.4)

    # ADD SONG TO QUEUE while the pick fades in under Tone A.
    capture.wait_for(lambda t: t[b] > HEARD, TONE_SECONDS, what="the pick %s to fade in" % b)
    clicked = time.monotonic()
    s.click(ADD_SONG)
    wait_until(lambda: s.queue_titles()[:2] == [a, c], 5, what="%s in the place of the pick" % c)
    time.sleep(0.3)
    s.shot("added-in-the-pick-fade")
    check(b not in s.queue_titles(), "the pick %s stays queued: %s" % (b, s.queue_titles()))
    capture.wait_for(lambda t: t[a] < HEARD, FADE_SECONDS + 4, what="%s to end" % a)
    ended = time.monotonic()
    capture.listen(ended + 3)
    capture.save(os.path.join(s.output, "%s-sound.txt" % s.name))
    heard_b = [t for t, tones in capture.log if t > clicked + 1.0 and tones[b] > HEARD]
    check(not heard_b, "the pick %s sounded on after the patron's song was added: %s" % (b, capture.text()))
    after = [tones for t, tones in capture.log if t > ended + 0.5]
    check(len(after) >= 4, "too little sound after %s ended: %s" % (a, capture.text()))
    check(all(t[c] > LOUD for t in after), "after %s ended %s should sound: %s" % (a, c, capture.text()))


STATUS_LINE = (136, 704, 559, 64)    # the main window's status line, over the bar's left part


def restore_tone_queue(s, entries):
    """The saved queue the player restores at its start: (title, random
    pick) for each entry, in order."""
    rows = {r[4]: r for r in library_rows(s)}
    save_queue(s, [rows[title] for title, _ in entries], [pick for _, pick in entries])


BAR_COVER = (148, 716, 40, 40)        # inside the now-playing bar's cover (56 px square at 140, 708)
TONE_COVER = (0xD0, 0x20, 0x90)       # the tone album's cover, one flat colour


def tone_cover(music):
    """The tone album's cover file in its songs' folder."""
    subprocess.run(["gst-launch-1.0", "-q", "videotestsrc", "num-buffers=1", "pattern=solid-color",
                    "foreground-color=0xff%02x%02x%02x" % TONE_COVER, "!", "video/x-raw,width=64,height=64", "!",
                    "jpegenc", "!", "filesink", "location=%s" % os.path.join(music, "Pure Tones.jpg")],
                   check=True, stdout=subprocess.DEVNULL, timeout=60)


def check_bar_cover(s, when):
    share = s.region(BAR_COVER).share_of(TONE_COVER, tolerance=40)
    check(share > 0.8, "%s the bar shows no cover of the song (%.0f %% of it)" % (when, 100 * share))


def pay_for_queue(s, credits):
    """Every entry of the saved queue paid for with `credits`."""
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        if "credits" not in {row[1].lower() for row in db.execute("PRAGMA table_info(Queue)")}:
            db.execute("ALTER TABLE Queue ADD COLUMN Credits INTEGER")
        db.execute("UPDATE Queue SET Credits = ?", (credits,))


PLAIN_PLAY = dict(CrossFade="False", VolumeLevel="100", SaveQueue="True", CreditMode="False",
                  AutoRandomOnStartup="False", AutoDJ="False", ScreenSaverMode="False", NowPlayingScreen="False",
                  ShowToolTips="False", MouseClickSound="False", MouseOverSound="False")

CROSSFADE = dict(CrossFade="True", CrossFadeSeconds=str(FADE_SECONDS))


def play_restored_tones(s, name, before_start=lambda: None, **settings):
    """A tone library of its own whose three songs are the saved queue, played
    one after the other without a crossfade (unless `settings` say
    otherwise); gives the sound's capture once Tone A sounds."""
    sound = tone_library(s, name)
    s.set_settings(**dict(PLAIN_PLAY, **settings))
    restore_tone_queue(s, [(title, False) for title, _ in TONES])
    before_start()
    capture = Capture(sound)
    s.start_player("%s.log" % name, sink=capture.sink())
    capture.wait_for(lambda t: t[TONES[0][0]] > LOUD, 20, what="the restored %s to sound" % TONES[0][0])
    return capture


def music_folder_goes_away(s):
    """The music folder goes away (a disk unplugged) while a song plays: when
    the song ends, the queue stays whole, a message stays on the status line,
    and the next song plays from its start once the folder is back."""
    a, b, c = (t for t, _ in TONES)
    music = os.path.join(s.work, "folder-gone", "music")
    capture = play_restored_tones(s, "folder-gone", lambda: tone_cover(music))
    check_bar_cover(s, "while %s plays" % a)
    playing_bar = s.region(STATUS_LINE)
    os.rename(music, music + "-unplugged")
    try:
        wait_until(lambda: s.queue_titles()[:1] != [a], TONE_SECONDS + 5, step=0.25, what="%s to end" % a)
        time.sleep(3)
        s.shot("music-folder-gone")
        check(s.queue_titles() == [b, c], "with the music folder gone the queue holds %s" % s.queue_titles())
        check(s.history_titles() == [a], "songs were taken while the folder was gone: %s" % s.history_titles())
        shown = s.region(STATUS_LINE)
        check(shown.differs(playing_bar), "no message shows while the music folder is gone")
        capture.read()  # what sounded up to now: the end of the song before
        time.sleep(6)
        check(not s.region(STATUS_LINE).differs(shown), "the message on the status line did not stay")
        check(s.queue_titles() == [b, c], "the queue lost songs while it waited: %s" % s.queue_titles())
        silent = capture.read()
        check(all(v < HEARD for v in silent.values()), "something sounds while the folder is gone: %s" % silent)
    finally:
        os.rename(music + "-unplugged", music)
    capture.wait_for(lambda t: t[b] > LOUD, 10, what="%s to play once the folder is back" % b)
    time.sleep(0.5)
    s.shot("music-folder-back")
    check(s.history_titles() == [a, b], "after the folder came back the songs played were %s" % s.history_titles())
    check(s.region(STATUS_LINE).differs(shown), "the message stayed after the folder came back")
    # The song that waited was shown with the not-found picture; it plays now.
    check_bar_cover(s, "once %s plays after the wait" % b)


def music_folder_stand_in(s):
    """The music disk unmounted under paid songs, leaving a folder with a
    placeholder file and lost+found in the music folder's place: when the
    song playing ends, nothing is skipped and no credits come back; once the
    real folder is back the song that waited sounds, with its cover."""
    sound = tone_library(s, "stand-in")
    s.set_settings(CreditMode="True", CreditsPerSong="1", CrossFade="False", VolumeLevel="100", SaveQueue="True",
                   AutoRandomOnStartup="False", AutoDJ="False", ScreenSaverMode="False", NowPlayingScreen="False",
                   ShowToolTips="False", MouseClickSound="False", MouseOverSound="False")
    a, b, c = (t for t, _ in TONES)
    restore_tone_queue(s, [(a, False), (b, False), (c, False)])
    pay_for_queue(s, 1)
    music = os.path.join(s.work, "stand-in", "music")
    tone_cover(music)
    capture = Capture(sound)
    s.start_player("stand-in.log", sink=capture.sink())
    capture.wait_for(lambda t: t[a] > LOUD, 20, what="the restored %s to sound" % a)
    credits = s.wait_steady(CREDITS_FIGURE)
    os.rename(music, music + "-unmounted")
    os.makedirs(os.path.join(music, "lost+found"))
    with open(os.path.join(music, "NOT-MOUNTED"), "w") as placeholder:
        placeholder.write("The music disk is not mounted.\n")
    try:
        wait_until(lambda: s.queue_titles()[:1] != [a], TONE_SECONDS + 5, step=0.25, what="%s to end" % a)
        capture.read()  # the end of the song before
        time.sleep(5)   # the start of the next song and two checks of the folder
        s.shot("music-folder-stand-in")
        check(s.queue_titles() == [b, c], "with a stand-in for the music folder the queue holds %s" % s.queue_titles())
        check(s.history_titles() == [a], "songs were taken while the stand-in stood: %s" % s.history_titles())
        check(not s.region(CREDITS_FIGURE).differs(credits), "credits came back while the stand-in stood")
        silent = capture.read()
        check(all(v < HEARD for v in silent.values()), "something sounds while the stand-in stands: %s" % silent)
    finally:
        shutil.rmtree(music)
        os.rename(music + "-unmounted", music)
    capture.wait_for(lambda t: t[b] > LOUD, 10, what="%s to play once the real folder is back" % b)
    time.sleep(0.5)
    s.shot("music-folder-back-over-stand-in")
    check(s.history_titles() == [a, b], "after the real folder came back the songs played were %s"
          % s.history_titles())
    check(s.queue_titles() == [b, c], "after the real folder came back the queue holds %s" % s.queue_titles())
    check(not s.region(CREDITS_FIGURE).differs(credits), "credits came back for the song that waited")
    check_bar_cover(s, "once %s plays after the stand-in" % b)


def clear_queue_in_a_fade(s):
    """CLEAR QUEUE answered Yes while the next song fades in: that song is
    heard no more at once, the song playing fades out alone, and a song a
    patron adds right after is the one heard next."""
    a, b, c = (t for t, _ in TONES)
    capture = play_restored_tones(s, "clear-in-fade", **CROSSFADE, ReturnAfterPlay="False",
                                  ShowClearQueueButton="True", ShowRemoveButton="False")
    s.touch_to(NAV_QUEUE, CONTENT, "the queue screen")
    s.wait_steady(CONTENT)

    capture.wait_for(lambda t: t[b] > HEARD, TONE_SECONDS, what="%s to fade in" % b)
    s.click(QUEUE_CLEAR)
    x, y, w, h = wait_until(lambda: next((box for box in s.own_windows()
                                          if box[2] == MESSAGE_BOX[0] and s.region(box).painted()), None),
                            5, what="the Clear Queue question")
    s.click((x + QUESTION_YES[0], y + h - QUESTION_YES[1]))
    wait_until(lambda: s.queue_titles() == [a], 5, what="Clear Queue to leave %s alone" % a)
    # What sounded up to a moment after the Yes is read apart: from then on
    # only Tone A may sound, until the patron's song.
    time.sleep(0.5)
    capture.read()
    cleared = time.monotonic()
    s.shot("cleared-in-the-fade")

    # A patron picks a song at once.
    open_tone_album(s)
    s.click((TRACK_X, TRACK_Y[2]))
    time.sleep(0.4)
    s.click(ADD_SONG)
    wait_until(lambda: c in s.queue_titles(), 5, what="%s queued after the clear" % c)
    capture.wait_for(lambda t: t[c] > LOUD, TONE_SECONDS, what="%s to play next" % c)
    heard = time.monotonic()
    capture.listen(heard + 2)
    capture.save(os.path.join(s.output, "%s-sound.txt" % s.name))
    later = [tones for t, tones in capture.log if t > cleared]
    check(later and all(tones[b] < HEARD for tones in later),
          "%s sounded on after the queue was cleared: %s" % (b, capture.text()))
    check(s.history_titles() == [a, c], "the songs played were %s" % s.history_titles())


def next_in_a_fade(s):
    """NEXT while the next song fades in: the song playing is heard no more
    at once and the song that was fading in plays at full volume, not faded
    in again; NEXT on the last song leaves silence and an empty queue."""
    a, b, c = (t for t, _ in TONES)
    capture = play_restored_tones(s, "next-in-fade", **CROSSFADE)

    capture.wait_for(lambda t: HEARD < t[b] < LOUD, TONE_SECONDS, what="%s to fade in" % b)
    s.click(NEXT)
    wait_until(lambda: s.queue_titles()[:1] == [b], 5, what="NEXT to move on to %s" % b)
    # What sounded up to a moment after the touch is read apart.
    time.sleep(0.5)
    capture.read()
    skipped = time.monotonic()
    capture.listen(skipped + 2)
    after = [tones for t, tones in capture.log if t > skipped]
    check(after and all(tones[a] < HEARD and tones[b] > 10 * LOUD and tones[c] < HEARD for tones in after),
          "after NEXT in the fade %s should sound alone at full volume: %s" % (b, capture.text()))

    # NEXT on to the last song, then NEXT on it.
    s.click(NEXT)
    capture.wait_for(lambda t: t[c] > LOUD, 5, what="NEXT to start %s" % c)
    wait_until(lambda: s.queue_titles() == [c], 5, what="%s alone in the queue" % c)
    s.click(NEXT)
    wait_until(lambda: s.queue_titles() == [], 5, what="NEXT on the last song to empty the queue")
    time.sleep(0.5)
    capture.read()
    ended = time.monotonic()
    capture.listen(ended + 2)
    capture.save(os.path.join(s.output, "%s-sound.txt" % s.name))
    silence = [tones for t, tones in capture.log if t > ended]
    check(silence and all(max(tones.values()) < HEARD for tones in silence),
          "something sounded after NEXT on the last song: %s" % capture.text())
    check(s.history_titles() == [a, b, c], "the songs played were %s" % s.history_titles())


def whole_album_with_a_broken_first_song(s):
    """ADD ENTIRE ALBUM in credit mode whose first song's file will not play:
    that song is started once, its credits come back once, and the other
    songs of the album each play once, judged by the captured sound."""
    sound = tone_library(s, "broken-first")
    s.set_settings(CreditMode="True", CreditsPerSong="3", CreditKey1="53", CreditKey1Enabled="True",
                   CreditKey1Credits="3", CrossFade="False", VolumeLevel="100", SaveQueue="True",
                   AutoRandomOnStartup="False", AutoDJ="False", ScreenSaverMode="False", NowPlayingScreen="False",
                   ReturnAfterPlay="False", ShowToolTips="False", MouseClickSound="False", MouseOverSound="False")
    a, b, c = (t for t, _ in TONES)
    broken = [r[1] for r in library_rows(s) if r[4] == a][0]
    # Still a file of its length, over 1,000 bytes, but no sound in it: no
    # byte of 0xFF, so no MPEG frame can be found anywhere.
    size = os.path.getsize(broken)
    with open(broken, "wb") as f:
        f.write((bytes(range(200)) * (size // 200 + 1))[:size])
    capture = Capture(sound)
    s.start_player("broken-first.log", sink=capture.sink())
    figures = [s.wait_steady(CREDITS_FIGURE)]   # 0, then 3, 6 and 9 credits
    for _ in range(3):
        buy_credits(s, 1)
        figures.append(s.wait_steady(CREDITS_FIGURE))
    open_tone_album(s)
    s.click(PLAY_ALBUM)
    capture.wait_for(lambda t: t[b] > LOUD, 10, what="%s, the album's second song, to play" % b)
    s.shot("album-with-a-broken-first-song")
    # 9 credits, 3 songs of 3 credits each, the broken song's 3 back.
    check(not s.region(CREDITS_FIGURE).differs(figures[1]),
          "the credits after the album are not 3: the broken song's credits did not come back once")
    capture.wait_for(lambda t: t[c] > LOUD, TONE_SECONDS + 5, what="%s to play after %s" % (c, b))
    capture.wait_for(lambda t: t[c] < HEARD, TONE_SECONDS + 5, what="%s to end" % c)
    capture.save(os.path.join(s.output, "%s-sound.txt" % s.name))
    check(all(tones[a] < HEARD for _, tones in capture.log), "the broken %s sounded: %s" % (a, capture.text()))
    check(s.history_titles() == [b, c], "the songs played were %s" % s.history_titles())
    check(s.queue_titles() == [], "songs were left waiting: %s" % s.queue_titles())


NEXT = (832, 736)                     # the now-playing bar's Next


def damage_running_database(s, name, keep_tables=()):
    """Overwrites, under the running player, every page of a database file but
    its first and those of `keep_tables`, as a disk that lost them. The file's
    log is written into it first (a change of ours makes the player read it
    anew), so that the player's next read meets the file as it now is."""
    path = os.path.join(s.home, name)
    with closing(sqlite3.connect(path, timeout=10)) as db:
        db.execute("CREATE TABLE IF NOT EXISTS DamageMark (x)")
        db.commit()
        wait_until(lambda: db.execute("PRAGMA wal_checkpoint(TRUNCATE)").fetchone()[0] == 0, 10,
                   what="the log of %s written into it" % name)
        keep = {1} | {r[0] for t in keep_tables for r in db.execute("SELECT pageno FROM dbstat WHERE name = ?", (t,))}
        pages = db.execute("PRAGMA page_count").fetchone()[0]
        size = db.execute("PRAGMA page_size").fetchone()[0]
    with open(path, "r+b") as f:
        for page in range(2, pages + 1):
            if page not in keep:
                f.seek((page - 1) * size)
                f.write(os.urandom(size))


def power_off_question(s):
    """Touches Power Off and gives the box of the question it asks."""
    s.click(POWER_OFF)
    return wait_until(lambda: next((box for box in s.own_windows()
                                    if box[2] == MESSAGE_BOX[0] and s.region(box).painted()), None),
                      8, what="the Power Off question")


def power_off_ends(s):
    """Power Off answered Yes ends the player, as a shut-down does."""
    answer(s, power_off_question(s), QUESTION_YES)
    code = wait_until(lambda: s.player.proc.poll() is not None and (s.player.proc.returncode,), 20,
                      what="the player to quit after Yes")[0]
    check(code == 0, "the player quit with code %d" % code)


def plays_on_after_damage(s, capture, song, what):
    """`song` sounds at once after Next met the damage, and keeps sounding
    while the message is read and closed."""
    capture.wait_for(lambda t: t[song] > LOUD, 5, what="%s to sound after Next (%s)" % (song, what))
    heard = time.monotonic()
    box = message_window(s, DAMAGED)
    s.shot("%s-message" % what)
    capture.listen(heard + 3)
    close_message(s, box, DAMAGED)
    capture.listen(time.monotonic() + 1)
    later = [tones for t, tones in capture.log if t > heard]
    check(len(later) >= 8 and all(tones[song] > LOUD for tones in later),
          "%s did not play on with the %s damaged: %s" % (song, what, capture.text()))
    check(not s.display.windows_named(DAMAGED), "the damage was told twice")


def main_database_damaged_while_playing(s):
    """The main database is damaged under the playing jukebox (every page but
    the saved queue's rows): Next's save meets it, one message beside the
    window names it,
    and the next song sounds at once and plays on (the music once stopped
    under a modal box, and the player ended). Power Off's question answered
    No leaves it playing (No once ended it with exit 1 too). The next start
    sets the damaged file aside on a Yes, and the songs of its saved queue
    come back and play."""
    a, b, c = (t for t, _ in TONES)

    def shaped_as_the_player_keeps_it():
        # So that the player's next save finds its rows through the index,
        # whose pages the damage takes.
        with closing(sqlite3.connect(os.path.join(s.home, "Velmora81.mdb"))) as db, db:
            if "credits" not in {row[1].lower() for row in db.execute("PRAGMA table_info(Queue)")}:
                db.execute("ALTER TABLE Queue ADD COLUMN Credits INTEGER")
            db.execute("CREATE INDEX IF NOT EXISTS QueueOrder ON Queue(QueueID)")

    capture = play_restored_tones(s, "main-damaged", shaped_as_the_player_keeps_it)
    damage_running_database(s, "Velmora81.mdb", keep_tables=("Queue",))
    s.click(NEXT)
    plays_on_after_damage(s, capture, b, "main-database")

    x, y, w, h = power_off_question(s)
    s.shot("power-off-question-after-damage")
    answer(s, (x, y, w, h), QUESTION_NO)
    s.no_popup((w, h))
    capture.read()
    time.sleep(2)
    check(s.player.running(), "the player ended after No to the Power Off question")
    check(capture.read()[b] > LOUD, "%s stopped after No: %s" % (b, capture.text()))
    power_off_ends(s)
    s.player.stop()

    # The next start: the damaged file set aside on a Yes, the saved queue back.
    s.player = Player(s.build, s.home, s.display, os.path.join(s.output, "main-damaged-restart.log"),
                      capture.sink())
    box = message_window(s, DAMAGED, timeout=30)
    s.shot("main-damaged-at-start")
    answer(s, box, QUESTION_YES)
    box = message_window(s, "Main Database Replaced", timeout=60)
    s.shot("main-database-replaced")
    kept = [n for n in os.listdir(s.home) if n.startswith("Velmora81-damaged-")]
    check(kept, "the damaged main database is not kept")
    back = s.queue_titles()
    check(back == [a, b, c], "the saved queue came back as %s" % back)
    close_message(s, box, "Main Database Replaced")
    capture.wait_for(lambda t: t[back[0]] > LOUD, 20, what="the queue that came back to play")


def library_database_damaged_while_playing(s):
    """The library database is damaged under the playing jukebox: Next meets
    it as the play is recorded, one message names it, and the next song
    sounds at once and plays on."""
    b = TONES[1][0]
    capture = play_restored_tones(s, "library-damaged")
    damage_running_database(s, "VLMRLibraries81.mdb")
    s.click(NEXT)
    plays_on_after_damage(s, capture, b, "library-database")
    check(s.player.running(), "the player ended")
    power_off_ends(s)


def empty_queue(s):
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")


def show_screen(s, button, what):
    """Touches a navigation button and waits until its screen shows."""
    before = s.region(CONTENT)
    s.click(button)
    s.wait_changed(CONTENT, before, what=what)


def retouch_shows_press(s):
    """The button of the screen in front, touched again, shows pressed a
    moment and changes no screen (it showed nothing at all)."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False", AutoDJ="False")
    empty_queue(s)
    s.start_player("retouch.log")
    show_screen(s, NAV_ARTISTS, "the artist screen")
    s.display.xdotool("mousemove", "--sync", *RESTING)
    screen = s.wait_steady(CONTENT)
    button = (NAV_ARTISTS[0] - 60, NAV_ARTISTS[1] - 18, 120, 36)
    # One touch: the pointer lands on the button and presses it at once.
    s.display.xdotool("mousemove", NAV_ARTISTS[0], NAV_ARTISTS[1], "click", 1)
    touched = time.monotonic()
    faces = []
    while time.monotonic() - touched < 2.5:
        faces.append((time.monotonic() - touched, s.region(button)))
    settled = s.region(button)
    s.shot("retouched")
    check(not settled.differs(faces[-1][1]), "the touched button never settled")
    shown = [at for at, face in faces if face.differs(settled)]
    check(shown and shown[0] < 1.0, "the touch on the button of the screen in front showed nothing")
    check(not s.region(CONTENT).differs(screen), "the touch on the button of the screen in front changed the screen")


def search_count_clear_of_frame(s):
    """The results' heading and count ("33 Songs Found") begin inside the
    frame: no first letter or digit lies on its line."""
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False", AutoDJ="False")
    s.start_player("search-count.log")
    show_screen(s, NAV_SEARCH, "the search keyboard")
    s.wait_steady(CONTENT)
    s.click(SEARCH_KEY_S)
    time.sleep(0.3)
    s.touch_to(SEARCH_ENTER, CONTENT, "the search results")
    s.wait_steady(CONTENT)
    picture = s.shot("search-results")
    frame = picture.pixel(*SEARCH_FRAME_SAMPLE)
    line = picture.crop(*SEARCH_FRAME_LINE)
    check(line.share_of(frame, tolerance=40) > 0.97,
          "the heading or the count lies on the results frame's line (its colour %s holds %.0f%% of it)"
          % (frame, 100 * line.share_of(frame, tolerance=40)))


def panel_video_inside_frame(s):
    """A video playing on the Artists screen's now-playing panel stays inside
    the cover frame (it ran past the frame's foot)."""
    folder = os.path.join(s.work, "music", "Reel Street", "Moving Pictures")
    os.makedirs(folder, exist_ok=True)
    video = os.path.join(folder, "01 - Test Card.avi")
    if not os.path.exists(video):
        subprocess.run(["gst-launch-1.0", "-q", "videotestsrc", "num-buffers=750", "pattern=smpte", "!",
                        "video/x-raw,width=320,height=240,framerate=25/1", "!", "jpegenc", "quality=40", "!",
                        "avimux", "name=mux", "!", "filesink", "location=" + video,
                        "audiotestsrc", "num-buffers=1300", "volume=0.1", "!",
                        "audio/x-raw,rate=44100,channels=2", "!", "audioconvert", "!", "mux."],
                       check=True, stdout=subprocess.DEVNULL, timeout=120)
    s.set_settings(CreditMode="False", AutoRandomOnStartup="False", ScreenSaverMode="False", AutoDJ="False",
                   SaveQueue="True", CrossFade="False", VideoArtists="True", VideoFullScreen="False",
                   NowPlayingScreen="False")
    with sqlite3.connect(os.path.join(s.home, "Velmora81.mdb")) as db:
        db.execute("DELETE FROM Queue")
        db.execute("INSERT INTO Queue (QueueID, ArtistTitle, FileName, ImageFile, Artist, Title, Album, Duration, "
                   "Seconds, CDYear, BandName, Genre, CommentTitle, CommentText, SongYear, AutoPicked) "
                   "VALUES (1, 'Reel Street - Test Card', ?, '', 'Reel Street', 'Test Card', 'Moving Pictures', "
                   "'0:30', 30, '1999', 'Reel Street', 'Rock', '', '', '1999', 0)", (video,))
    s.start_player("panel-video.log")
    wait_until(lambda: "Test Card" in s.history_titles(), 20, what="the saved video to resume")
    show_screen(s, NAV_ARTISTS, "the artist screen")
    time.sleep(1.5)
    band = s.shot("panel-video").crop(*PANEL_VIDEO_BAND)
    # The test card's white bars are the brightest there: its last white row
    # is the video's foot.
    white_rows = [y for y in range(band.height)
                  if sum(1 for x in range(band.width) if min(band.pixel(x, y)) > 200) >= 15]
    check(white_rows, "no video shows on the Artists screen's panel")
    foot = PANEL_VIDEO_BAND[1] + white_rows[-1]
    check(foot <= PANEL_FRAME_FOOT - 4, "the video reaches row %d, past the cover frame's foot at %d"
          % (foot, PANEL_FRAME_FOOT))
    empty_queue(s)


def main():
    def body(build, work, display, output):
        run_steps((random_play_now, queue_history_and_album, remove_as_the_song_ends,
                   clear_queue_question_goes_by_itself, screen_saver,
                   wake_touches, auto_dj_counts, crossfade_queue_change, random_pick_gives_way_in_a_fade,
                   music_folder_goes_away, music_folder_stand_in, clear_queue_in_a_fade, next_in_a_fade,
                   whole_album_with_a_broken_first_song, main_database_damaged_while_playing,
                   library_database_damaged_while_playing,
                   retouch_shows_press,
                   search_count_clear_of_frame, panel_video_inside_frame, credit_key_on_search_keyboard),
                  lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "patron-e2e"), "velmora-patron-e2e-", 900,
                    ("Xvfb", "xdotool", "xwd", "gst-launch-1.0"), prepare, body)


if __name__ == "__main__":
    sys.exit(main())
