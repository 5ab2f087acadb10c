"""The commands, each run by a thin entry point (scripts/measure, fuzz/make-corpus, ...) or as
`scripts/lib/tessolan-tool COMMAND ...` from bash."""

import sys

from . import corpus, counts, doc_check, game_log, guard, keep_up, lab, limits, measure, model, player, soak, wine_timing
from .common import ToolError
from .counts import MissingField

COMMANDS = {
    "measure": measure.main,
    "measure-player": player.main,
    "measure-wine": wine_timing.main,
    "measure-keep-up": keep_up.main,
    "measure-model": model.main,
    "measure-guard": guard.main,
    "soak": soak.main,
    "make-corpus": corpus.main,
    "count": counts.main,
    "check-limit": limits.main,
    "game-log": game_log.main,
    "lab": lab.main,
    "check-docs": doc_check.main,
}


def run(command, argv=None):
    """Runs COMMAND and exits with its status: 1 after a reported failure, 130 after Ctrl+C."""
    try:
        status = COMMANDS[command](sys.argv[1:] if argv is None else argv)
    except (ToolError, MissingField) as failure:
        print(f"{command}: {failure}", file=sys.stderr)
        status = 1
    except KeyboardInterrupt:
        print(f"{command}: stopped", file=sys.stderr)
        status = 130
    sys.exit(status or 0)


def tool():
    """tessolan-tool COMMAND ARGS..."""
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        help_asked = sys.argv[1:2] in (["-h"], ["--help"])
        print("usage: scripts/lib/tessolan-tool COMMAND [ARGS...]\ncommands: " + ", ".join(COMMANDS),
              file=sys.stdout if help_asked else sys.stderr)
        sys.exit(0 if help_asked else 2)
    run(sys.argv[1], sys.argv[2:])
