"""Writes the small seed corpora under fuzz/corpus/, one folder per fuzz target; run it again
after changing an input format. The fuzz targets' own comments describe the formats."""

from .common import ROOT, option_parser

COLUMNS, ROWS = 10, 23


def rows(*lines):
    """Board rows from the bottom up, one string a row: '.' empty, '#' 1, '2' a cell holding 2."""
    return b"".join(line.translate(str.maketrans(".#2", "\0\1\2")).encode("latin-1") for line in lines)


def word(value):
    """A 16-bit value, low byte first."""
    return value.to_bytes(2, "little")


def colour(value):
    """A colour given as its hexadecimal TColor value, low byte first."""
    return int(value, 16).to_bytes(3, "little")


def rect(left, top, width, height, fill):
    return word(left) + word(top) + word(width) + word(height) + colour(fill)


def board_picture(left, top, thickness, gap, cell_width, cell_height, frame, outer, empty):
    """The game's picture: outer colour around a frame, a gap of outer colour, then the board."""
    inset = thickness + gap
    width, height = COLUMNS * cell_width + 2 * inset, ROWS * cell_height + 2 * inset
    return (rect(left, top, width, height, frame)
            + rect(left + thickness, top + thickness, width - 2 * thickness, height - 2 * thickness, outer)
            + rect(left + inset, top + inset, COLUMNS * cell_width, ROWS * cell_height, empty))


def cells(left, top, cell_width, cell_height, fill, *at):
    """Filled cells of a board drawn by board_picture, given as (column, row)."""
    return b"".join(rect(left + column * cell_width, top + row * cell_height, cell_width, cell_height, fill)
                    for column, row in at)


def default_picture():
    """The stand-in's default look: a one-pixel frame at (5, 5), gaps of 2, cells of 15 x 15."""
    return board_picture(5, 5, 1, 2, 15, 15, "C0C0C0", "402010", "101010")


def logged_field(empty, filled):
    return "0" * empty + "1" * filled


def seeds():
    """{target: {name: bytes}}"""
    player = {
        "empty-board-straight-piece": bytes([0, 0, 0, 0, 0]),
        "square-on-a-ragged-stack": bytes([1, 3, 2, 20, 0]) + rows("###.####..", "##..###...", "#....#....",
                                                                   "#........."),
        "two-lines-to-clear": bytes([2, 18, 4, 34, 0]) + rows("##########", "##########", "####.#####",
                                                              ".....#...."),
        "t-piece-at-the-spawn-box": bytes([4, 0, 5, 19, 0]) + rows("#########.", "########..")
        + rows(*[".........."] * 19) + rows(".....###..", "......#..."),
        "full-board-nothing-fits": bytes([3, 0, 0, 9, 0]) + rows(*["##########"] * ROWS),
        "cells-holding-two": bytes([5, 7, 3, 43, 1]) + rows("2222222222", "2#2#.2#2#2", "...2...2.."),
        "no-piece": bytes([7, 19, 6, 0, 0]) + rows("#.#.#.#.#.", ".#.#.#.#.#"),
        "deep-well-to-the-top": bytes([6, 0, 0, 51, 0]) + rows(*["####.#####"] * 21) + rows("....#.....",
                                                                                          ".........."),
    }
    t_at_spawn = [(6, 0), (5, 1), (6, 1), (7, 1)]
    stack = [(0, 22), (1, 22), (2, 22), (3, 22), (4, 22), (6, 22), (7, 22), (8, 22), (9, 22), (0, 21), (9, 21)]

    def client(width, height, background, ticks):
        """Client size, background, ticks and flags, then eight tick events."""
        return word(width) + word(height) + colour(background) + bytes(ticks)

    def on_default(ticks, *at):
        return client(171, 366, "402010", ticks) + default_picture() + cells(8, 8, 15, 15, "0080FF", *at)

    gamelink = {
        "t-piece-over-a-stack": on_default([3, 0, 0, 0, 0, 0, 0, 0, 0], *stack, *t_at_spawn),
        "slow-game-handles-keys-late": on_default([3 | 8, 0, 0, 2, 0, 0, 0, 0, 0], *t_at_spawn),
        "minimised-helper-off-piece-gone": on_default([4, 1, 32, 0, 64, 0, 0, 0, 0], *stack, (5, 0), (6, 0), (7, 0),
                                                      (8, 0)),
        "window-closes-and-opens": on_default([5, 0, 4, 16, 8, 24, 0, 0, 0], (5, 0), (6, 0), (5, 1), (6, 1)),
        "small-cells-light-board-floor": client(160, 260, "604020", [2, 0, 0, 0, 0, 0, 0, 0, 0])
        + board_picture(5, 5, 2, 1, 9, 9, "40C0E0", "604020", "F0F0F0")
        + cells(8, 8, 9, 9, "0000C0", *[(column, 22) for column in range(COLUMNS)], (5, 0), (6, 0), (6, 1), (7, 1)),
        "window-shrinks-after-calibration": on_default([3, 0, 128, 0, 0, 0, 0, 0, 0], *t_at_spawn),
        "no-picture": client(0, 0, "000000", [1, 0, 0, 0, 0, 0, 0, 0, 0]),
        "plain-picture": client(300, 300, "000000", [1, 0, 0, 0, 0, 0, 0, 0, 0]),
    }
    game_log = {
        "piece-with-keys": "piece=3 keys=LEFT,LEFT,UP,DOWN slot=1 column=2 row=21 lines=0 gravity=no board="
        + logged_field(230, 0),
        "piece-left-to-gravity-windows-ending": "piece=6 keys= slot=0 column=5 row=20 lines=4 gravity=yes board="
        + logged_field(220, 10) + "\r",
        "event-with-fields": "event hang piece=2 ms=1500",
        "event-alone": "event awake",
        "summary": "summary pieces=3 lines=0 over=no",
    }
    return {"fuzz_player": player, "fuzz_gamelink": gamelink,
            "fuzz_game_log": {name: line.encode("ascii") for name, line in game_log.items()}}


def main(argv):
    option_parser("fuzz/make-corpus", "Rewrites the seed corpora under fuzz/corpus/, one folder per fuzz target. "
                  "Takes no options.").parse_args(argv)
    for target, files in seeds().items():
        folder = ROOT / "fuzz/corpus" / target
        folder.mkdir(parents=True, exist_ok=True)
        for name, content in files.items():
            (folder / name).write_bytes(content)
