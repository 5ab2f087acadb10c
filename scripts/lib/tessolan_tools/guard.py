"""Measures the turn's guard in the timing model and renders a Markdown section.

Two questions, both asked of `tessolan-lab race` (a model, not Tessolan.exe):
- Does any key reach a piece it was not decided for, when the program's thread stalls, its
  calls cost more than the game's handling of a key (up to 100 ms a call), costs and timer
  ticks jitter, the game is busy when gravity falls due (for up to 200 ms), deals and locks
  late, or steps gravity between keys, on either gravity clock and play timers of 1, 10 and
  15.6 ms?
- How many pieces and lines does the follow guard give up near the top of the stack, against
  no guard and against `tessolan-lab simulate` (no timing at all), in whole games?
"""

import collections
import concurrent.futures
import itertools
import os
import tempfile

from .common import ROOT, ToolError, cores, decimal_number, option_parser, whole_number
from .counts import Counts
from .lab import race, simulate

HABITS = {
    "none": [],
    "thread stalls (20 ms about every 200 ms)": ["--stall-every-ms", "200", "--stall-ms", "20"],
    "jitter (calls +20 us, timer ticks +5 ms)": ["--jitter-us", "20", "--timer-jitter-ms", "5"],
    "gravity between keys": ["--gravity-between-keys"],
    "game busy (8 ms of every 100)": ["--busy-every-ms", "100", "--busy-ms", "8"],
    "game busy (200 ms of every 1000)": ["--busy-every-ms", "1000", "--busy-ms", "200"],
    "deal 20 ms, lock 100 ms after landing": ["--deal-delay-ms", "20", "--lock-delay-ms", "100"],
    "stalls, jitter and gravity between keys": [
        "--stall-every-ms", "200", "--stall-ms", "20", "--jitter-us", "20", "--timer-jitter-ms", "5",
        "--gravity-between-keys"],
}
SWEPT = ("pieces", "played", "missed", "problems")
# The program's calls other than pixel reads, in microseconds: none, a slow call, and calls far
# longer than a tick's wait for the keys.
CALLS_US = ("0", "300", "30000", "100000")
GRAVITIES = ("10", "20", "50", "300")
TIMERS = ("1", "10", "15.6")
CLOCKS = ("piece", "steady")
ENDGAME_GRAVITIES = ("300", "1000")
ENDGAME_GUARDS = ("none", "follow")
NO_PIECE_LIMIT = "1000000"


def wrong_keys(lab, read_costs, key_us, workers):
    runs = []
    for habit, read, call, key, gravity, timer, clock, seed in itertools.product(
            HABITS, read_costs, CALLS_US, ("200", key_us), GRAVITIES, TIMERS, CLOCKS, ("1", "2")):
        args = ["--read-us", read, "--call-us", call, "--key-us", key, "--gravity", gravity,
                "--timer-ms", timer, "--seed", seed, "--gravity-clock", clock] + HABITS[habit]
        runs.append(((habit, call), args))
    totals = collections.defaultdict(collections.Counter)
    worst = []
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for (key, args), counts in zip(runs, pool.map(lambda r: race(lab, r[1]), runs)):
            totals[key].update(counts.numbers(SWEPT))
            totals[key]["runs"] += 1
            if counts.number("problems"):
                worst.append(" ".join(args))
    return {"races": len(runs), "read_costs": read_costs, "worst": worst,
            "rows": [{"habit": habit, "call": call, **counts} for (habit, call), counts in totals.items()]}


def endgame(lab, seeds, read_us, key_us, workers):
    def played(job):
        gravity, guard, seed = job
        with tempfile.TemporaryDirectory() as folder:
            log = os.path.join(folder, "race.log")
            race(lab, ["--read-us", read_us, "--key-us", key_us, "--timer-ms", "10", "--gravity", gravity,
                       "--gravity-clock", "piece", "--seed", seed, "--pieces", NO_PIECE_LIMIT, "--guard", guard,
                       "--log", log])
            with open(log, encoding="ascii") as written:
                return Counts(written.read().strip().splitlines()[-1]).numbers(("pieces", "lines"))

    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        sims = dict(zip(seeds, pool.map(lambda seed: simulate(lab, seed, NO_PIECE_LIMIT).numbers(("pieces", "lines")),
                                        seeds)))
        jobs = list(itertools.product(ENDGAME_GRAVITIES, ENDGAME_GUARDS, seeds))
        games = dict(zip(jobs, pool.map(played, jobs)))
    rows = []
    for gravity, guard in itertools.product(ENDGAME_GRAVITIES, ENDGAME_GUARDS):
        ours = [games[(gravity, guard, seed)] for seed in seeds]
        rows.append({"gravity": gravity, "guard": guard, "pieces": sum(g["pieces"] for g in ours),
                     "lines": sum(g["lines"] for g in ours),
                     "shorter": sum(g["pieces"] < sims[seed]["pieces"] for g, seed in zip(ours, seeds))})
    return {"seeds": len(seeds), "simulated_pieces": sum(s["pieces"] for s in sims.values()),
            "simulated_lines": sum(s["lines"] for s in sims.values()), "rows": rows}


