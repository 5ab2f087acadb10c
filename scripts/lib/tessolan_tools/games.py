"""Live games one after another from seed 1 until a number of pieces (the lab's race does the same on
its own: `tessolan-lab race --total-pieces`)."""

from .game_log import COUNT_NAMES


def games_until(pieces_wanted, max_games, play):
    """Calls PLAY(seed, pieces still wanted) -> Counts for seeds 1, 2, ... until the games hold
    PIECES_WANTED pieces or MAX_GAMES were played; the counts summed, with `games`."""
    total = dict.fromkeys(COUNT_NAMES, 0)
    games = 0
    while total["pieces"] < pieces_wanted and games < max_games:
        games += 1
        counts = play(games, pieces_wanted - total["pieces"])
        for name in COUNT_NAMES:
            total[name] += counts.number(name)
    return {"games": games, **total}
