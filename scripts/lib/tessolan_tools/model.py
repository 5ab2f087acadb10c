"""Sweeps the timing model of the live loop, `tessolan-lab race`, over the cost of a look at the
board x gravity x play-timer granularity (x the game's gravity clock): a look copied in one
transfer, at several transfer costs, with the program's follow guard, and a look read pixel by
pixel, as where a transfer fails, at several read costs and with each guard. It gives the fastest
gravity kept up with for each cost, the guards compared over the pixel reads, the target cells,
and heat maps of the share played. Every figure is modelled, none measured."""

import concurrent.futures
import datetime
import itertools
import json
import math
import pathlib
import time

from . import builds, plots
from .common import ROOT, ToolError, cores, decimal_number, load_average, option_parser, whole_number
from .game_log import COUNT_NAMES
from .lab import race, race_settings

READ_COSTS = [1, 10, 42, 100, 300, 1000, 2000, 5000]
# One transfer of the cells' area, from what a transfer costs under Wine to the 20 ms reported
# for one read of a composited screen.
TRANSFER_COSTS = [100, 1000, 5000, 20000]
# How a look reads the board, and the costs swept for each: (look, cost in us, guard).
LOOKS = {"transfer": "one transfer a look", "pixel": "pixel by pixel"}
GRAVITIES = [500, 300, 200, 100, 50, 30, 20, 10]
TIMERS = ["10", "15.6"]
GUARDS = ["none", "spawn-box", "follow"]
CLOCKS = ["piece", "steady"]
# The two cells shown in full: a slow machine's reads at a slow gravity, and the reads measured
# under Wine on the machine where the sweep was designed (41.6 us) at a fast one.
TARGET_CELLS = [(1000, 300), (42, 20)]
TARGET_TIMER = "15.6"
# The share played from which a gravity counts as kept up with.
KEPT_UP_PERCENT = 99


def looked_at(look, cost):
    """The race's options for a look at a cost: a transfer also costs a read where one fails."""
    if look == "transfer":
        return ["--read-us", cost, "--transfer-us", cost]
    return ["--read-us", cost]


def sweep(lab, *, pieces, seeds, clocks, extra, jobs):
    """The sweep's results: its settings and one cell per clock, look, cost, gravity, timer and
    guard with the counts of its seeds summed."""
    started = time.monotonic()
    started_at = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    load_start = load_average()
    cells = list(itertools.product(clocks, ["transfer"], TRANSFER_COSTS, GRAVITIES, TIMERS, ["follow"])) + list(
        itertools.product(clocks, ["pixel"], READ_COSTS, GRAVITIES, TIMERS, GUARDS))
    runs = [(cell, seed) for cell in cells for seed in range(1, seeds + 1)]
    print(f"measure-model: {len(runs)} races of {pieces} pieces, {jobs} at a time", flush=True)

    def one(run):
        (clock, look, cost, gravity, timer, guard), seed = run
        return race(lab, [*looked_at(look, cost), "--timer-ms", timer, "--gravity", gravity, "--gravity-clock", clock,
                          "--guard", guard, "--seed", seed, "--pieces", pieces, *extra])

    totals = {cell: dict.fromkeys(COUNT_NAMES, 0) for cell in cells}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for (cell, _), counts in zip(runs, pool.map(one, runs)):
            for name in COUNT_NAMES:
                totals[cell][name] += counts.number(name)
    settings = race_settings(lab, ["--read-us", "1", "--timer-ms", "10", "--gravity", "500", "--pieces", "1", *extra])
    return {
        "started_at": started_at, "load_start": load_start, "load_end": load_average(),
        "minutes": round((time.monotonic() - started) / 60, 1), "races": len(runs), "seeds": seeds,
        "pieces": pieces, "jobs": jobs, "clocks": clocks,
        "key_us": settings.text("key-us"), "call_us": settings.text("call-us"),
        "cells": [dict(zip(("clock", "look", "cost_us", "gravity", "timer", "guard"), cell), **counts)
                  for cell, counts in totals.items()],
    }


def costs(look):
    return TRANSFER_COSTS if look == "transfer" else READ_COSTS


def guards(look):
    return ["follow"] if look == "transfer" else GUARDS


def share(cell):
    return 100 * cell["played"] / cell["pieces"] if cell["pieces"] else 0


def _cell(data, clock, look, cost_us, gravity, timer, guard):
    for cell in data["cells"]:
        if (cell["clock"], cell["look"], cell["cost_us"], cell["gravity"], cell["timer"], cell["guard"]) == \
                (clock, look, cost_us, gravity, timer, guard):
            return cell
    raise ToolError(f"the sweep has no cell {clock} {look} {cost_us} {gravity} {timer} {guard}")


