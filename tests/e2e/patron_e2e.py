#!/usr/bin/env python3
"""What a patron pays for, by real clicks in the real player: PLAY NOW!!
with Random Mode on plays at once and charges once; UP and then a tap where
REMOVE shows removes one song; a History row offers Play and Play plays it;
ADD ENTIRE ALBUM from the Artists screen of an artist on the demo's
compilation queues the album's songs there; the screen saver covers the
whole screen; with the Auto DJ on a bought song is counted when it plays;
a touch on the button of the screen in front shows pressed; the search
results' count stands clear of the frame; a video on the Artists screen's
panel stays inside its cover frame.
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
SEARCH_KEY_S = (355, 368)             # the on-screen keyboard's S
SEARCH_ENTER = (908, 272)
SEARCH_FRAME_LINE = (160, 114, 3, 56)  # the results frame's left line beside the heading and the count
SEARCH_FRAME_SAMPLE = (161, 690)      # the same line near the frame's foot
RESTING = (600, 735)
PANEL_VIDEO_BAND = (200, 150, 306, 280)  # the Artists screen's cover frame and what lies under it
PANEL_FRAME_FOOT = 377                # the last row of that frame, from its design place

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
    before = s.region(CONTENT)
    s.click(SEARCH_ENTER)
    s.wait_changed(CONTENT, before, what="the search results")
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
        run_steps((random_play_now, queue_history_and_album, screen_saver, auto_dj_counts, retouch_shows_press,
                   search_count_clear_of_frame, panel_video_inside_frame),
                  lambda name: Session(name, build, work, display, output), close_player)
    return e2e_main(__doc__, ("player", "patron-e2e"), "velmora-patron-e2e-", 420,
                    ("Xvfb", "xdotool", "xwd", "gst-launch-1.0"), prepare, body)


if __name__ == "__main__":
    sys.exit(main())
