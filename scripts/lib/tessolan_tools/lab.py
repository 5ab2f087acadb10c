"""The lab's two games: the simulation (no timing) and the race (the timing model)."""

import sys

from . import builds, processes
from .common import ToolError
from .counts import Counts, MissingField
from .game_log import COUNT_NAMES


def simulate(lab, seed, pieces, bag=False):
    """The counts line of `tessolan-lab simulate`: pieces, lines and over."""
    done = processes.run([lab, "simulate", "--seed", seed, "--pieces", pieces] + (["--bag"] if bag else []))
    return Counts(done.stdout.splitlines()[0])


def _race_counts(lab, args, names):
    """The named counts of the last line `tessolan-lab race ARGS` prints, where it ends with its
    counts; a missing one is an error that names the race."""
    done = processes.run([lab, "race", *args])
    last = Counts(done.stdout.splitlines()[-1] if done.stdout.strip() else "")
    try:
        return last, last.numbers(names)
    except MissingField as missing:
        raise ToolError(f"tessolan-lab race {' '.join(map(str, args))}: {missing}") from None


def race(lab, args):
    """The counts of one `tessolan-lab race` (COUNT_NAMES), each checked to be there."""
    return _race_counts(lab, args, COUNT_NAMES)[0]


def race_series(lab, pieces, max_games, args):
    """Game after game of `tessolan-lab race` from seed 1 until PIECES pieces or MAX_GAMES games:
    the counts summed, with `games`."""
    return _race_counts(lab, [*args, "--total-pieces", pieces, "--max-games", max_games],
                        ("games", *COUNT_NAMES))[1]


def race_settings(lab, args):
    """The race's own first line, naming every setting it ran with."""
    return Counts(processes.run([lab, "race", *args]).stdout.splitlines()[0])


def simulated_field(lab, seed, pieces):
    """The settled field the simulation stopped after PIECES pieces shows, as the board is drawn in text."""
    shown = processes.run([lab, "simulate", "--seed", seed, "--pieces", pieces, "--show"]).stdout
    return "\n".join(shown.rstrip("\n").splitlines()[-23:])


def main(argv):
    """lab ARGS...: runs the native tessolan-lab with ARGS, for the bash tests."""
    if argv[:1] in (["-h"], ["--help"]) or not argv:
        print("usage: tessolan-tool lab ARGS...\nRuns the native tessolan-lab (built first when missing) with ARGS.",
              file=sys.stdout if argv else sys.stderr)
        return 0 if argv else 2
    done = processes.run([builds.built_native_lab(), *argv], check=False)
    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    return done.returncode