def cost_text(cost_us):
    return f"{cost_us:g} µs" if cost_us < 1000 else f"{cost_us / 1000:g} ms"


def fastest_gravity(data, clock, look, cost_us, timer, guard):
    """The fastest gravity at which it and every slower one of the sweep are kept up with."""
    best = "none"
    for gravity in GRAVITIES:
        if share(_cell(data, clock, look, cost_us, gravity, timer, guard)) < KEPT_UP_PERCENT:
            break
        best = f"{gravity} ms"
    return best


def fastest_table(data, clock, look):
    columns = list(itertools.product(TIMERS, guards(look)))
    lines = [f"| {'Transfer' if look == 'transfer' else 'Read'} cost |" +
             "".join(f" {timer} ms, {guard} |" for timer, guard in columns),
             "|---|" + "---|" * len(columns)]
    for cost_us in costs(look):
        row = f"| {cost_text(cost_us)} |"
        for timer, guard in columns:
            row += f" {fastest_gravity(data, clock, look, cost_us, timer, guard)} |"
        lines.append(row)
    return lines


def guard_table(data):
    lines = ["| Gravity clock | Guard | Pieces | Played | Late (of played) | Missed | Problems "
             "| Cells with a problem |",
             "|---|---|---|---|---|---|---|---|"]
    clocks = data["clocks"] + (["all"] if len(data["clocks"]) > 1 else [])
    for clock, guard in itertools.product(clocks, GUARDS):
        cells = [c for c in data["cells"]
                 if c["look"] == "pixel" and c["guard"] == guard and clock in ("all", c["clock"])]
        t = {name: sum(c[name] for c in cells) for name in COUNT_NAMES}
        bad = sum(1 for c in cells if c["problems"] > 0)
        lines.append(f"| {clock} | {guard} | {t['pieces']} | {t['played']} ({100 * t['played'] / t['pieces']:.1f}%) "
                     f"| {t['late']} | {t['missed']} ({100 * t['missed'] / t['pieces']:.1f}%) | {t['problems']} "
                     f"| {bad} of {len(cells)} |")
    return lines


def target_table(data):
    lines = [f"| Target cell ({TARGET_TIMER} ms timer) | Gravity clock |" + "".join(f" {g} |" for g in GUARDS),
             "|---|---|" + "---|" * len(GUARDS)]
    for read_us, gravity in TARGET_CELLS:
        for clock in data["clocks"]:
            row = f"| read cost {read_us} µs, gravity {gravity} ms | {clock} |"
            for guard in GUARDS:
                cell = _cell(data, clock, "pixel", read_us, gravity, TARGET_TIMER, guard)
                row += (f" {share(cell):.1f}% ± {standard_error(share(cell) / 100, cell['pieces']):.1f} played, "
                        f"{cell['problems']} problems |")
            lines.append(row)
    return lines


def heat_map_name(look, timer):
    return f"model-heat-{look}-{timer.replace('.', '_')}ms.png"


def plot_heat_maps(data, folder):
    for look, timer in itertools.product(LOOKS, TIMERS):
        panels = []
        for clock in data["clocks"]:
            points = [(costs(look).index(c["cost_us"]), GRAVITIES.index(c["gravity"]), share(c))
                      for c in data["cells"] if c["look"] == look and c["clock"] == clock and c["timer"] == timer
                      and c["guard"] == "follow"]
            panels.append((f"Modelled share played (%), {LOOKS[look]}, {timer} ms timer, {clock} gravity clock",
                           points))
        plots.heat_map(folder / heat_map_name(look, timer), panels, costs(look), GRAVITIES,
                       "transfer cost per look, µs" if look == "transfer" else "read cost per pixel, µs")


def standard_error(share_played, pieces):
    """One standard error of a share, in points, counting pieces as independent (the pieces of one game
    are not, so the true margin is wider)."""
    return 100 * math.sqrt(share_played * (1 - share_played) / max(pieces, 1))


