#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on real display servers, driven with real input.

Each case starts its own display servers on a free display number, a
fresh HOME and settings folder, and the
program; input comes from xdotool, the screen from ImageMagick's `import`
of the X server's root window. What the table area should show comes from
desktop_table_reference, which runs the real main window offscreen at the
same size, deals the same deal and plays the same moves.

  desktop_harness.py CASE --program TARVOLA --reference REF --out DIR

Every process started here is ended on exit, however the case ends. A
display server that does not start fails the case. On failure the
screenshots, the expected pictures and the difference pictures stay in DIR
(the messages name them); on success DIR is removed.
"""
import argparse
import atexit
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1280, 1024
TITLE = "Tarvola - Orvant Edition, V2.0"
MOVES_IN_GAME = 14  # moves of deal 12345's winning line played in the game cases
GAME_DEAL = 12345


# The settings file a first run writes; a case changes some of them.
DEFAULT_SETTINGS = {
    "Games Lost": 0, "Games Won": 0, "OrigCardSize": 1, "PileSuit 0": 0, "PileSuit 1": 1, "PileSuit 2": 2,
    "PileSuit 3": 3, "SWBmpPath": "", "ShowPicture": 0, "SpeedSlider": 8, "Streak Losses": 0, "Streak Type": 0,
    "Streak Wins": 0, "TimeDisplay": 0, "TransferDetails": 0, "TransferInfo": 1, "WinnableOnly": 0,
}


class Failure(Exception):
    pass


# ---------------------------------------------------------------- processes

_started = []  # Popen objects, each the leader of its own process group


def _cleanup():
    for p in reversed(_started):
        if p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    deadline = time.time() + 3
    for p in reversed(_started):
        try:
            p.wait(max(0.1, deadline - time.time()))
        except subprocess.TimeoutExpired:
            try:
                os.killpg(p.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            p.wait()


atexit.register(_cleanup)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
signal.signal(signal.SIGINT, lambda *_: sys.exit(130))


def _die_with_harness():
    # A harness killed without its exit handler (a test time-out's SIGKILL)
    # takes its processes along.
    import ctypes

    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG


def start(cmd, env, log, **kw):
    p = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                         preexec_fn=_die_with_harness, **kw)
    _started.append(p)
    return p


def run(cmd, env, check=True, timeout=60):
    r = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout)
    if check and r.returncode != 0:
        raise Failure(f"{' '.join(cmd)} failed ({r.returncode}): {r.stderr.strip()}")
    return r.stdout


def wait_for(what, predicate, timeout, step=0.1):
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise Failure(f"timed out after {timeout} s waiting for {what}")


# ---------------------------------------------------------------- pictures


def read_ppm(data):
    """(width, height, rgb bytes) of a binary PPM (P6, maxval 255)."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("unexpected picture format")
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1 : pos + 1 + 3 * w * h]
    return w, h, pixels


class Picture:
    def __init__(self, w, h, rgb):
        self.w, self.h, self.rgb = w, h, rgb

    @staticmethod
    def load(path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        return Picture(*read_ppm(data))

    def save(self, path):
        ppm = b"P6\n%d %d\n255\n" % (self.w, self.h) + self.rgb
        subprocess.run(["convert", "ppm:-", path], input=ppm, check=True)

    def row(self, y, x=0, w=None):
        w = self.w - x if w is None else w
        start = 3 * (y * self.w + x)
        return self.rgb[start : start + 3 * w]

    def crop(self, x, y, w, h):
        return Picture(w, h, b"".join(self.row(y + r, x, w) for r in range(h)))

    def pixel(self, x, y):
        i = 3 * (y * self.w + x)
        return tuple(self.rgb[i : i + 3])


def differing(a, b, rows=None):
    """Differing pixels of two pictures of one size, with the bounding box."""
    if (a.w, a.h) != (b.w, b.h):
        raise Failure(f"sizes differ: {a.w}x{a.h} and {b.w}x{b.h}")
    count, box = 0, None
    for y in rows if rows is not None else range(a.h):
        ra, rb = a.row(y), b.row(y)
        if ra == rb:
            continue
        for x in range(a.w):
            if ra[3 * x : 3 * x + 3] != rb[3 * x : 3 * x + 3]:
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), box[3] if box[3] > y else y)
    return count, box