def measure_guard(lab, read_us, key_us, seeds):
    if not os.access(lab, os.X_OK):
        raise ToolError(f"no lab at {lab}; build the native preset first")
    read_costs = sorted({"1", read_us}, key=float)
    return {"read_us": read_us, "key_us": key_us, "wrong_keys": wrong_keys(lab, read_costs, key_us, cores()),
            "endgame": endgame(lab, list(range(1, seeds + 1)), read_us, key_us, cores())}


def microseconds_text(text):
    """A cost in microseconds as the table shows it: µs below a millisecond, ms from there."""
    value = float(text)
    return f"{value:g} µs" if value < 1000 else f"{value / 1000:g} ms"


def render_section(data):
    sweep, games = data["wrong_keys"], data["endgame"]
    calls = sorted({row["call"] for row in sweep["rows"]}, key=float)
    section = [
        "## The guard in the timing model: wrong keys and whole games",
        "",
        "From `scripts/measure-guard`: `tessolan-lab race`, the timing model, not Tessolan.exe. A wrong key is "
        "a piece whose keys were not exactly those decided for it, or that did not come to rest where they put it "
        "(the game log's check); played and missed are as defined above.",
        "",
        f"**Wrong keys.** {sweep['races']:,} races of 300 pieces: pixel reads of "
        f"{', '.join(sweep['read_costs'])} us, the program's other calls of "
        f"{', '.join(microseconds_text(call) for call in calls)}, the game taking 200 or {data['key_us']} us a key, "
        f"gravity {', '.join(GRAVITIES)} ms per row on both gravity clocks (restarted at each piece, or steady), "
        f"play timers of {', '.join(TIMERS)} ms, seeds 1 and 2, each with what the model adds:",
        "",
        "| What the model adds | Calls cost | Races | Pieces | Played | Missed | Wrong keys |",
        "|---|---|---|---|---|---|---|",
    ] + [f"| {t['habit']} | {microseconds_text(t['call'])} | {t['runs']} | {t['pieces']:,} "
         f"| {100 * t['played'] / t['pieces']:.1f} % | {t['missed']:,} | {t['problems']} |" for t in sweep["rows"]] + [
        ""]
    if sweep["worst"]:
        section += ["Races with wrong keys:", ""] + [f"- `tessolan-lab race {args}`" for args in sweep["worst"][:10]]
        section += [""]
    section += [
        f"**Whole games.** Seeds 1 to {games['seeds']}, no piece limit, {data['read_us']} us a read, "
        f"{data['key_us']} us a key, a 10 ms timer, gravity restarted at each piece:",
        "",
        "| Player | Gravity (ms per row) | Pieces | Lines | Of the simulation | Games shorter |",
        "|---|---|---|---|---|---|",
        f"| `tessolan-lab simulate` (no timing) | - | {games['simulated_pieces']:,} | {games['simulated_lines']:,} "
        "| - | - |",
    ] + [f"| race, guard `{g['guard']}` | {g['gravity']} | {g['pieces']:,} | {g['lines']:,} "
         f"| {100 * g['pieces'] / games['simulated_pieces']:.1f} % | {g['shorter']} of {games['seeds']} |"
         for g in games["rows"]] + [""]
    return "\n".join(section)


def main(argv):
    parser = option_parser(
        "scripts/measure-guard",
        "Measures the turn's guard in the timing model (tessolan-lab race) and writes a Markdown section: wrong "
        "keys over a sweep of what may hold the program or the game up, and whole games against the simulation.")
    parser.add_argument("--lab", default=str(ROOT / "build/native/bin/tessolan-lab"),
                        help="the lab to run (built already)")
    parser.add_argument("--read-us", type=decimal_number, default="49.8",
                        help="the measured cost of a pixel read, in microseconds")
    parser.add_argument("--key-us", type=decimal_number, default="1457",
                        help="the measured time the game takes for a key, in microseconds")
    parser.add_argument("--seeds", type=whole_number(1), default=20, help="whole games per guard and gravity "
                        "(default 20)")
    parser.add_argument("--out", help="write the section here rather than to standard output")
    options = parser.parse_args(argv)
    text = render_section(measure_guard(options.lab, options.read_us, options.key_us, options.seeds))
    if options.out:
        with open(options.out, "w", encoding="utf-8") as out:
            out.write(text)
    else:
        print(text)
