"""Measures Tessolan and writes docs/performance.md with its plots in docs/performance/ and its
raw results in docs/performance.json: the game link under Wine, how Tessolan.exe keeps up with
the stand-in's gravity beside the timing model at the read cost, key latency and timer measured
in the same run, the model's predictions on the Wine and the Windows timer, live games against simulated ones, playing
strength over many seeds and the speed of the decision.

Builds in build/measure-native and build/measure-windows and runs Wine in build/wine-measure
(TESSOLAN_NATIVE_BUILD, TESSOLAN_WINDOWS_BUILD and TESSOLAN_WINE_DIR choose others); raw logs
stay in build/measure-run. About 25 minutes on 2 cores."""

import datetime
import json
import os
import platform
import shutil
import subprocess
import time

from . import builds, guard, keep_up, lab, limits, live, model, player, report, strength, wine_timing
from .common import ROOT, ToolError, comma_list, from_root, head_commit, load_average, option_parser, whole_number
from .pictures import PICTURES

FULL = {"strength_seeds": 1000, "keep_up_pieces": 300, "gravities": keep_up.GRAVITIES, "live_seeds": 10,
        "model_rounds": 5, "keep_up_max_games": 20, "live_pieces": 300, "model_sweep": {"pieces": 300, "seeds": 5},
        "guard_seeds": 20}
QUICK = {"strength_seeds": 20, "keep_up_pieces": 30, "gravities": [100, 20, 10], "live_seeds": 2,
         "model_rounds": 1, "keep_up_max_games": 5, "live_pieces": 30, "model_sweep": {"pieces": 60, "seeds": 1},
         "guard_seeds": 2}
# Time for Tessolan, which looks for a game once a second, to find and measure the game before
# its first piece, even on a busy machine.
KEEP_UP_START_DELAY = 3000
LIVE_GRAVITY = 300


def _first_line(argv):
    return subprocess.run(argv, capture_output=True, text=True, check=False).stdout.splitlines()[0]


def machine():
    with open("/proc/cpuinfo", encoding="ascii") as cpuinfo:
        cpu = next(line.split(":", 1)[1].strip() for line in cpuinfo if line.startswith("model name"))
    with open("/proc/meminfo", encoding="ascii") as meminfo:
        memory_kib = int(next(line.split()[1] for line in meminfo if line.startswith("MemTotal")))
    with open("/etc/debian_version", encoding="ascii") as debian:
        debian_version = debian.read().strip()
    return {"cpu": cpu, "cores": os.cpu_count(), "memory": f"{memory_kib / 1048576:.1f} GB",
            "kernel": f"{platform.system()} {platform.release()}", "debian": debian_version}


def step(number, what, started):
    print(f"measure: [{number}/6] {what} (at {time.monotonic() - started:.0f} s)", flush=True)


def measure(settings, quick, work):
    started = time.monotonic()
    head, dirty = head_commit()
    run = {"started_at": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
           "quick": quick, "commit": head, "dirty": dirty, "load_start": load_average(), "machine": machine(),
           "toolchains": [_first_line(["g++", "--version"]),
                          _first_line(["x86_64-w64-mingw32-g++-posix", "--version"]),
                          _first_line(["wine", "--version"])]}
    wine_folder = from_root("TESSOLAN_WINE_DIR", "build/wine-measure")

    step(1, "decision speed: scripts/measure-player", started)
    the_lab = builds.native_lab()
    decision = player.measure_player(the_lab)

    step(2, "game link under Wine: scripts/measure-wine", started)
    windows_bin = builds.windows_programs(["Tessolan", "vorlax-standin", "tessolan-e2e"])
    wine = wine_timing.measure_wine(windows_bin, wine_folder)

    step(3, f"keeping up live: scripts/measure-keep-up, gravities {settings['gravities']}, "
            f"{settings['keep_up_pieces']} pieces or more each", started)
    rows = keep_up.keep_up(windows_bin, wine_folder, work / "keep-up", pieces=settings["keep_up_pieces"],
                           gravities=settings["gravities"], pictures=list(PICTURES), clocks=keep_up.CLOCKS,
                           max_games=settings["keep_up_max_games"], start_delay=KEEP_UP_START_DELAY)

    step(4, f"the timing model at {wine['transfer_us']} us a transfer, {wine['read_us']} us a read, {wine['key_us']} us "
            f"a key and a {wine['timer_ms']} ms timer: tessolan-lab race", started)
    for row in rows:
        row["model"] = lab.race_series(the_lab, settings["model_rounds"] * settings["keep_up_pieces"],
                                       settings["model_rounds"] * settings["keep_up_max_games"],
                                       ["--transfer-us", wine["transfer_us"], "--read-us", wine["read_us"],
                                        "--key-us", wine["key_us"],
                                        "--timer-ms", wine["timer_ms"], "--gravity", row["gravity"],
                                        "--gravity-clock", row["clock"], "--start-delay", KEEP_UP_START_DELAY,
                                        *PICTURES[row["picture"]]])
        print(f"measure:   {row['picture']} {row['clock']} {row['gravity']} ms: model {row['model']}", flush=True)
    print("measure:   the Windows predictions and the guards compared: scripts/measure-model", flush=True)
    sweep = model.run(the_lab, work / "model", clocks=model.CLOCKS, **settings["model_sweep"])
    print("measure:   wrong keys and whole games in the model: scripts/measure-guard", flush=True)
    guarded = guard.measure_guard(the_lab, wine["read_us"], wine["key_us"], settings["guard_seeds"])

    step(5, f"live against simulated: {settings['live_seeds']} seeds at {LIVE_GRAVITY} ms, "
            f"{settings['live_pieces']} pieces", started)
    live_rows = live.live_against_simulated(the_lab, windows_bin, wine_folder, work, seeds=settings["live_seeds"],
                                            gravity=LIVE_GRAVITY, pieces=settings["live_pieces"])

    step(6, f"strength: {settings['strength_seeds']} seeds uniform and bag, at most {strength.PIECE_CAP} pieces "
            "a game", started)
    games = strength.strength(the_lab, settings["strength_seeds"])

    run["load_end"] = load_average()
    run["minutes"] = f"{(time.monotonic() - started) / 60:.1f}"
    return {"run": run,
            "settings": {"strength_seeds": settings["strength_seeds"], "keep_up_pieces": settings["keep_up_pieces"],
                         "keep_up_max_games": settings["keep_up_max_games"],
                         "keep_up_start_delay": KEEP_UP_START_DELAY, "model_rounds": settings["model_rounds"],
                         "live_seeds": settings["live_seeds"], "live_gravity": LIVE_GRAVITY,
                         "live_pieces": settings["live_pieces"]},
            "player": decision, "wine": wine, "keep_up": rows, "model": sweep, "guard": guarded,
            "live": live_rows, "strength": games}