def locate(screen, expected, near_x, near_y, reach=12):
    """Where on the screen the table area lies: the offset near (near_x,
    near_y) at which the most pieces of sampled rows match the expected
    picture (pieces, so that a few wrong pixels in a row leave the rest of
    it to count)."""
    best = None
    rows = range(0, expected.h, max(1, expected.h // 60))
    piece = max(1, expected.w // 16)
    pieces = [(x, min(piece, expected.w - x)) for x in range(0, expected.w, piece)]
    wanted = {r: [expected.row(r, x, n) for x, n in pieces] for r in rows}
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            x, y = near_x + dx, near_y + dy
            if x < 0 or y < 0 or x + expected.w > screen.w or y + expected.h > screen.h:
                continue
            same = 0
            for r in rows:
                for (px, n), want in zip(pieces, wanted[r]):
                    same += screen.row(y + r, x + px, n) == want
            if best is None or same > best[0]:
                best = (same, x, y)
    if best is None:
        raise Failure(f"the table area ({expected.w}x{expected.h}) does not fit on the screen near {near_x},{near_y}")
    return best[1], best[2]


# ---------------------------------------------------------------- sessions


_desktops = []  # the cases' desktops, for a last screenshot on failure


class Desktop:
    """Display servers, a fresh home and the program, for one case."""

    def __init__(self, args, name, wayland=False):
        self.args = args
        self.name = name
        self.wayland = wayland
        self.out = os.path.join(args.out, name)
        os.makedirs(self.out, exist_ok=True)
        self.tmp = tempfile.mkdtemp(prefix=f"tarvola-desk-{name}-")
        atexit.register(shutil.rmtree, self.tmp, True)
        self.home = os.path.join(self.tmp, "home")
        self.config = os.path.join(self.home, ".config")
        self.runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(self.config)
        os.makedirs(self.runtime, mode=0o700)
        os.chmod(self.runtime, 0o700)
        self.log = open(os.path.join(self.out, "servers.log"), "w")
        self.program = None
        self.servers = []  # (name, process)
        self.closed = False
        self.shot_count = 0
        _desktops.append(self)
        self.start_x()
        if wayland:
            self.start_weston()
        else:
            self.start_openbox()

    # -- servers

    def base_env(self):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND_", "XDG_"))}
        env.update(HOME=self.home, XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=self.runtime, DISPLAY=self.display)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return env

    def start_x(self):
        """Xvfb on the first display number that has neither a lock file nor
        a socket; a server that ends at once (another took the number in
        between) is replaced by one on the next number."""
        for number in range(60, 200):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.display = f":{number}"
            self.env = self.base_env()
            xvfb = start(["Xvfb", self.display, "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp"],
                         os.environ.copy(), self.log)
            deadline = time.time() + 10
            while xvfb.poll() is None and time.time() < deadline:
                if subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0:
                    break
                time.sleep(0.1)
            if xvfb.poll() is None and time.time() < deadline:
                self.servers.append(("Xvfb", xvfb))
                return
            if xvfb.poll() is None:
                raise Failure(f"Xvfb on {self.display} did not answer within 10 s; see {self.log.name}")
        raise Failure("Xvfb did not start on any display number; see " + self.log.name)

    def start_openbox(self):
        # On this shared machine openbox now and then fails to open a display
        # that xdpyinfo has just reached; it gets three tries, each logged.
        for attempt in range(3):
            openbox = start(["openbox", "--sm-disable"], self.env, self.log)
            try:
                wait_for("openbox to manage the screen", lambda: openbox.poll() is not None or "_NET_SUPPORTING_WM_CHECK(WINDOW)"
                         in run(["xprop", "-root"], self.env, check=False), 10)
            except Failure:
                raise Failure(f"openbox did not manage the screen within 10 s; see {self.log.name}")
            if openbox.poll() is None:
                self.servers.append(("openbox", openbox))
                return
            self.log.write(f"harness: openbox ended with {openbox.returncode} (try {attempt + 1} of 3)\n")
            self.log.flush()
            time.sleep(0.5)
        raise Failure(f"openbox did not start on {self.display} in three tries; see {self.log.name}")

    def start_weston(self, width=None, height=None):
        # The kiosk shell gives the program's window the whole output, with no
        # panel; weston's own X11 window is the output.
        self.socket = f"tarvola-desk-{os.getpid()}"
        ini = os.path.join(self.tmp, "weston.ini")
        with open(ini, "w") as f:
            f.write("[core]\nidle-time=0\n")
        self.weston_size = (width or self.args.weston_width, height or self.args.weston_height)
        self.servers.append(("weston", start(["weston", "--backend=x11-backend.so", f"--width={self.weston_size[0]}",
               f"--height={self.weston_size[1]}", "--shell=kiosk-shell.so", "--use-pixman", f"--socket={self.socket}",
               f"--config={ini}", "--idle-time=0"], self.env, self.log)))
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(self.runtime, self.socket)), 15)
        self.weston_window = wait_for("weston's window", self.find_weston_window, 15)
        self.env["WAYLAND_DISPLAY"] = self.socket

    def find_weston_window(self):
        for line in run(["xwininfo", "-root", "-children"], self.env, check=False).splitlines():
            if '"Weston Compositor' in line:
                return line.split()[0]
        return None

    # -- settings

    def write_settings(self, **values):
        """The settings file, written before the program starts."""
        folder = os.path.join(self.config, "Projects")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, "Zuvuvoz2.0.ini")
        settings = dict(DEFAULT_SETTINGS)
        settings.update(values)
        lines = ["[General]"] + [f"{k}={v}" for k, v in sorted(settings.items())]
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")

    # -- the program

    def start_program(self, *extra):
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "wayland" if self.wayland else "xcb"
        if self.wayland:
            env["QT_WAYLAND_DISABLE_WINDOWDECORATION"] = "1"
        self.program_log = open(os.path.join(self.out, "program.log"), "w")
        self.program = start([self.args.program, *extra], env, self.program_log)
        if self.wayland:
            self.window = None
            self.client = None  # found from the reference's table area
        else:
            self.window = wait_for("the program's main window", self.main_window, 20)
        time.sleep(0.5)

    def main_window(self):
        """The program's main window: of the windows with its title (a
        message box has it too), the one as wide as the screen."""
        for w in run(["xdotool", "search", "--onlyvisible", "--name", "^" + TITLE], self.env, check=False).split():
            if self.geometry(w)[2] >= SCREEN_W - 20:
                return w
        return None

    def client_geometry(self):
        """Position and size of the program's client area on the screen."""
        if self.wayland:
            g = self.geometry(self.weston_window)
            return g[0], g[1], self.weston_size[0], self.weston_size[1]
        return self.geometry(self.window)

    def geometry(self, window):
        """A window's absolute position and size, from xwininfo (xdotool
        counts the frame of a reparenting window manager twice)."""
        info = run(["xwininfo", "-id", window], self.env)
        v = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            v[key] = value.strip()
        return (int(v["Absolute upper-left X"]), int(v["Absolute upper-left Y"]), int(v["Width"]),
                int(v["Height"]))

    def close(self):
        """Ends the program and the servers of this desktop."""
        self.closed = True
        for p in [self.program] + [p for _, p in reversed(self.servers)]:
            if p is not None and p.poll() is None:
                os.killpg(p.pid, signal.SIGTERM)
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()

    def ended_processes(self):
        """The servers and the program that have ended, with their status
        (a negative status is the signal that ended it)."""
        ended = [f"{name} ({p.returncode})" for name, p in self.servers if p.poll() is not None]
        if self.program is not None and self.program.poll() is not None:
            ended.append(f"the program ({self.program.returncode})")
        return ended

    def alive(self):
        return self.program is not None and self.program.poll() is None

    # -- input

    def xdo(self, *cmd):
        run(["xdotool", *cmd], self.env)

    def enter_pointer(self):
        """Out of weston's window and back in, so that weston knows where
        the pointer is before the first click."""
        if self.wayland:
            x, y, w, h = self.client_geometry()
            self.xdo("mousemove", str(x + w // 2), str(min(SCREEN_H - 1, y + h + 4)))
            time.sleep(0.2)
            self.xdo("mousemove", str(x + w // 2), str(y + h // 2))
            time.sleep(0.2)

    def click(self, x, y):
        self.xdo("mousemove", str(x), str(y))
        time.sleep(0.05)
        self.xdo("click", "1")

    def park_pointer(self):
        """The pointer off the table area: on the status bar's right end.
        Weston draws the pointer into its output (and keeps it there when
        the pointer leaves its window), so it must not rest on the table."""
        x, y, w, h = self.client_geometry()
        self.xdo("mousemove", str(x + w - 2), str(y + h - 2))

    def window_named(self, name):
        return run(["xdotool", "search", "--onlyvisible", "--name", name], self.env, check=False).split()

    # -- the screen

    def screenshot(self, label, numbered=True):
        self.shot_count += numbered
        path = os.path.join(self.out, f"{self.shot_count:02d}-{label}.png" if numbered else f"screen-{label}.png")
        run(["import", "-display", self.display, "-window", "root", path], self.env)
        return path, Picture.load(path)

    # -- the reference

    def reference(self, label, deal, size, moves=(), keys=False, count=None, redrawn=False):
        png = os.path.join(self.out, f"expected-{label}.png")
        clicks = os.path.join(self.out, f"clicks-{label}.txt")
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "offscreen"
        env.pop("DISPLAY", None)
        cmd = [self.args.reference, *(["--deal", str(deal)] if deal is not None else []), "--size", f"{size[0]}x{size[1]}", "--moves", " ".join(moves),
               "--png", png, "--clicks", clicks]
        if keys:
            cmd.append("--keys")
        if count is not None:
            cmd += ["--count", str(count)]
        if redrawn:
            cmd.append("--redrawn")
        r = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=120)
        if r.returncode != 0:
            raise Failure(f"the reference table failed: {r.stderr.strip()}")
        area = next(l for l in r.stdout.splitlines() if l.startswith("table-area")).split()[1:]
        with open(clicks) as f:
            points = [tuple(map(int, l.split())) if l.strip() else None for l in f.read().splitlines()]
        return png, Picture.load(png), tuple(map(int, area)), points

    def await_table(self, label, expected_path, expected, area, timeout=8.0):
        """Screenshots until the table area equals the expected picture, or
        the time is up: (differing pixels, their box, the last screenshot's
        path, where the table area lies). A window still being drawn gets
        the time it needs; a wrong table is reported with the last look."""
        deadline = time.time() + timeout
        while True:
            shot_path, shot = self.screenshot(label, numbered=False)
            at = self.table_on_screen(shot, expected, area)
            count, box, _ = self.compare(label, shot_path, shot, expected_path, expected, at)
            if count == 0 or time.time() > deadline:
                return count, box, shot_path, at
            time.sleep(0.3)

    def table_on_screen(self, screen, expected, area):
        x, y, _, _ = self.client_geometry()
        return locate(screen, expected, x + area[0], y + area[1])

    def compare(self, label, screen_path, screen, expected_path, expected, at):
        """Differing pixels of the screen's table area and the expected one;
        writes the crop and, when they differ, a difference picture."""
        crop = screen.crop(at[0], at[1], expected.w, expected.h)
        crop_path = os.path.join(self.out, f"table-{label}.png")
        crop.save(crop_path)
        count, box = differing(crop, expected)
        if count:
            diff_path = os.path.join(self.out, f"diff-{label}.png")
            subprocess.run(["compare", "-metric", "AE", crop_path, expected_path, diff_path], capture_output=True)
        return count, box, crop


# ---------------------------------------------------------------- moves


def solve(args, deal):
    out = subprocess.run([args.program, "--solve", str(deal)], capture_output=True, text=True, timeout=120,
                         env={k: v for k, v in os.environ.items() if not k.startswith("QT_")}).stdout
    line = next((l for l in out.splitlines() if l.startswith(f"{deal} won")), None)
    if not line:
        raise Failure(f"--solve {deal} found no winning line: {out.strip()}")
    return line.split(":", 1)[1].split()


def describe_box(box):
    return "none" if box is None else f"x {box[0]}-{box[2]}, y {box[1]}-{box[3]} of the table area"


# ---------------------------------------------------------------- cases


def case_new_game(args, by_keys, small):
    """"&New game" from the menu: the screen shows every card dealt."""
    size_name = "small" if small else "large"
    d = Desktop(args, "x11")
    d.write_settings(OrigCardSize=1 if small else 0)
    d.start_program()
    x, y, w, h = d.client_geometry()
    # The empty table first: its reference tells where the table area lies.
    empty_path, empty, area, _ = d.reference("empty", None, (w, h))
    # The harness's own check: before the command the screen shows the
    # empty table exactly as the reference draws it.
    count, box, shot_path, _ = d.await_table("empty", empty_path, empty, area)
    if count:
        raise Failure(f"before \"&New game\" the empty table already differs from the expected one in {count} pixels "
                      f"({describe_box(box)}); screenshot {shot_path}, expected {empty_path}")
    if by_keys:
        d.xdo("windowactivate", "--sync", d.window)
        before = int(time.time())
        d.xdo("key", "--window", d.window, "alt+g")
        time.sleep(0.4)
        d.xdo("key", "n")
    else:
        menu_bar = area[1]
        before = int(time.time())
        d.click(x + 20, y + menu_bar // 2)
        time.sleep(0.4)
        d.screenshot("game-menu-open")
        d.click(x + 40, y + menu_bar + 13)
    time.sleep(1.5)
    after = int(time.time())
    d.park_pointer()
    candidates = {}
    for n in range(before, after + 1):
        candidates[n] = d.reference(f"deal-{n}", n, (w, h), count=0)
    best = None
    deadline = time.time() + 8
    while best is None or time.time() < deadline:
        for n, (png, expected, area, _) in candidates.items():
            count, box, shot_path, _ = d.await_table(f"deal-{n}", png, expected, area, timeout=0)
            if best is None or count < best[0]:
                best = (count, n, box, shot_path)
            if count == 0:
                print(f"new game ({'keys' if by_keys else 'mouse'}, {size_name} cards): deal {n} on the screen, "
                      f"table area {expected.w}x{expected.h} equal to the expected table")
                return
        time.sleep(0.3)
    count, n, box, shot_path = best
    raise Failure(f"after \"&New game\" ({'Alt+G N' if by_keys else 'menu clicks'}, {size_name} cards) the table area "
                  f"differs from the expected deal (deals {before}..{after} tried) in {count} pixels (closest: deal {n}, "
                  f"differences within {describe_box(box)}); screenshot {shot_path}, expected "
                  f"{candidates[n][0]}, differences {os.path.join(d.out, f'diff-deal-{n}.png')}")


def play_game(d, moves, by_keys, size):
    """Plays `moves` on the program with the real pointer or the keyboard;
    returns the expected picture's path, the picture and its area."""
    label = "keys" if by_keys else "mouse"
    png, expected, area, points = d.reference(f"game-{label}", GAME_DEAL, size, moves, keys=by_keys)
    x, y, _, _ = d.client_geometry()
    d.enter_pointer()
    if by_keys:
        if d.wayland:
            # A click on the status bar gives the window the keyboard.
            d.click(x + 5, y + size[1] - 5)
        else:
            d.xdo("windowactivate", "--sync", d.window)
    # The table area's origin on the screen, from the dealt table.
    _, dealt, dealt_area, _ = d.reference("dealt", GAME_DEAL, size, count=0)
    shot_path, shot = d.screenshot("dealt")
    ox, oy = d.table_on_screen(shot, dealt, dealt_area)
    for i, move in enumerate(moves):
        if by_keys:
            d.xdo("key", move[0], move[1])
        else:
            fx, fy, tx, ty = points[i]
            d.click(ox + fx, oy + fy)
            time.sleep(0.15)
            d.click(ox + tx, oy + ty)
        if "/" in move:
            answer_question(d)
        time.sleep(0.6)
    d.park_pointer()
    return png, expected, area


def answer_question(d):
    """Yes to "Move more than one card ?" once its box shows."""
    if not d.wayland:
        box = wait_for("the box \"Move more than one card ?\"", lambda: d.window_named("Transfer to empty Column"), 5)
        d.xdo("windowactivate", "--sync", box[0])
    else:
        time.sleep(0.8)
    d.xdo("key", "Return")
    if d.wayland:
        # weston's kiosk shell gives the keyboard to no window once a box
        # has gone (a desktop gives it back to the window below): a click
        # on the status bar gives it back, as at the start of the game.
        time.sleep(0.3)
        x, y, w, h = d.client_geometry()
        d.click(x + 5, y + h - 5)


def case_game(args, by_keys):
    """A game by mouse or by keys on X11 and on Wayland: the screen's table
    equals the expected one after the moves, and the two servers' tables are
    the same."""
    label = "keys" if by_keys else "mouse"
    moves = solve(args, GAME_DEAL)[:MOVES_IN_GAME]
    results, problems = {}, []
    for server in ("x11", "wayland"):
        d = Desktop(args, server, wayland=server == "wayland")
        d.write_settings(OrigCardSize=1)
        d.start_program("--deal", str(GAME_DEAL))
        if server == "x11":
            _, _, w, h = d.client_geometry()
            args.weston_width, args.weston_height = w, h
        else:
            w, h = d.weston_size
        png, expected, area = play_game(d, moves, by_keys, (w, h))
        count, box, shot_path, at = d.await_table(f"{label}-game", png, expected, area)
        crop = Picture.load(os.path.join(d.out, f"table-{label}-game.png"))
        results[server] = (crop, shot_path)
        d.close()
        print(f"{server}: game by {label} ({len(moves)} moves of deal {GAME_DEAL}): {count} table pixels differ from "
              f"the expected table ({describe_box(box)})")
        if count:
            problems.append(f"{server}: {count} pixels of the table area differ from the expected table after the "
                            f"game by {label}, within {describe_box(box)}; screenshot {shot_path}, expected {png}, "
                            f"differences {os.path.join(d.out, f'diff-{label}-game.png')}")
    (xc, xs), (wc, ws) = results["x11"], results["wayland"]
    if (xc.w, xc.h) != (wc.w, wc.h):
        problems.append(f"the table areas differ in size: X11 {xc.w}x{xc.h}, Wayland {wc.w}x{wc.h}")
    else:
        count, box = differing(xc, wc)
        print(f"Wayland against X11: {count} table pixels differ ({describe_box(box)})")
        if count:
            problems.append(f"Wayland's table differs from X11's in {count} pixels, within {describe_box(box)} "
                            f"(screenshots {xs} and {ws})")
    if problems:
        raise Failure("\n".join(problems))


def case_typed_ahead(args):
    """Deal 12345's winning line typed at 0.1 s a key: the game is won."""
    moves = solve(args, GAME_DEAL)
    d = Desktop(args, "x11")
    d.write_settings(OrigCardSize=1)
    d.start_program("--deal", str(GAME_DEAL))
    d.xdo("windowactivate", "--sync", d.window)
    time.sleep(1.0)
    questions = 0
    for i, move in enumerate(moves):
        for key in move[:2]:
            d.xdo("key", "--delay", "0", key)
            time.sleep(0.1)
        if "/" in move:
            questions += 1
            try:
                answer_question(d)
            except Failure as failure:
                raise Failure(f"move {i + 1} of {len(moves)} ({move}) typed at 0.1 s a key: {failure}")
    last_key = time.time()
    try:
        wait_for("\"Congratulations, you won!\"", lambda: d.window_named("^ Game Result$"), 60, step=0.05)
    except Failure:
        shot_path, _ = d.screenshot("typed-ahead-not-won")
        boxes = [run(["xdotool", "getwindowname", w], d.env, check=False).strip()
                 for w in run(["xdotool", "search", "--onlyvisible", "--name", "."], d.env, check=False).split()]
        raise Failure(f"the winning line of deal {GAME_DEAL} ({len(moves)} moves, {questions} questions answered) "
                      f"typed at 0.1 s a key did not win within 60 s of the last key; windows shown: {boxes}; "
                      f"screenshot {shot_path}")
    print(f"typed ahead: {len(moves)} moves, won {time.time() - last_key:.2f} s after the last key")
    d.screenshot("won")


def case_winnable_quit(args):
    """"Winnable deals only", Ctrl+N then Ctrl+Q at once: the process ends
    within 2 s."""
    d = Desktop(args, "x11")
    d.write_settings(OrigCardSize=1, WinnableOnly=1)
    d.start_program()
    d.xdo("windowactivate", "--sync", d.window)
    time.sleep(0.5)
    d.xdo("key", "--delay", "0", "ctrl+n", "ctrl+q")
    asked = time.time()
    answered = False
    while time.time() - asked < 2.0 and d.alive():
        # The search may have found its deal before the quit came: then a
        # game runs, and the program asks "Quit game and exit ?" first. The
        # player answers Yes, and the two seconds count from the answer.
        if not answered:
            box = d.window_named("Closing Event")
            if box:
                d.xdo("windowactivate", "--sync", box[0])
                d.xdo("key", "Return")
                answered = True
                asked = time.time()
        time.sleep(0.02)
    if d.alive():
        shot_path, _ = d.screenshot("still-running")
        with open(f"/proc/{d.program.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])
        time.sleep(1.0)
        with open(f"/proc/{d.program.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        busy = (int(fields[11]) + int(fields[12]) - ticks) / os.sysconf("SC_CLK_TCK")
        raise Failure(f"with \"Winnable deals only\" on, Ctrl+N then Ctrl+Q: the program still runs 2 s later, using "
                      f"{busy:.2f} s of CPU in the next second; screenshot {shot_path}")
    print(f"Ctrl+N, Ctrl+Q{' (game dealt first, quit answered Yes)' if answered else ''}: the program ended "
          f"after {time.time() - asked:.2f} s, status {d.program.returncode}")


def case_settings_error(args):
    """A settings file with a value missing: the program says which value,
    as the box " Failed to get data for 'TimeDisplay'", and once the box is
    answered it ends with a status that is not 0, so that whatever started
    it learns that it did not start."""
    d = Desktop(args, "x11")
    d.write_settings()
    path = os.path.join(d.config, "Projects", "Zuvuvoz2.0.ini")
    with open(path) as f:
        lines = [line for line in f if not line.startswith("TimeDisplay=")]
    with open(path, "w") as f:
        f.writelines(lines)
    env = dict(d.env)
    env["QT_QPA_PLATFORM"] = "xcb"
    d.program_log = open(os.path.join(d.out, "program.log"), "w")
    d.program = start([args.program], env, d.program_log)
    box = wait_for("the box naming the missing value", lambda: d.window_named("^" + TITLE), 20)
    d.xdo("windowactivate", "--sync", box[0])
    d.xdo("key", "Return")
    try:
        status = d.program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end after its start-up error was answered")
    if status == 0:
        raise Failure("a settings file it cannot read ends the program with status 0")
    print(f"settings error: the program ended with status {status}")


# Where the Undo button's middle lies in the table area with small cards on
# a screen of 768 lines or more: the table's width 675 + 42, top 24, 70 x 26.
UNDO_BUTTON = (717 + 35, 24 + 13)


def give_keyboard(d):
    """The program's window takes the keyboard (on Wayland by a click on the
    status bar: weston's kiosk shell gives it to no window otherwise)."""
    if d.wayland:
        x, y, w, h = d.client_geometry()
        d.click(x + 5, y + h - 5)
        time.sleep(0.2)
    else:
        d.xdo("windowactivate", "--sync", d.window)


def tick_by_letters(d, menu, item):
    """A menu item chosen by the menu's and the item's underlined letters."""
    give_keyboard(d)
    d.xdo("key", menu)
    time.sleep(0.4)
    d.xdo("key", item)
    time.sleep(0.4)


def stored_settings(d):
    path = os.path.join(d.config, "Projects", "Zuvuvoz2.0.ini")
    with open(path) as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def server_size(d, args):
    """The client size the references are drawn at: X11's window, and weston
    made as large as that."""
    if d.wayland:
        return d.weston_size
    _, _, w, h = d.client_geometry()
    args.weston_width, args.weston_height = w, h
    return w, h


def expect_table(d, label, moves, size, count, problems, server, redrawn=True):
    """The screen's table area equals the table after the first `count`
    moves played by keys: as they drew it, or `redrawn` anew from what it
    holds and without the keyboard's frame (a right-click beside the table
    takes the frame away), as undo, redo and a restart draw it. A
    difference goes to `problems`. Returns where the table lies."""
    if redrawn:
        x, y, w, h = d.client_geometry()
        d.xdo("mousemove", str(x + w - 40), str(y + h - 60))
        time.sleep(0.05)
        d.xdo("click", "3")
    d.park_pointer()
    png, expected, area, _ = d.reference(label, GAME_DEAL, size, moves, keys=True, count=count, redrawn=redrawn)
    differ, box, shot_path, at = d.await_table(label, png, expected, area)
    print(f"{server}: {label}: {differ} table pixels differ from the table after {count} moves")
    if differ:
        problems.append(f"{server}: {label}: {differ} pixels of the table area differ from the table after {count} "
                        f"moves, within {describe_box(box)}; screenshot {shot_path}, expected {png}, differences "
                        f"{os.path.join(d.out, f'diff-{label}.png')}")
    return at


def case_undo_all(args):
    """"Undo &All the Way" ticked by Alt+M A; 14 moves by keys, then Ctrl+Z
    five times, the Undo button once by the pointer and Ctrl+Shift+Z six
    times: after each run of keys the screen's table equals the table after
    that many moves of the game, on X11 and on Wayland."""
    moves = solve(args, GAME_DEAL)[:MOVES_IN_GAME]
    back = 5
    problems = []
    for server in ("x11", "wayland"):
        d = Desktop(args, server, wayland=server == "wayland")
        d.write_settings(OrigCardSize=1)
        d.start_program("--deal", str(GAME_DEAL))
        size = server_size(d, args)
        d.enter_pointer()
        tick_by_letters(d, "alt+m", "a")
        if stored_settings(d).get("UndoAll") != "1":
            problems.append(f"{server}: Alt+M A did not tick \"Undo &All the Way\" (UndoAll is "
                            f"{stored_settings(d).get('UndoAll')!r} in the settings file)")
        play_game(d, moves, True, size)
        expect_table(d, "played", moves, size, len(moves), problems, server, redrawn=False)
        give_keyboard(d)
        for _ in range(back):
            d.xdo("key", "ctrl+z")
            time.sleep(0.3)
        at = expect_table(d, "undone", moves, size, len(moves) - back, problems, server)
        d.click(at[0] + UNDO_BUTTON[0], at[1] + UNDO_BUTTON[1])
        time.sleep(0.3)
        expect_table(d, "undo-button", moves, size, len(moves) - back - 1, problems, server)
        give_keyboard(d)
        for _ in range(back + 1):
            d.xdo("key", "ctrl+shift+z")
            time.sleep(0.3)
        expect_table(d, "redone", moves, size, len(moves), problems, server)
        d.close()
    if problems:
        raise Failure("\n".join(problems))


def case_kept_game(args):
    """"&Keep Game on Exit" ticked by Alt+G K; 14 moves by keys; the window
    closed (Alt+F4 to openbox on X11, Ctrl+Q on Wayland) with no question;
    the program started again shows the same table, and Ctrl+Z takes back
    the last move of the game before the restart."""
    moves = solve(args, GAME_DEAL)[:MOVES_IN_GAME]
    problems = []
    for server in ("x11", "wayland"):
        d = Desktop(args, server, wayland=server == "wayland")
        d.write_settings(OrigCardSize=1, UndoAll=1)
        d.start_program("--deal", str(GAME_DEAL))
        size = server_size(d, args)
        d.enter_pointer()
        tick_by_letters(d, "alt+g", "k")
        if stored_settings(d).get("KeepGame") != "1":
            problems.append(f"{server}: Alt+G K did not tick \"&Keep Game on Exit\"")
        play_game(d, moves, True, size)
        expect_table(d, "before-exit", moves, size, len(moves), problems, server, redrawn=False)
        give_keyboard(d)
        d.xdo("key", "ctrl+q" if d.wayland else "alt+F4")
        try:
            d.program.wait(timeout=5)
        except subprocess.TimeoutExpired:
            asked = " (it asks \"Quit game and exit ?\")" if d.window_named("Closing Event") else ""
            shot_path, _ = d.screenshot("not-closed")
            raise Failure(f"{server}: the program still runs 5 s after the window was closed{asked}; "
                          f"screenshot {shot_path}")
        kept = os.path.join(d.config, "Projects", "Zuvuvoz2.0.kept-game")
        if not os.path.exists(kept):
            problems.append(f"{server}: no kept game beside the settings after the window was closed")
        if stored_settings(d).get("Games Lost") != "0":
            problems.append(f"{server}: the game kept was counted as lost")
        d.start_program()
        if not d.wayland:
            d.xdo("windowactivate", "--sync", d.window)
        d.enter_pointer()
        expect_table(d, "after-restart", moves, size, len(moves), problems, server)
        if os.path.exists(kept):
            problems.append(f"{server}: the kept game's file is still there after it was taken up")
        give_keyboard(d)
        d.xdo("key", "ctrl+z")
        expect_table(d, "undone-after-restart", moves, size, len(moves) - 1, problems, server)
        d.close()
    if problems:
        raise Failure("\n".join(problems))


CASES = {
    "new_game_menu_mouse_small": lambda a: case_new_game(a, False, True),
    "new_game_menu_mouse_large": lambda a: case_new_game(a, False, False),
    "new_game_menu_keys_small": lambda a: case_new_game(a, True, True),
    "new_game_menu_keys_large": lambda a: case_new_game(a, True, False),
    "game_by_mouse": lambda a: case_game(a, False),
    "game_by_keys": lambda a: case_game(a, True),
    "typed_ahead": case_typed_ahead,
    "winnable_quit": case_winnable_quit,
    "settings_error": case_settings_error,
    "undo_all": case_undo_all,
    "kept_game": case_kept_game,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--program", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--weston-width", type=int, default=SCREEN_W)
    parser.add_argument("--weston-height", type=int, default=SCREEN_H - 40)
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    began = time.time()
    try:
        CASES[args.case](args)
    except Failure as failure:
        last, ended = [], []
        for d in _desktops:
            if d.closed:
                continue
            ended += [f"{d.name}: {e}" for e in d.ended_processes()]
        for d in _desktops:
            if d.closed:
                continue
            try:
                last.append(d.screenshot("at-failure")[0])
            except Exception:  # a server that is gone leaves no picture
                pass
        gone = f"; ended before the failure: {', '.join(ended)}" if ended else ""
        print(f"FAILED: {failure}\n(screen at the failure: {', '.join(last) or 'none'}{gone}; kept: {args.out})",
              file=sys.stderr)
        sys.exit(1)
    print(f"passed in {time.time() - began:.1f} s")
    _cleanup()
    shutil.rmtree(args.out, ignore_errors=True)


if __name__ == "__main__":
    main()
