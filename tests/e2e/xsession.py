"""A private X display for driving a real program: Xvfb on a free display
number, pointer and key input through xdotool, screenshots through xwd.
Python's standard library only, so the test needs no extra modules."""

import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib


class XSessionError(RuntimeError):
    pass


def require_tools(*names):
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise XSessionError("missing tools: %s (scripts/setup.sh installs them)" % " ".join(missing))


def copy_program_folder(build, home):
    """A program folder at home as the build assembled it, without the
    programs. Never a copy of build/Velmora, where the programs run and
    leave their libraries, settings and queues."""
    shutil.copytree(os.path.join(build, "assets", "program-folder"), home)


class TimeUp(AssertionError):
    pass


def e2e_main(doc, output_parts, prefix, seconds, tools, prepare, body):
    """What every end-to-end script's main does: takes the build folder, clears
    its screenshot folder, stops hard after seconds (so a hung program never
    holds CI), prepares a work folder and runs body(build, work, display,
    output) in a fresh X display. A failed check reports and returns 1."""
    if len(sys.argv) != 2:
        print(doc)
        return 2
    build = os.path.abspath(sys.argv[1])
    output = os.path.join(build, "test-output", *output_parts)
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    require_tools(*tools)
    signal.signal(signal.SIGALRM, lambda *_: (_ for _ in ()).throw(TimeUp("the test ran out of time")))
    signal.alarm(seconds)
    work = tempfile.mkdtemp(prefix=prefix)
    try:
        prepare(build, work)
        with XDisplay() as display:
            body(build, work, display, output)
        return 0
    except (AssertionError, XSessionError, subprocess.SubprocessError) as error:
        print("FAIL %s" % error)
        print("     screenshots and logs in %s" % output)
        return 1
    finally:
        signal.alarm(0)
        shutil.rmtree(work, ignore_errors=True)


def run_steps(steps, open_session, close_session):
    """Runs each step in a session of its own and says which passed.
    VELMORA_E2E_STEPS (step names, comma-separated) runs only those, for
    running one step again and again while looking into it."""
    only = [name.strip() for name in os.environ.get("VELMORA_E2E_STEPS", "").split(",") if name.strip()]
    for step in steps:
        if only and step.__name__ not in only:
            continue
        session = open_session(step.__name__.replace("_", "-"))
        try:
            step(session)
            print("ok   %s" % step.__name__)
        finally:
            close_session(session)


def wait_until(predicate, timeout, step=0.1, what="condition"):
    """Polls predicate until it returns a true value; raises on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise XSessionError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(step)


class XDisplay:
    """Xvfb started with -displayfd, so the server itself picks a free
    display number; stopped by close() or as a context manager."""

    def __init__(self, width=1024, height=768):
        self.width, self.height = width, height
        self.proc = None
        self.name = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self.proc = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True)
            os.close(write_end)
            write_end = -1
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(left, 0))
                if not ready:
                    raise XSessionError("Xvfb did not report a display number")
                chunk = os.read(read_end, 32)
                if not chunk:
                    raise XSessionError("Xvfb exited before it reported a display")
                number += chunk
            self.name = ":" + number.decode().strip()
        except BaseException:
            self.close()
            raise
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)

    def close(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None

    def env(self, base=None):
        env = dict(os.environ if base is None else base)
        env["DISPLAY"] = self.name
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        return env

    # --- input ----------------------------------------------------------

    def xdotool(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True,
                                text=True, timeout=20)
        return result.stdout

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.05)
        self.xdotool("click", button)

    def key(self, name):
        self.xdotool("key", name)

    def key_hold(self, name, seconds):
        self.xdotool("keydown", name)
        time.sleep(seconds)
        self.xdotool("keyup", name)

    def windows_named(self, name):
        """Visible windows whose title is exactly name: [(x, y, w, h)]."""
        out = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % name)
        found = []
        for wid in out.split():
            geo = self.xdotool("getwindowgeometry", "--shell", wid)
            values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
            try:
                found.append((int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])))
            except (KeyError, ValueError):
                continue
        return found

    # --- screenshots ----------------------------------------------------

    def screenshot(self):
        # xwd walks the window tree; a pop-up that closes during the walk
        # fails the dump, so it is taken again.
        for attempt in range(3):
            result = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True, timeout=20)
            if result.returncode == 0:
                return Picture.from_xwd(result.stdout)
            time.sleep(0.1)
        raise XSessionError("xwd failed: %s" % result.stderr.decode(errors="replace").strip())


class Picture:
    """An RGB picture (bytes, 3 per pixel) with a few region measures."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_xwd(data):
        fields = struct.unpack(">25I", data[:100])
        header_size, width, height = fields[0], fields[4], fields[5]
        byte_order, bpp, line = fields[7], fields[11], fields[12]
        red, green, blue = fields[14], fields[15], fields[16]
        ncolors = fields[19]
        # With a translucent window mapped xwd packs pixels into 3 bytes.
        size = bpp // 8
        if size not in (3, 4) or line < width * size or (red, green, blue) != (0xFF0000, 0xFF00, 0xFF):
            raise XSessionError("unexpected screen format: %d bits per pixel" % bpp)
        start = header_size + 12 * ncolors
        rgb = bytearray(width * height * 3)
        # LSB first: each pixel is B G R (X) in memory.
        b_off, g_off, r_off = (0, 1, 2) if byte_order == 0 else (size - 1, size - 2, size - 3)
        for y in range(height):
            row = data[start + y * line:start + y * line + width * size]
            out = y * width * 3
            rgb[out:out + width * 3:3] = row[r_off::size]
            rgb[out + 1:out + width * 3:3] = row[g_off::size]
            rgb[out + 2:out + width * 3:3] = row[b_off::size]
        return Picture(width, height, bytes(rgb))

    def crop(self, x, y, w, h):
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(self.width, x + w), min(self.height, y + h)
        if x1 <= x0 or y1 <= y0:
            return Picture(0, 0, b"")
        rows = [self.rgb[(r * self.width + x0) * 3:(r * self.width + x1) * 3] for r in range(y0, y1)]
        return Picture(x1 - x0, y1 - y0, b"".join(rows))

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def colours(self, step=1):
        return {self.rgb[i:i + 3] for i in range(0, len(self.rgb), 3 * step)}

    def dark_share(self, limit=24):
        """Share of pixels whose every channel is at most limit."""
        n = len(self.rgb) // 3
        if n == 0:
            return 1.0
        dark = sum(1 for i in range(0, len(self.rgb), 3)
                   if self.rgb[i] <= limit and self.rgb[i + 1] <= limit and self.rgb[i + 2] <= limit)
        return dark / n

    def share_of(self, colour, tolerance=16):
        n = len(self.rgb) // 3
        if n == 0:
            return 0.0
        r, g, b = colour
        hits = sum(1 for i in range(0, len(self.rgb), 3)
                   if abs(self.rgb[i] - r) <= tolerance and abs(self.rgb[i + 1] - g) <= tolerance
                   and abs(self.rgb[i + 2] - b) <= tolerance)
        return hits / n

    def painted(self):
        """Not one flat colour and not mostly black: something was drawn."""
        return len(self.colours(step=7)) > 3 and self.dark_share() < 0.9

    def differs(self, other, min_share=0.002):
        if (self.width, self.height) != (other.width, other.height):
            return True
        changed = sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] != other.rgb[i:i + 3])
        return changed / max(1, len(self.rgb) // 3) >= min_share

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        png = (b"\x89PNG\r\n\x1a\n"
               + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
               + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(png)
