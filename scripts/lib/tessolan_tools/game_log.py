"""The game log's check (`verify`) and queries (`log`), reached through game_log_tool alone."""

import os
import pathlib
import sys

from . import processes
from .counts import Counts

# The counts of a game's log, as the check and the race print them.
COUNT_NAMES = ("pieces", "played", "late", "missed", "problems", "blocked")


def game_log_tool(windows_bin, command, args, *, env, cwd):
    """The finished `verify` or `log` run, its output and exit status: for now the end-to-end
    driver's, under Wine."""
    return processes.wine(pathlib.Path(windows_bin) / "tessolan-e2e.exe", [command, *args], env=env, cwd=cwd)


def verify(windows_bin, log, options, *, env, cwd):
    """The counts line of the check of LOG (its first line; no counts when it could not read it)."""
    done = game_log_tool(windows_bin, "verify", ["--log", log, *options], env=env, cwd=cwd)
    return Counts(done.stdout.splitlines()[0] if done.stdout else "")


def answer(windows_bin, log, question, *, env, cwd):
    """What `log` answers about LOG, or None when it has no answer."""
    done = game_log_tool(windows_bin, "log", ["--log", log, *question], env=env, cwd=cwd)
    return done.stdout if done.returncode == 0 else None


def main(argv):
    """game-log --bin DIR verify|log ARGS...: runs the check or a query in the current folder
    and Wine environment, with its output and exit status, for the bash tests."""
    if len(argv) < 3 or argv[0] != "--bin" or argv[2] not in ("verify", "log"):
        help_asked = argv[:1] in (["-h"], ["--help"])
        print("usage: tessolan-tool game-log --bin DIR verify|log ARGS...\n"
              "Runs the game log's check or one of its queries, as `tessolan-e2e verify|log ARGS`.",
              file=sys.stdout if help_asked else sys.stderr)
        return 0 if help_asked else 2
    done = game_log_tool(argv[1], argv[2], argv[3:], env=os.environ, cwd=os.getcwd())
    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    return done.returncode