def write_page(results, page):
    """The page, and its plots in the folder beside it, from RESULTS."""
    template = (ROOT / "docs" / report.TEMPLATE).read_text(encoding="utf-8")
    report.draw_plots(results, page.parent / report.PLOTS)
    page.write_text(report.render(results, template), encoding="utf-8")


def main(argv):
    parser = option_parser("scripts/measure", __doc__)
    parser.add_argument("--seeds", type=whole_number(1), help="strength games, uniform and 7-bag each (default 1000)")
    parser.add_argument("--keep-up-pieces", type=whole_number(1),
                        help="pieces of Tessolan.exe live per picture, gravity clock and gravity (default 300)")
    parser.add_argument("--gravities", type=comma_list(whole_number(0)),
                        help="the keep-up sweep, ms per row, comma-separated (default 500,200,100,50,30,20,10)")
    parser.add_argument("--live-seeds", type=whole_number(1), help="live games compared with simulated ones "
                        "(default 10)")
    parser.add_argument("--model-rounds", type=whole_number(1),
                        help="the model plays N times the live pieces, game after game (default 5)")
    parser.add_argument("--quick", action="store_true",
                        help="a small run to try the tool: 30 pieces at 100,20,10 ms (5 games at most), 2 live "
                             "seeds of 30 pieces, 20 strength seeds, 1 model round, the Windows predictions at 60 "
                             "pieces and 1 seed a cell, 2 whole games per guard; the page it writes is not for "
                             "publishing")
    parser.add_argument("--render", action="store_true",
                        help="measure nothing: write the page and its plots again from the saved results")
    parser.add_argument("--page", default="docs/performance.md",
                        help="the page to write; its results go beside it as .json, its plots into performance/ "
                             "beside it (default docs/performance.md)")
    options = parser.parse_args(argv)
    page = (ROOT / options.page).resolve()
    saved = page.with_suffix(".json")
    if options.render:
        if not saved.exists():
            raise ToolError(f"no saved results in {saved}: run scripts/measure first")
        write_page(json.loads(saved.read_text(encoding="utf-8")), page)
        print(f"measure: wrote {page} from {saved}")
        return
    settings = dict(QUICK if options.quick else FULL)
    for name, value in (("strength_seeds", options.seeds), ("keep_up_pieces", options.keep_up_pieces),
                        ("gravities", options.gravities), ("live_seeds", options.live_seeds),
                        ("model_rounds", options.model_rounds)):
        if value is not None:
            settings[name] = value
    os.environ.setdefault("TESSOLAN_NATIVE_BUILD", "build/measure-native")
    os.environ.setdefault("TESSOLAN_WINDOWS_BUILD", "build/measure-windows")
    builds.set_up()
    limits.check_given(parser, "--gravities", options.gravities, "standin", "gravity")
    work = ROOT / "build/measure-run"
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    results = measure(settings, options.quick, work)
    page.parent.mkdir(parents=True, exist_ok=True)
    saved.write_text(json.dumps(results, indent=1) + "\n", encoding="utf-8")
    write_page(results, page)
    print(f"measure: wrote {page}, {saved} and the plots in {results['run']['minutes']} minutes")
