"""Writes the small seed corpora under fuzz/corpus/, one folder per fuzz target; run it again
after changing an input format. The fuzz targets' own comments describe the formats."""

from . import builds, processes
from .common import ROOT, option_parser

ROWS = 23


def rows(*lines):
    """Board rows from the bottom up, one string a row: '.' empty, '#' 1, '2' a cell holding 2."""
    return b"".join(line.translate(str.maketrans(".#2", "\0\1\2")).encode("latin-1") for line in lines)


def word(value):
    """A 16-bit value, low byte first."""
    return value.to_bytes(2, "little")


def colour(rrggbb):
    """A colour as red, green and blue bytes: a TColor's bytes, low byte first."""
    return bytes.fromhex(rrggbb)


def rect(left, top, width, height, fill):
    return word(left) + word(top) + word(width) + word(height) + colour(fill)


class StandinPicture:
    """The stand-in's picture of an empty board with the given stand-in options, as
    `tessolan-lab picture` describes it: the client size, where the cells lie, the rectangles."""

    def __init__(self, *options):
        lines = processes.run([builds.built_native_lab(), "picture", *options]).stdout.splitlines()
        self.width, self.height = (int(value) for value in lines[0].split()[1:])
        self.cells_left, self.cells_top, self.cell_width, self.cell_height = (int(value)
                                                                              for value in lines[1].split()[1:])
        self.rects = [line.split() for line in lines[2:]]

    def background(self):
        return self.rects[0][4]

    def painted(self):
        return b"".join(rect(int(left), int(top), int(width), int(height), colour)
                        for left, top, width, height, colour in self.rects)

    def cells(self, fill, *at):
        """Filled cells given as (column, row)."""
        return b"".join(rect(self.cells_left + column * self.cell_width, self.cells_top + row * self.cell_height,
                             self.cell_width, self.cell_height, fill) for column, row in at)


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

    default = StandinPicture()
    small = StandinPicture("--cell-width", "9", "--cell-height", "9", "--board-left", "5", "--board-top", "5",
                           "--frame", "2", "--gap", "1", "--background", "204060", "--frame-color", "E0C040",
                           "--empty-color", "F0F0F0")

    def on(picture, ticks, fill, *at):
        return (client(picture.width, picture.height, picture.background(), ticks) + picture.painted()
                + picture.cells(fill, *at))

    def on_default(ticks, *at):
        return on(default, ticks, "FF8000", *at)

    gamelink = {
        "t-piece-over-a-stack": on_default([3, 0, 0, 0, 0, 0, 0, 0, 0], *stack, *t_at_spawn),
        "slow-game-handles-keys-late": on_default([3 | 8, 0, 0, 2, 0, 0, 0, 0, 0], *t_at_spawn),
        "minimised-helper-off-piece-gone": on_default([4, 1, 32, 0, 64, 0, 0, 0, 0], *stack, (5, 0), (6, 0), (7, 0),
                                                      (8, 0)),
        "window-closes-and-opens": on_default([5, 0, 4, 16, 8, 24, 0, 0, 0], (5, 0), (6, 0), (5, 1), (6, 1)),
        # The floor drawn as a bottom row of filled cells: the fuzz target paints at most 32 rectangles.
        "small-cells-light-board-floor": on(small, [2, 0, 0, 0, 0, 0, 0, 0, 0], "C00000",
                                            *[(column, 22) for column in range(10)], (5, 0), (6, 0), (6, 1), (7, 1)),
        "window-shrinks-after-calibration": on_default([3, 0, 128, 0, 0, 0, 0, 0, 0], *t_at_spawn),
        "no-picture": client(0, 0, "000000", [1, 0, 0, 0, 0, 0, 0, 0, 0]),
        "plain-picture": client(300, 300, "000000", [1, 0, 0, 0, 0, 0, 0, 0, 0]),
    }
    game_log = {
        "piece-with-keys": "piece=3 keys=LEFT,LEFT,UP,DOWN slot=1 column=2 row=21 lines=0 gravity=yes keyrow=2 board="
        + logged_field(230, 0),
        "piece-with-keys-without-keyrow": "piece=3 keys=LEFT,LEFT,UP,DOWN slot=1 column=2 row=21 lines=0 gravity=no "
        "board=" + logged_field(230, 0),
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
