"""Live games under Wine (`tessolan-e2e check`) against the simulation of the same seeds."""

from . import game_log, processes
from .lab import simulate, simulated_field
from .wine_env import WineEnvironment


def live_against_simulated(lab, windows_bin, wine_folder, work, *, seeds, gravity, pieces):
    rows = []
    with WineEnvironment(wine_folder) as wine:
        for seed in range(1, seeds + 1):
            log = f"live-{seed}.log"
            processes.wine(windows_bin / "tessolan-e2e.exe",
                           ["check", "--log", log, "--pieces", pieces, "--gravity", gravity, "--seed", seed,
                            "--start-delay", "1000", "--timeout", "600"], env=wine.env, cwd=work)
            verdict = game_log.verify(log, ["--allow-missed"], cwd=work)
            # -1 when the game wrote no summary.
            live_pieces = verdict.number("summary-pieces")
            simulated = simulate(lab, seed, pieces)
            # The field each last piece entered: the log's, and the simulation's one piece earlier.
            live_field = (game_log.answer(log, ["last-field"], cwd=work) or "").rstrip("\n")
            same_field = bool(live_field) and live_field == simulated_field(lab, seed, max(live_pieces - 1, 0))
            row = {"seed": seed, "live_pieces": live_pieces, "live_lines": verdict.number("summary-lines"),
                   "simulated_pieces": simulated.number("pieces"), "simulated_lines": simulated.number("lines"),
                   "same_field": same_field, "played": verdict.number("played")}
            print(f"measure:   seed {seed}: live pieces={row['live_pieces']} lines={row['live_lines']}; "
                  f"simulated {simulated.line}; same field: {'yes' if same_field else 'no'}", flush=True)
            rows.append(row)
    return rows
