"""The game link timed under Wine against the stand-in (`tessolan-e2e measure`): calibration,
capture and its pixel reads, a play tick that plays a turn, the game's handling of keys, and
the ticks a plain window's 1 ms timer delivers."""

import re

from . import builds, processes
from .common import ToolError, from_root, option_parser
from .wine_env import WineEnvironment

# What each figure is, read from the driver's `measure: ...` lines.
_FIGURES = {
    "calibration_us": r"^measure: CalibrateBoard ([0-9]+) us",
    "calibration_reads": r"^measure: CalibrateBoard [0-9]+ us, ([0-9]+) pixel reads",
    "capture_us": r"^measure: CaptureBoard ([0-9]+) us",
    "capture_reads": r"^measure: CaptureBoard [0-9]+ us, ([0-9]+) pixel reads",
    "read_us": r"^measure: CaptureBoard .* of ([0-9.]+) us each",
    "tick_us": r"^measure: play tick that plays a turn ([0-9]+) us",
    "key_us": r"^measure: keys handled by the game ([0-9]+) us each",
    "turn_keys_us": r"^measure: keys handled by the game .*, ([0-9]+) us for a turn",
    "timer_seconds": r"^measure: 1 ms timer of a plain window: [0-9]+ ticks in ([0-9.]+) s",
    "timer_rate": r"^measure: 1 ms timer of a plain window: .*, ([0-9]+) ticks/s",
    "timer_ms": r"^measure: 1 ms timer of a plain window: .*, one every ([0-9.]+) ms",
}


def read_figures(text):
    figures = {}
    for name, pattern in _FIGURES.items():
        found = re.search(pattern, text, re.MULTILINE)
        if not found:
            raise ToolError(f"tessolan-e2e measure printed no {name}:\n{text}")
        figures[name] = found[1]
    return figures


def measure_wine(windows_bin, wine_folder):
    """Prints the driver's report and returns its figures."""
    work = windows_bin.parent / "measure"
    work.mkdir(parents=True, exist_ok=True)
    with WineEnvironment(wine_folder) as wine:
        done = processes.wine(windows_bin / "tessolan-e2e.exe", ["measure"], env=wine.env, cwd=work, check=True)
    print(done.stdout, end="", flush=True)
    return read_figures(done.stdout)


def main(argv):
    option_parser("scripts/measure-wine",
                  "Times calibration, capture, pixel reads and play ticks under Wine against the stand-in game. "
                  "Takes no options; TESSOLAN_WINDOWS_BUILD chooses the build directory (default build/windows) "
                  "and TESSOLAN_WINE_DIR the Wine environment (default build/wine).").parse_args(argv)
    measure_wine(builds.windows_programs(["tessolan-e2e", "vorlax-standin"]),
                 from_root("TESSOLAN_WINE_DIR", "build/wine"))
