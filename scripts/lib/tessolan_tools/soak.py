"""A long run of Tessolan.exe beside the stand-in game under Wine, watching Tessolan's GDI and
USER objects, handles and private memory for growth. One Tessolan plays game after game at a
quick gravity; each game gets a fresh seed and its own log in build/soak/. A line of counts is
printed at the start, every minute and at the end. Fails when a count grows past noise between
minute 1 (after warm-up) and the end, when Tessolan exits, or when no piece was keyed (got keys
from Tessolan before it landed).
Ctrl+C stops everything it started."""

import pathlib
import random
import shutil
import sys
import time

from . import builds, game_log, limits
from .common import ROOT, ToolError, from_root, head_commit, load_average, option_parser, whole_number
from .counts import Counts
from .processes import Background, wine
from .wine_env import WineEnvironment

# Growth from minute 1 to the end beyond which a count has leaked.
OBJECT_NOISE = 8
PRIVATE_NOISE_KIB = 1024
PRIVATE_NOISE_PERCENT = 5
# Under Wine, GetDC on another process's window leaves a cached window DC with its bitmap and
# visible region in the caller until the cache holds 64 of them: measured, +3 GDI objects per
# new game window, flat after 64.
WINE_DC_CACHE = 64
OBJECTS_PER_WINDOW_DC = 3
COUNTED = ("gdi", "window_dcs", "user", "handles", "private_kib")
SOURCE_NOTES = {
    "gdi-handle-table": [
        "GetGuiResources(GR_GDIOBJECTS) returns 0 here (a Wine stub); GDI objects are counted in the process's GDI "
        "handle table",
        f"window DCs may grow up to Wine's cache of {WINE_DC_CACHE}; the other GDI objects (gdi - "
        f"{OBJECTS_PER_WINDOW_DC} x window_dcs) are checked against noise"],
    "system-handle-list": ["GetProcessHandleCount reports 0 here (a Wine stub); handles are counted in the system "
                           "handle list"],
    "PagefileUsage": ["PrivateUsage is 0 here; private memory is PagefileUsage (under Wine: resident anonymous "
                      "memory plus swap)"],
}


def counted(counts, name):
    """A resource count, or None when it cannot be measured here (n/a)."""
    return None if counts.text(name) == "n/a" else counts.number(name)


class Soak:
    def __init__(self, bin_folder, work, env, gravity):
        self.bin, self.work, self.env, self.gravity = bin_folder, work, env, gravity
        self.games = self.failed_games = 0
        self.game = None
        self.log = None
        # The counts of the games that have ended, each game's log read once when it has ended.
        self.ended = {"pieces": 0, "keyed": 0}

    def log_count(self, log, question):
        """How many pieces a log holds, or how many of them got keys before they landed."""
        answer = game_log.answer(log.name, [question], cwd=self.work)
        return int(answer) if answer and answer.strip().isdigit() else 0

    def keep_game_running(self):
        if self.game and not self.game.running():
            if self.game.process.returncode != 0:
                self.failed_games += 1
            self.game.stop()
            self.game = None
            for question in self.ended:
                self.ended[question] += self.log_count(self.log, question)
        if not self.game:
            self.games += 1
            self.log = self.work / f"game-{self.games:04d}.log"
            # The first piece waits until Tessolan, which looks for a game once a second, has found it.
            self.game = Background(["wine", self.bin / "vorlax-standin.exe", "--gravity", self.gravity,
                                    "--seed", random.getrandbits(64), "--log", self.log, "--exit-at-end",
                                    "--start-delay", "1500"], cwd=self.work, env=self.env)

    def logged(self):
        """Pieces logged and keyed over all games so far; the current game's both from one copy of its log."""
        totals = dict(self.ended)
        current = self.work / "current-game.copy"
        if self.game and self.log.exists():
            shutil.copyfile(self.log, current)
            for question in totals:
                totals[question] += self.log_count(current, question)
        return totals

    def procstat(self, *args):
        done = wine(self.bin / "tessolan-procstat.exe", [str(arg) for arg in args], env=self.env)
        return done.returncode, Counts(done.stdout if done.returncode == 0 else done.stdout + done.stderr)


def check_growth(name, base, end, limit):
    """Prints the verdict on one count; true when it grew past LIMIT."""
    if base is None or end is None:
        print(f"soak: {name}: not measured")
        return False
    growth = end - base
    print(f"soak: {name}: {base} at minute 1, {end} at the end, growth {growth} (noise up to +{limit}): "
          f"{'LEAK' if growth > limit else 'ok'}")
    return growth > limit


