"""The lab's two games: the simulation (no timing) and the race (the timing model)."""

import sys

from . import builds, processes
from .common import ToolError
from .counts import Counts, MissingField, counts_of_lines
from .game_log import COUNT_NAMES


def simulate(lab, seed, pieces, bag=False):
    """The counts line of `tessolan-lab simulate`: pieces, lines and over."""
    done = processes.run([lab, "simulate", "--seed", seed, "--pieces", pieces] + (["--bag"] if bag else []))
    return Counts(done.stdout.splitlines()[0])


def race(lab, args):
    """The counts of one `tessolan-lab race` (COUNT_NAMES), each checked to be there."""
    done = processes.run([lab, "race", *args])
    counts = counts_of_lines(done.stdout)
    try:
        counts.numbers(COUNT_NAMES)
    except MissingField as missing:
        raise ToolError(f"tessolan-lab race {' '.join(map(str, args))}: {missing}") from None
    return counts


def race_series(lab, pieces, max_games, args):
    """Game after game of `tessolan-lab race` from seed 1 until PIECES pieces or MAX_GAMES games:
    the counts summed, with `games`."""
    done = processes.run([lab, "race", *args, "--total-pieces", pieces, "--max-games", max_games])
    total = Counts(done.stdout.splitlines()[-1])
    try:
        return {"games": total.number("games"), **total.numbers(COUNT_NAMES)}
    except MissingField as missing:
        raise ToolError(f"tessolan-lab race --total-pieces {pieces}: {missing}") from None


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
