"""The game log's check (`verify`) and queries (`log`), reached through game_log_tool alone."""

import os
import sys

from . import builds, processes
from .counts import Counts

# The counts of a game's log, as the check and the race print them.
COUNT_NAMES = ("pieces", "played", "late", "missed", "problems")


def game_log_tool(command, args, *, cwd):
    """The finished `tessolan-lab verify` or `tessolan-lab log` run, its output and exit status."""
    return processes.run([builds.built_native_lab(), command, *args], cwd=cwd, check=False)


def verify(log, options, *, cwd):
    """The counts line of the check of LOG (its first line; no counts when it could not read it)."""
    done = game_log_tool("verify", ["--log", log, *options], cwd=cwd)
    return Counts(done.stdout.splitlines()[0] if done.stdout else "")


def answer(log, question, *, cwd):
    """What `log` answers about LOG, or None when it has no answer."""
    done = game_log_tool("log", ["--log", log, *question], cwd=cwd)
    return done.stdout if done.returncode == 0 else None


def main(argv):
    """game-log verify|log ARGS...: runs the check or a query in the current folder, with its
    output and exit status, for the bash tests."""
    if not argv or argv[0] not in ("verify", "log"):
        help_asked = argv[:1] in (["-h"], ["--help"])
        print("usage: tessolan-tool game-log verify|log ARGS...\n"
              "Runs the game log's check or one of its queries, as `tessolan-lab verify|log ARGS`.",
              file=sys.stdout if help_asked else sys.stderr)
        return 0 if help_asked else 2
    done = game_log_tool(argv[0], argv[1:], cwd=os.getcwd())
    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    return done.returncode