def dips(data):
    """Cells of the follow guard that play worse than the next costlier look at the same gravity, by
    more than twice the larger standard error: a cheaper look should never play worse."""
    found = []
    for look, clock, timer, gravity in itertools.product(LOOKS, data["clocks"], TIMERS, GRAVITIES):
        cells = [_cell(data, clock, look, cost_us, gravity, timer, "follow") for cost_us in costs(look)]
        for cheaper, costlier in zip(cells, cells[1:]):
            margin = 2 * max(standard_error(share(c) / 100, c["pieces"]) for c in (cheaper, costlier))
            if share(cheaper) < share(costlier) - margin:
                found.append(f"| {LOOKS[look]} | {clock} | {timer} ms | {gravity} ms | {cost_text(cheaper['cost_us'])}: "
                             f"{share(cheaper):.1f}% of {cheaper['pieces']} | {cost_text(costlier['cost_us'])}: "
                             f"{share(costlier):.1f}% of {costlier['pieces']} |")
    return found


def dips_section(data):
    found = dips(data)
    lines = ["### Cheaper looks that play worse, modelled", ""]
    if not found:
        return lines + ["No cell of the follow guard plays worse than the next costlier look at the same gravity by "
                        "more than twice", "their standard errors.", ""]
    return lines + [
        "Cells of the follow guard that play worse than the next costlier look at the same gravity, by more than "
        "twice the",
        "larger standard error. A game that deals fewer pieces than the cell's others ended early: its new pieces "
        "were missed",
        "(no keys) again and again, and fell onto one heap. The deepest such band, pixel reads of 10 µs on the 15.6 ms "
        "timer at",
        "10 ms per row on the piece clock, stays when the timer's ticks or the reads are jittered "
        "(`--timer-jitter-ms 1`,",
        "`--jitter-us 2`), and its cause is known: a look read pixel by pixel from the top down across the new "
        "piece's first",
        "step shows the piece's top on the spawn row and part of it a row lower, read as stack right under it; such a "
        "piece",
        "cannot leave the spawn row, gets no move, and is taken for another screen, so the player forgets the stack "
        "it expected",
        "and does not recognise the piece fallen on the next ticks. The piece clock starts each piece's gravity when "
        "it is dealt,",
        "so with a look of 2.3 ms and ticks 15.6 ms apart that first step falls inside the first look at piece after "
        "piece. A look",
        "in one transfer is one instant and cannot show a piece twice.",
        "",
        "| Look | Gravity clock | Timer | Gravity | Cheaper look | Costlier look |",
        "|---|---|---|---|---|---|", *found, ""]


def cell_margin(data, guards_shown):
    """How far a cell's share may be off for the pieces behind it."""
    pieces = [c["pieces"] for c in data["cells"] if c["guard"] in guards_shown]
    fewest, most = min(pieces), max(pieces)
    return [f"Each cell holds the pieces of {data['seeds']} games ({fewest} to {most} pieces: a game whose pieces "
            "are missed ends early).",
            f"At {fewest} pieces a share is known to about ±{standard_error(0.5, fewest):.1f} points near 50 % and "
            f"±{standard_error(0.99, fewest):.1f} near 99 % (one",
            "standard error, counting pieces as independent, which the pieces of one game are not): neighbouring "
            "cells that",
            "differ by less than twice that may cross for noise alone, as may any cell decided by a handful of pieces."]


