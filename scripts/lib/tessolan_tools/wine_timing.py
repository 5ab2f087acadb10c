"""The game link timed under Wine against the stand-in (`tessolan-e2e measure`): calibration and
capture, each in one transfer and pixel by pixel, with the cost of one transfer and of one pixel
read, a play tick that plays a turn, the game's handling of keys, and the ticks a plain window's
1 ms timer delivers."""

from . import builds, processes
from .common import ToolError, from_root, option_parser
from .counts import Counts, MissingField
from .wine_env import WineEnvironment

# The figures the driver prints as name=value words on its `measure:` lines; each is kept under
# its name with underscores.
_FIGURES = ("calibration-us", "calibration-transfers", "calibration-copied-reads", "calibration-pixel-us",
            "calibration-reads", "capture-us", "capture-transfers", "capture-copied-reads", "transfer-us",
            "capture-pixel-us", "capture-reads", "read-us", "tick-us", "turns", "looks-transfer", "looks-pixel",
            "key-us", "turn-keys-us", "timer-seconds", "timer-rate", "timer-ms")


def read_figures(text):
    words = Counts(" ".join(line for line in text.splitlines() if line.startswith("measure: ")))
    try:
        return {name.replace("-", "_"): words.text(name) for name in _FIGURES}
    except MissingField as missing:
        raise ToolError(f"tessolan-e2e measure printed {missing}:\n{text}") from None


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
