"""Playing strength: lines per simulated game over many seeds, uniform and 7-bag pieces."""

import math

from .lab import simulate

PIECE_CAP = 100000
MODES = {"uniform": False, "bag": True}


def strength(lab, seeds):
    """Per mode, one [pieces, lines, reached the cap] a seed."""
    games = {}
    for mode, bag in MODES.items():
        games[mode] = []
        for seed in range(1, seeds + 1):
            result = simulate(lab, seed, PIECE_CAP, bag)
            games[mode].append([result.number("pieces"), result.number("lines"), result.text("over") == "no"])
            if seed % 100 == 0:
                print(f"measure:   {mode}: {seed} of {seeds} games", flush=True)
    return games


def statistics(games):
    """Mean, median, standard deviation (rounded), min, 10th and 90th percentile, max, games at
    the cap and mean pieces per game."""
    lines = sorted(game[1] for game in games)
    n = len(lines)
    mean = sum(lines) / n
    median = lines[n // 2] if n % 2 else (lines[n // 2 - 1] + lines[n // 2]) / 2
    sd = math.sqrt(sum((x - mean) ** 2 for x in lines) / (n - 1)) if n > 1 else 0
    return {"mean": f"{mean:.0f}", "median": f"{median:.0f}", "sd": int(f"{sd:.0f}"), "min": lines[0],
            "p10": lines[int(n * 0.1)], "p90": lines[max(int(n * 0.9) - 1, 0)], "max": lines[-1],
            "capped": sum(1 for game in games if game[2]), "pieces": f"{sum(game[0] for game in games) / n:.0f}"}


def standard_error(sd, n):
    return f"{sd / math.sqrt(n):.0f}"