def verdicts(base, end):
    """The number of counts that grew past noise, each verdict printed."""
    failures = 0
    if base["window_dcs"] is not None and end["window_dcs"] is not None:
        failures += check_growth("GDI objects apart from window DCs",
                                 base["gdi"] - OBJECTS_PER_WINDOW_DC * base["window_dcs"],
                                 end["gdi"] - OBJECTS_PER_WINDOW_DC * end["window_dcs"], OBJECT_NOISE)
        if end["window_dcs"] <= WINE_DC_CACHE + OBJECT_NOISE:
            print(f"soak: window DCs: {base['window_dcs']} at minute 1, {end['window_dcs']} at the end, within "
                  f"Wine's cache of {WINE_DC_CACHE} (+{OBJECT_NOISE}): ok")
        else:
            failures += check_growth("window DCs", base["window_dcs"], end["window_dcs"], OBJECT_NOISE)
    else:
        failures += check_growth("GDI objects", base["gdi"], end["gdi"], OBJECT_NOISE)
    failures += check_growth("USER objects", base["user"], end["user"], OBJECT_NOISE)
    failures += check_growth("handles", base["handles"], end["handles"], OBJECT_NOISE)
    if base["private_kib"] is not None and end["private_kib"] is not None:
        # Memory must grow past both the absolute and the relative noise to count as a leak.
        limit = max(base["private_kib"] * PRIVATE_NOISE_PERCENT // 100, PRIVATE_NOISE_KIB)
        failures += check_growth("private KiB", base["private_kib"], end["private_kib"], limit)
    else:
        print("soak: private KiB: not measured")
    return failures


def describe_sources(counts):
    """Says where each count comes from, and plainly which ones this system cannot give."""
    for name in ("gdi", "user", "handles", "private"):
        source = counts.text(f"{name}_source")
        for note in SOURCE_NOTES.get(source, []):
            print(f"soak: note: {note}")
        if source == "none":
            if name == "user":
                print("soak: note: USER objects are not measured: GetGuiResources(GR_USEROBJECTS) returns 0 here (a "
                      "Wine stub) and Wine offers no other count; reported as n/a, not checked")
            else:
                print(f"soak: note: {name} cannot be measured here; reported as n/a, not checked")


def soak(bin_folder, work, env, display, minutes, gravity):
    with Background(["wine", bin_folder / "Tessolan.exe"], cwd=work, env=env) as tessolan:
        run = Soak(bin_folder, work, env, gravity)
        windows_pid = None
        for _ in range(40):
            status, found = run.procstat("--window-title", "Tessolan")
            if status == 0:
                windows_pid = found.text("pid")
                break
            time.sleep(0.5)
        if windows_pid is None:
            raise ToolError("FAIL: Tessolan's window did not appear")
        head, dirty = head_commit()
        print(f"soak: Tessolan (Windows pid {windows_pid}) plays the stand-in at {gravity} ms gravity for {minutes} "
              f"minutes on display {display} (Ctrl+C to stop); commit {head}"
              f"{' with uncommitted changes' if dirty else ''}", flush=True)
        try:
            run.keep_game_running()
            for _ in range(40):
                if any(line.startswith("piece=") for log in work.glob("game-*.log")
                       for line in log.read_text(errors="replace").splitlines()):
                    break
                time.sleep(0.5)

            def sample(when, minute):
                status, counts = run.procstat(windows_pid)
                if status != 0:
                    raise ToolError(f"FAIL: cannot measure Tessolan: {counts.line}")
                totals = run.logged()
                print(f"soak: {when} minute={minute} " + " ".join(f"{name}={counts.text(name)}" for name in COUNTED)
                      + f" games={run.games} pieces={totals['pieces']} keyed={totals['keyed']} "
                      f"load={load_average().replace(' ', ',')}", flush=True)
                return counts

            describe_sources(sample("start", 0))
            started = time.monotonic()
            base = end = None
            minute = 1
            while minute <= minutes:
                if not tessolan.running():
                    raise ToolError(f"FAIL: Tessolan exited during minute {minute}")
                if time.monotonic() - started >= minute * 60:
                    counts = sample("end" if minute == minutes else "at", minute)
                    end = {name: counted(counts, name) for name in COUNTED}
                    base = base or end
                    minute += 1
                    continue
                run.keep_game_running()
                time.sleep(0.5)
            if not tessolan.running():
                raise ToolError("FAIL: Tessolan exited")
            failures = verdicts(base, end)
            totals = run.logged()
        finally:
            if run.game:
                run.game.stop()
    print(f"soak: {run.games} games, {totals['pieces']} pieces logged, {totals['keyed']} keyed by Tessolan, "
          f"{run.failed_games} game(s) ended with an error")
    if totals["keyed"] == 0:
        raise ToolError("FAIL: no piece was keyed")
    if failures:
        raise ToolError(f"FAIL: {failures} count(s) grew past noise")
    print("soak: PASS")


def main(argv):
    parser = option_parser("scripts/soak", __doc__,
                           "The Wine prefix is $TESSOLAN_WINE_DIR, by default build/wine-soak.")
    parser.add_argument("--minutes", type=whole_number(2), required=True,
                        help="how long to run, 2 or more (minute 1 is the baseline)")
    parser.add_argument("--gravity", type=whole_number(0), metavar="MS",
                        help="the game's speed: one row down every MS milliseconds (default 50)")
    parser.add_argument("--build-dir", default="build/windows", metavar="DIR",
                        help="the Windows build to make and run (default build/windows)")
    parser.add_argument("--show", action="store_true", help="use the current X display instead of a virtual one")
    options = parser.parse_args(argv)
    limits.check_given(parser, "--gravity", options.gravity, "standin", "gravity")
    builds.set_up()
    bin_folder = builds.build("windows", ROOT / options.build_dir,
                              ["Tessolan", "vorlax-standin", "tessolan-procstat"])
    work = ROOT / "build/soak"
    work.mkdir(parents=True, exist_ok=True)
    for old in [*work.glob("game-*.log"), work / "current-game.copy"]:
        old.unlink(missing_ok=True)
    with WineEnvironment(from_root("TESSOLAN_WINE_DIR", "build/wine-soak"), options.show) as environment:
        soak(pathlib.Path(bin_folder).resolve(), work, environment.env, environment.env.get("DISPLAY", ""),
             options.minutes, options.gravity if options.gravity is not None else 50)
    sys.stdout.flush()
