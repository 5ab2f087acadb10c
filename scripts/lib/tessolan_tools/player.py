"""The player's figures: FindBestMove's time per decision, simulated pieces per second and the
mean lines per game over seeds 1 to 20 (uniform and 7-bag, 100,000 pieces at most)."""

import re

from . import builds, processes
from .common import option_parser
from .counts import Counts
from .lab import simulate

MEAN_SEEDS = 20
PIECE_CAP = 100000


def measure_player(lab):
    """Prints the figures as it goes and returns those the page shows."""
    text = ""
    for args in (["--benchmark_filter=FindBestMove"], ["--benchmark_filter=Simulate", "--benchmark_min_time=2"]):
        done = processes.run([lab, "bench", *args])
        print(done.stdout, end="", flush=True)
        text += done.stdout
    for mode in ("uniform", "bag"):
        total = sum(simulate(lab, seed, PIECE_CAP, mode == "bag").number("lines") for seed in range(1, MEAN_SEEDS + 1))
        print(f"mean lines per game, seeds 1-{MEAN_SEEDS}, {mode}: {total // MEAN_SEEDS} (total {total})", flush=True)

    def benchmark(suffix):
        for line in text.splitlines():
            if re.search(rf"FindBestMoveOnRealBoards.*_{suffix}\b", line):
                return line.split()
        return ["?"] * 5

    mean, median = benchmark("mean"), benchmark("median")
    words = Counts(" ".join(line for line in text.splitlines() if "boards=" in line or "pieces_per_second=" in line))
    return {
        "bench_mean": f"{mean[1]} {mean[2]} (CPU {mean[3]} {mean[4]})",
        "bench_median": f"{median[1]} {median[2]}",
        "bench_boards": words.text("boards"),
        "simulated_rate": words.text("pieces_per_second"),
    }


def main(argv):
    option_parser("scripts/measure-player",
                  "Prints the player's performance figures: decision time, simulated pieces per second and "
                  f"mean lines per game over seeds 1 to {MEAN_SEEDS}. Takes no options; TESSOLAN_NATIVE_BUILD "
                  "chooses the build directory (default build/native).").parse_args(argv)
    measure_player(builds.native_lab())
