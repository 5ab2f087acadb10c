"""How well Tessolan.exe keeps up with the stand-in's gravity under Wine on a virtual display:
one Tessolan.exe, as a user runs it, plays game after game of the stand-in for each picture,
gravity clock and gravity, and each game's own log is judged by the game log's check."""

import subprocess
import sys

from . import builds, game_log, limits
from .common import ROOT, ToolError, comma_list, from_root, option_parser, whole_number
from .games import games_until
from .pictures import PICTURES, check_options
from .processes import Background
from .wine_env import WineEnvironment

GRAVITIES = [500, 200, 100, 50, 30, 20, 10]
CLOCKS = ["piece", "steady"]
ROWS = 23


def game_timeout(start_delay_ms, pieces, gravity):
    """The longest a game may take: every piece unsteered, falling the whole board."""
    return start_delay_ms // 1000 + 5 + pieces * ROWS * gravity // 1000


def xdotool(args, env):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, check=False).stdout.split()


def start_tessolan(windows_bin, work, env):
    """Tessolan.exe, its window moved off the middle of the screen, where it would hide the game's board."""
    tessolan = Background(["wine", windows_bin / "Tessolan.exe"], cwd=work, env=env, output=work / "tessolan.out")
    for _ in range(100):
        found = xdotool(["search", "--onlyvisible", "--name", "^Tessolan$"], env)
        if found:
            width, height = xdotool(["getdisplaygeometry"], env)
            xdotool(["windowmove", found[0], str(int(width) - 200), str(int(height) - 200)], env)
            return tessolan
        tessolan.wait(0.2)
    tessolan.stop()
    raise ToolError("Tessolan's window did not show")


def keep_up(windows_bin, wine_folder, work, *, pieces, gravities, pictures, clocks, max_games, start_delay):
    """Prints a `keep-up: picture=P clock=C gravity=MS games=G pieces=N played=...` line per
    picture, clock and gravity (late pieces counted among the played ones) and returns them as rows."""
    work.mkdir(parents=True, exist_ok=True)
    rows = []
    with WineEnvironment(wine_folder) as wine, start_tessolan(windows_bin, work, wine.env) as tessolan:
        for picture in pictures:
            for clock in clocks:
                for gravity in gravities:
                    def play(seed, remaining):
                        log = f"{picture}-{clock}-{gravity}-{seed}.log"
                        (work / log).unlink(missing_ok=True)
                        with Background(["wine", windows_bin / "vorlax-standin.exe", "--exit-at-end", "--log", log,
                                         "--pieces", remaining, "--gravity", gravity, "--seed", seed,
                                         "--start-delay", start_delay, "--gravity-clock", clock,
                                         *PICTURES[picture]],
                                        cwd=work, env=wine.env, output=work / "standin.out") as game:
                            if not game.wait(game_timeout(start_delay, remaining, gravity)):
                                print(f"measure-keep-up:   {picture} {clock} {gravity} ms game {seed} did not end in "
                                      "time; stopped", file=sys.stderr)
                        if not tessolan.running():
                            raise ToolError(f"Tessolan.exe ended during game {seed} at {gravity} ms ({picture}, {clock})")
                        (work / log).touch()
                        verdict = game_log.verify(log, ["--allow-missed", *check_options(picture)], cwd=work)
                        print(f"measure-keep-up:   {picture} {clock} {gravity} ms game {seed}: {verdict.line}",
                              file=sys.stderr)
                        if "pieces" not in verdict or verdict.number("pieces") == 0:
                            raise ToolError(f"game {seed} at {gravity} ms ({picture}, {clock}) logged no piece; "
                                            f"see {work / log} and {work / 'standin.out'}")
                        return verdict

                    row = {"picture": picture, "clock": clock, "gravity": gravity,
                           **games_until(pieces, max_games, play)}
                    print("keep-up: " + " ".join(f"{name}={value}" for name, value in row.items()), flush=True)
                    rows.append(row)
    return rows


def main(argv):
    parser = option_parser(
        "scripts/measure-keep-up", __doc__,
        "The Windows build is $TESSOLAN_WINDOWS_BUILD (default build/windows), the Wine prefix\n"
        "$TESSOLAN_WINE_DIR (default build/wine-keep-up).")
    parser.add_argument("--pieces", type=whole_number(1), default=300,
                        help="pieces per line, from game after game (default 300)")
    parser.add_argument("--gravities", type=comma_list(whole_number(0)),
                        help="milliseconds per row, comma-separated (default 500,200,100,50,30,20,10)")
    parser.add_argument("--pictures", type=comma_list(str, list(PICTURES)), default=list(PICTURES),
                        help="stand-in pictures, comma-separated: default, floor (default: both)")
    parser.add_argument("--clocks", type=comma_list(str, CLOCKS), default=CLOCKS,
                        help="gravity clocks, comma-separated: piece (restarted at each new piece), steady "
                             "(default: both)")
    parser.add_argument("--max-games", type=whole_number(1), default=20,
                        help="at most N games per line, however few pieces they hold (default 20)")
    parser.add_argument("--start-delay", type=whole_number(0), default=3000, metavar="MS",
                        help="the first piece of a game comes this long after its window shows, so that Tessolan, "
                             "which looks for a game once a second, has found and measured it before (default 3000)")
    parser.add_argument("--work", default=str(ROOT / "build/keep-up"), help="where the games' logs go "
                        "(default build/keep-up)")
    parser.add_argument("--list-pictures", action="store_true",
                        help="print each picture's name and its stand-in options, one a line, and stop")
    options = parser.parse_args(argv)
    if options.list_pictures:
        for name, drawn_with in PICTURES.items():
            print(" ".join([name, *drawn_with]))
        return
    limits.check_given(parser, "--gravities", options.gravities, "standin", "gravity")
    windows_bin = builds.windows_programs(["Tessolan", "vorlax-standin"])
    keep_up(windows_bin, from_root("TESSOLAN_WINE_DIR", "build/wine-keep-up"),
            (ROOT / options.work).resolve(),
            pieces=options.pieces, gravities=options.gravities or GRAVITIES, pictures=options.pictures,
            clocks=options.clocks, max_games=options.max_games, start_delay=options.start_delay)