def render_section(data, key_latency_note, pictures_folder=""):
    """The section's Markdown; its heat maps are named from PICTURES_FOLDER."""
    lines = [
        "## Keeping up, modelled (`tessolan-lab race`)",
        "",
        "Every figure in this section is **modelled**, none measured: `scripts/measure-model` on",
        f"{data['started_at']} ran `tessolan-lab race`, the program's main window core beside the stand-in's rules",
        f"on a virtual clock, {data['races']} times (seeds 1 to {data['seeds']}, {data['pieces']} pieces a game; "
        f"{data['minutes']} minutes, {data['jobs']} at a time;",
        f"load {data['load_start']} at the start, {data['load_end']} at the end). Tessolan reads the board in one "
        "transfer a look,",
        "copying the cells' area into memory; where a transfer fails it reads the board pixel by pixel. Transfer "
        "cost is the time of",
        "one such copy, read cost the time of one pixel read of the game's window; what either costs on a "
        "composited Windows",
        "desktop has not been measured. The play timer ticks every 10 ms (as under Wine) or 15.6 ms (Windows' "
        "system clock); the",
        "gravity clock says whether the game restarts its gravity interval at each new piece (piece) or keeps its "
        "period (steady).",
        f"The game's key latency is {data['key_us']} µs and every other window-system call costs "
        f"{data['call_us']} µs; {key_latency_note}",
        "Shares are of the pieces the game dealt (a game that ends early deals fewer), and *played* is as defined",
        "at the top of docs/performance.md, late pieces included.",
        "",
        "The read costs of the sweep are fixed so that runs compare: 42 µs is the pixel read measured under Wine",
        "(41.6 µs) when the sweep was designed. The *target cells* are the two conditions shown in full below: a slow",
        "machine's 1,000 µs reads at 300 ms per row, and those 42 µs reads at 20 ms per row.",
        "",
    ]
    for look, clock in itertools.product(LOOKS, data["clocks"]):
        lines += [f"### Fastest gravity kept up with, modelled, {LOOKS[look]}, {clock} gravity clock", ""]
        lines += cell_margin(data, guards(look)) + [""]
        lines += [
                  "The fastest gravity (ms per row) at which it and every slower gravity of the sweep have at least",
                  f"{KEPT_UP_PERCENT} % of the pieces played, per {'transfer' if look == 'transfer' else 'read'} "
                  "cost, play-timer granularity and guard; \"none\" when even",
                  f"{GRAVITIES[0]} ms falls short. A gravity whose share lies within the margin below of "
                  f"{KEPT_UP_PERCENT} %",
                  "may fall either side of it in another run.", ""] + fastest_table(data, clock, look) + [""]
    lines += ["### The guards compared, modelled, pixel by pixel", "",
              f"Totals over the pixel reads of the sweep ({len(READ_COSTS)} read costs x {len(GRAVITIES)} gravities x "
              f"{len(TIMERS)} timers",
              "per clock). A problem is a piece that got keys other than decided or came to rest elsewhere than they "
              "put it. The totals hold thousands of pieces, so their shares are known to a few tenths of a point.",
              ""] + guard_table(data) + [""]
    lines += ["### The target cells, modelled, pixel by pixel", "",
              "Each share with one standard error, counting pieces as independent.", ""] + target_table(data) + [""]
    lines += dips_section(data)
    lines += ["### Share played, modelled heat maps", ""] + cell_margin(data, ["follow"]) + [""]
    for look, timer in itertools.product(LOOKS, TIMERS):
        lines += [f"![Modelled share played, {LOOKS[look]}, follow guard, {timer} ms timer]"
                  f"({pictures_folder}{heat_map_name(look, timer)})", ""]
    return "\n".join(lines)


def main(argv):
    parser = option_parser("scripts/measure-model", __doc__ + "\n\nWrites DIR/model.md, DIR/model.json (the raw "
                           "results) and the heat maps, and builds the native lab in $TESSOLAN_NATIVE_BUILD "
                           "(default build/native).")
    parser.add_argument("--out", default="build/measure-model", metavar="DIR",
                        help="where model.md, the plots and the raw results go (default build/measure-model)")
    parser.add_argument("--pieces", type=whole_number(1), default=300, help="pieces per game (default 300)")
    parser.add_argument("--seeds", type=whole_number(1), default=5, help="games per cell, seeds 1 to N (default 5)")
    parser.add_argument("--gravity-clock", choices=["piece", "steady", "both"], default="both",
                        help="the game's gravity clock: piece, steady or both (default both)")
    parser.add_argument("--key-us", type=decimal_number, metavar="K",
                        help="the game's key latency in microseconds (default: the race's)")
    parser.add_argument("--call-us", type=decimal_number, metavar="C",
                        help="cost of other window-system calls in microseconds (default: the race's)")
    parser.add_argument("--jobs", type=whole_number(1), default=cores(),
                        help="races run at once (default: the number of cores)")
    options = parser.parse_args(argv)
    out = (ROOT / options.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    builds.set_up()
    data = run(builds.native_lab(), out, pieces=options.pieces, seeds=options.seeds,
               clocks=CLOCKS if options.gravity_clock == "both" else [options.gravity_clock],
               key_us=options.key_us, call_us=options.call_us, jobs=options.jobs)
    note = "the race's own defaults." if options.key_us is None else "as given."
    (out / "model.md").write_text(render_section(data, note) + "\n", encoding="utf-8")
    print(f"measure-model: wrote {out / 'model.md'} and its heat maps in {data['minutes']} minutes")


def run(lab, out, *, pieces, seeds, clocks, key_us=None, call_us=None, jobs=None):
    """The sweep, its raw results saved as OUT/model.json and its heat maps drawn into OUT."""
    extra = (["--key-us", key_us] if key_us else []) + (["--call-us", call_us] if call_us else [])
    data = sweep(lab, pieces=pieces, seeds=seeds, clocks=clocks, extra=extra, jobs=jobs or cores())
    pathlib.Path(out).mkdir(parents=True, exist_ok=True)
    pathlib.Path(out, "model.json").write_text(json.dumps(data, indent=1), encoding="utf-8")
    plot_heat_maps(data, pathlib.Path(out))
    return data
