"""Unit tests of the measurement tool: run by scripts/test, without Wine or builds."""

import copy
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from tessolan_tools import builds, corpus, doc_check, lab, report, wine_timing  # noqa: E402
from tessolan_tools.common import ROOT, ToolError
from tessolan_tools.counts import Counts, MissingField
from tessolan_tools.games import games_until
from tessolan_tools.limits import Range, check_given, parse_limits, read_limits


class CountsTest(unittest.TestCase):
    def test_fields_are_read_in_any_order_and_other_words_skipped(self):
        for line in ("verify: pieces=12 played=10 late=3 missed=2 problems=0 summary-pieces=-1",
                     "missed=2 problems=0 pieces=12 late=3 played=10 summary-pieces=-1",
                     "pieces=12 played=10 late=3 missed=2 problems=0 summary-pieces=-1\r\n"):
            with self.subTest(line=line):
                counts = Counts(line)
                self.assertEqual(counts.numbers(("pieces", "played", "late", "missed", "problems")),
                                 {"pieces": 12, "played": 10, "late": 3, "missed": 2, "problems": 0})
                self.assertEqual(counts.number("summary-pieces"), -1)

    def test_a_missing_field_is_an_error_naming_it(self):
        for line in ("verify: cannot read game.log", "pieces=3 played=3", ""):
            with self.subTest(line=line), self.assertRaisesRegex(MissingField, "'problems'"):
                Counts(line).number("problems")

    def test_a_field_that_is_no_number_is_an_error_naming_it(self):
        with self.assertRaisesRegex(MissingField, "'user'"):
            Counts("gdi=85 user=n/a").number("user")
        self.assertEqual(Counts("gdi=85 user=n/a").text("user"), "n/a")



SAMPLE_LIMITS = """standin: gravity=10..3600000 pieces=1..1000000000 start-delay=0..3600000
race: read-us=0..1000000 timer-ms=1..3600000 key-us=0.5..1000000
"""


def fake_lab(folder, script):
    lab = pathlib.Path(folder) / "tessolan-lab"
    lab.write_text("#!/bin/sh\n" + script)
    lab.chmod(0o755)
    return lab


class LimitsTest(unittest.TestCase):
    def test_the_limits_are_read_per_section_and_name(self):
        limits = parse_limits(SAMPLE_LIMITS)
        self.assertEqual(limits["standin"]["gravity"], Range(10, 3600000))
        self.assertEqual(limits["standin"]["pieces"], Range(1, 1000000000))
        self.assertEqual(limits["race"]["key-us"], Range(0.5, 1000000))
        self.assertIn(10, limits["standin"]["gravity"])
        self.assertNotIn(9, limits["standin"]["gravity"])
        self.assertNotIn(3600001, limits["standin"]["gravity"])

    def test_a_word_that_is_no_range_is_refused(self):
        with self.assertRaisesRegex(ToolError, "gravity=fast"):
            parse_limits("standin: gravity=fast")

    def test_limits_come_from_the_lab_and_a_lab_without_them_is_a_clear_error(self):
        with tempfile.TemporaryDirectory() as folder:
            lab = fake_lab(folder, f"[ \"$1\" = limits ] && printf '{SAMPLE_LIMITS}'")
            self.assertEqual(read_limits(lab)["standin"]["gravity"], Range(10, 3600000))
            old = fake_lab(folder, "echo \"tessolan-lab: unknown command '$1'\" >&2; exit 2")
            with self.assertRaisesRegex(ToolError, "limits` failed with exit status 2"):
                read_limits(old)

    def test_limits_are_read_only_for_values_given(self):
        class Refuses:
            def error(self, message):
                raise AssertionError(message)
        check_given(Refuses(), "--gravity", None, "standin", "gravity", "/nonexistent/tessolan-lab")


class RaceTest(unittest.TestCase):
    RACE_OUTPUT = ("race: read-us=42 timer-ms=15.6 gravity=20 seed=1 pieces=5 start-delay=1043 ms\n"
                   "race: search ticks=1 play ticks=6 pixel reads=3306\n"
                   "problem: piece 3 got LEFT\n"
                   "{last}\n")

    def test_the_counts_come_from_the_last_line_and_a_missing_one_names_the_race(self):
        last = "pieces=5 played=4 late=1 missed=1 problems=1 summary-pieces=5 summary-lines=0"
        with tempfile.TemporaryDirectory() as folder:
            racer = fake_lab(folder, f"printf '{self.RACE_OUTPUT.format(last=last)}'")
            self.assertEqual(lab.race(racer, ["--seed", 1]).numbers(("pieces", "played", "problems")),
                             {"pieces": 5, "played": 4, "problems": 1})
            racer = fake_lab(folder, f"printf '{self.RACE_OUTPUT.format(last=last.replace('late=1 ', ''))}'")
            with self.assertRaisesRegex(ToolError, "tessolan-lab race --seed 1: no field 'late'"):
                lab.race(racer, ["--seed", 1])


class WineTimingTest(unittest.TestCase):
    MEASURED = """e2e: linked
measure: calibration in one transfer: calibration-us=900 calibration-transfers=1 calibration-copied-reads=0
measure: calibration pixel by pixel: calibration-pixel-us=24133 calibration-reads=517
measure: capture in one transfer: capture-us=400 capture-transfers=1 capture-copied-reads=0 transfer-us=160.5
measure: capture pixel by pixel: capture-pixel-us=11043 capture-reads=230 read-us=45.5
measure: play ticks that play a turn: tick-us=2300 turns=100 looks-transfer=300 looks-pixel=0
measure: keys handled by the game: key-us=1380 turn-keys-us=6042 key-turns=100
measure: 1 ms timer of a plain window: timer-ticks=300 timer-seconds=3.0 timer-rate=100 timer-ms=10.00
"""

    def test_every_figure_is_read_by_its_name_from_the_measure_lines(self):
        figures = wine_timing.read_figures(self.MEASURED)
        self.assertEqual(figures["transfer_us"], "160.5")
        self.assertEqual(figures["capture_reads"], "230")
        self.assertEqual(figures["looks_pixel"], "0")
        self.assertEqual(figures["timer_ms"], "10.00")

    def test_a_figure_the_driver_did_not_print_is_an_error_naming_it(self):
        with self.assertRaisesRegex(ToolError, "'transfer-us'"):
            wine_timing.read_figures(self.MEASURED.replace("transfer-us=160.5", ""))


class GamesTest(unittest.TestCase):
    def test_games_go_on_from_seed_1_until_the_pieces_or_the_games_are_reached(self):
        for wanted, max_games, games, pieces in ((25, 20, 3, 25), (100, 4, 4, 40), (5, 20, 1, 5)):
            asked = []

            def play(seed, remaining):
                asked.append((seed, remaining))
                return Counts(f"pieces={min(remaining, 10)} played=1 late=0 missed=0 problems=0")
            with self.subTest(wanted=wanted, max_games=max_games):
                total = games_until(wanted, max_games, play)
                self.assertEqual((total["games"], total["pieces"], total["played"]), (games, pieces, games))
                self.assertEqual([seed for seed, _ in asked], list(range(1, games + 1)))
                self.assertEqual(asked[0][1], wanted)


def results():
    """Results of a small run, as measure saves them."""
    row = {"games": 1, "pieces": 30, "played": 30, "late": 3, "missed": 0, "problems": 0}
    keep_up = []
    for picture, clock, gravity, played, modelled in (
            ("default", "piece", 100, 30, 30), ("default", "piece", 10, 27, 28), ("default", "steady", 100, 29, 30),
            ("default", "steady", 10, 15, 20)):
        keep_up.append({"picture": picture, "clock": clock, "gravity": gravity,
                        **dict(row, played=played, missed=30 - played), "model": dict(row, played=modelled)})
    cells = [{"clock": clock, "look": look, "cost_us": cost, "gravity": gravity, "timer": timer, "guard": guard,
              "pieces": 60, "played": 60 if cost < 1000 else 40, "late": 0, "missed": 0, "problems": 0}
             for clock in ("piece", "steady")
             for look, costs, guards in (("transfer", (100, 1000, 5000, 20000), ("follow",)),
                                         ("pixel", (1, 10, 42, 100, 300, 1000, 2000, 5000),
                                          ("none", "spawn-box", "follow")))
             for cost in costs for gravity in (500, 300, 200, 100, 50, 30, 20, 10) for timer in ("10", "15.6")
             for guard in guards]
    return {
        "run": {"started_at": "2026-12-14 10:00 UTC", "quick": False, "commit": "abc1234", "dirty": False,
                "load_start": "0.50 0.40 0.30", "load_end": "1.50 1.20 0.90", "minutes": "27.5",
                "machine": {"cpu": "AMD EPYC", "cores": 2, "memory": "23.5 GB", "kernel": "Linux 6.1",
                            "debian": "12.11"}, "toolchains": ["g++ 12", "mingw 12", "wine-8.0"]},
        "settings": {"strength_seeds": 4, "keep_up_pieces": 30, "keep_up_max_games": 5, "keep_up_start_delay": 3000,
                     "model_rounds": 1, "live_seeds": 2, "live_gravity": 300, "live_pieces": 30},
        "player": {"bench_mean": "6325 ns (CPU 6325 ns)", "bench_median": "6323 ns", "bench_boards": "232",
                   "simulated_rate": "143.008k/s"},
        "wine": {"calibration_us": "900", "calibration_transfers": "1", "calibration_copied_reads": "0",
                 "calibration_pixel_us": "29645", "calibration_reads": "517", "capture_us": "400",
                 "capture_transfers": "1", "capture_copied_reads": "0", "transfer_us": "160.5",
                 "capture_pixel_us": "13974", "capture_reads": "230", "read_us": "57.5", "tick_us": "2790",
                 "turns": "100", "looks_transfer": "300", "looks_pixel": "0", "key_us": "1610",
                 "turn_keys_us": "7052", "timer_seconds": "3.0", "timer_rate": "100", "timer_ms": "10.00"},
        "keep_up": keep_up,
        "model": {"started_at": "2026-12-14 10:10 UTC", "load_start": "1", "load_end": "2", "minutes": 1.0,
                  "races": 768, "seeds": 1, "pieces": 60, "jobs": 2, "clocks": ["piece", "steady"], "key_us": "200",
                  "call_us": "0", "cells": cells},
        "guard": {"read_us": "57.5", "key_us": "1610",
                  "wrong_keys": {"races": 2, "read_costs": ["1", "57.5"], "worst": [],
                                 "rows": [{"habit": "none", "call": "0", "runs": 2, "pieces": 600, "played": 590,
                                           "missed": 10, "problems": 0}]},
                  "endgame": {"seeds": 2, "simulated_pieces": 2000, "simulated_lines": 800,
                              "rows": [{"gravity": "300", "guard": "follow", "pieces": 1990, "lines": 800,
                                        "shorter": 1}]}},
        "live": [{"seed": 1, "live_pieces": 30, "live_lines": 9, "simulated_pieces": 30, "simulated_lines": 9,
                  "same_field": True, "played": 30},
                 {"seed": 2, "live_pieces": 29, "live_lines": 8, "simulated_pieces": 30, "simulated_lines": 8,
                  "same_field": True, "played": 29}],
        "strength": {"uniform": [[100, 40, False], [300, 120, False], [200, 80, False], [1000, 400, True]],
                     "bag": [[500, 200, False], [700, 280, False], [900, 360, False], [1100, 440, False]]},
    }


class RenderTest(unittest.TestCase):
    template = (ROOT / "docs" / report.TEMPLATE).read_text(encoding="utf-8")

    def test_every_placeholder_is_filled_and_no_blank_line_is_doubled(self):
        for quick in (False, True):
            given = results()
            given["run"]["quick"] = quick
            page = report.render(given, self.template)
            with self.subTest(quick=quick):
                self.assertNotIn("$", page)
                self.assertNotIn("\n\n\n", page)
                self.assertEqual("A trial run" in page, quick)

    def test_the_page_states_the_run_machine_and_measured_figures(self):
        page = report.render(results(), self.template)
        for shown in ("2 cores", "at the start: 0.50 0.40 0.30; at the end: 1.50 1.20 0.90", "Commit abc1234.",
                      "--transfer-us 160.5 --read-us 57.5 --key-us 1610 --timer-ms 10.00",
                      "not the 1610 µs measured under Wine", "counted over 3.0 s | 100 per second",
                      "A look in one transfer took 35 times less than one pixel by pixel",
                      "| uniform | 160 | 100 | 163 | 40 | 40 | 120 | 400 | 1 | 400 |",
                      "**1 of 2 live games differ from their simulation**"):
            self.assertIn(shown, page)

    def test_the_findings_say_down_to_which_gravity_every_piece_was_played(self):
        page = report.render(results(), self.template)
        self.assertIn("- default picture, piece gravity clock: live, every piece was played at each gravity down "
                      "to 100 ms; modelled, every piece was played at each gravity down to 100 ms. At 10 ms per row "
                      "90.0% were played live, 93.3% modelled.", page)
        self.assertIn("- default picture, steady gravity clock: live, not every piece was played even at 100 ms, "
                      "the slowest gravity; modelled, every piece was played at each gravity down to 100 ms.", page)
        self.assertIn("The largest difference\nbetween the live and the modelled share played: 16.7 points "
                      "(default picture, steady clock, 10 ms: 50.0% live, 66.7% modelled).", page)

    def test_a_page_rendered_again_from_its_saved_results_is_the_same(self):
        given = results()
        self.assertEqual(report.render(given, self.template), report.render(copy.deepcopy(given), self.template))
        model_lines = [line for line in report.render(given, self.template).splitlines()
                       if line.startswith("| 1 ms |")]
        self.assertEqual(model_lines, ["| 1 ms |" + " none |" * 2] * 2 + ["| 1 ms |" + " none |" * 6] * 2)


class CorpusTest(unittest.TestCase):
    def test_the_committed_corpus_is_what_the_maker_writes(self):
        for target, files in corpus.seeds().items():
            for name, content in files.items():
                with self.subTest(target=target, name=name):
                    self.assertEqual((ROOT / "fuzz/corpus" / target / name).read_bytes(), content)


COMMANDS = ["scripts/measure", "scripts/measure-player", "scripts/measure-wine", "scripts/measure-keep-up",
            "scripts/measure-model", "scripts/measure-guard", "scripts/soak", "fuzz/make-corpus",
            "scripts/lib/tessolan-tool"]


class OptionsTest(unittest.TestCase):
    def status(self, *argv):
        return subprocess.run([str(ROOT / argv[0]), *argv[1:]], capture_output=True, check=False,
                              env={**os.environ, "TESSOLAN_NATIVE_BUILD": "/nonexistent"}).returncode

    def test_every_command_answers_help_and_refuses_an_unknown_option(self):
        for command in COMMANDS:
            with self.subTest(command=command):
                self.assertEqual(self.status(command, "--help"), 0)
                self.assertEqual(self.status(command, "-h"), 0)
                self.assertEqual(self.status(command, "--no-such-option"), 2)

    def test_malformed_values_are_refused_before_anything_runs(self):
        for argv in (["scripts/measure", "--seeds", "0"], ["scripts/measure", "--gravities", "10,x"],
                     ["scripts/measure", "--seeds"], ["scripts/measure-keep-up", "--pictures", "sky"],
                     ["scripts/measure-keep-up", "--clocks", "piece,lunar"], ["scripts/soak", "--minutes", "1"],
                     ["scripts/soak"], ["scripts/measure-model", "--gravity-clock", "lunar"],
                     ["scripts/measure-guard", "--read-us", "fast"], ["scripts/lib/tessolan-tool", "count"]):
            with self.subTest(argv=argv):
                self.assertEqual(self.status(*argv), 2)

    def test_the_lab_explains_itself_only_when_asked_so_and_answers_a_query_ending_in_a_help_word(self):
        native_lab = str(builds.built_native_lab())
        for argv in (["--help"], ["help"], ["verify", "--help"], ["log", "-h"]):
            with self.subTest(argv=argv):
                done = subprocess.run([native_lab, *argv], capture_output=True, text=True, check=False)
                self.assertEqual(done.returncode, 0)
                self.assertIn("usage: tessolan-lab", done.stdout)
        with tempfile.TemporaryDirectory() as folder:
            log = pathlib.Path(folder) / "game.log"
            log.write_text("event paused piece=1\nsummary pieces=0 lines=0 over=no\n")
            done = subprocess.run([native_lab, "log", "--log", str(log), "event", "paused", "-h"],
                                  capture_output=True, text=True, check=False)
            self.assertEqual((done.returncode, done.stdout), (1, ""))
            self.assertIn("no event paused with a field -h", done.stderr)

    def test_count_prints_a_field_and_names_a_missing_one(self):
        done = subprocess.run([str(ROOT / "scripts/lib/tessolan-tool"), "count", "played"],
                              input="verify: pieces=3 played=2\n", capture_output=True, text=True, check=False)
        self.assertEqual((done.returncode, done.stdout), (0, "2\n"))
        done = subprocess.run([str(ROOT / "scripts/lib/tessolan-tool"), "count", "late", "pieces=3 played=2"],
                              capture_output=True, text=True, check=False)
        self.assertEqual(done.returncode, 1)
        self.assertTrue(re.search("'late'", done.stderr))


class DocCheckTest(unittest.TestCase):
    """The documents check on a document written here, one line a case."""

    def findings(self, text):
        folder = ROOT / "build/doc-check-test"
        folder.mkdir(parents=True, exist_ok=True)
        document = folder / "page.md"
        document.write_text(text, encoding="utf-8")
        helps = doc_check.Helps(builds.built_native_lab(), None)
        name = document.relative_to(ROOT).as_posix()
        return [f.what for f in [*doc_check.check_paths(name), *doc_check.check_commands(name, helps)]]

    def test_what_exists_passes(self):
        self.assertEqual(self.findings("Run `scripts/play --virtual --seed 7 --record docs/tessolan-playing.gif`, "
                                       "`tessolan-lab race --read-us 17 --gravity 20 --pieces 50`, "
                                       "`tessolan-lab verify --log F --floor` and see `standin/game_log_line.*`.\n"),
                         [])

    def test_a_name_changed_by_hand_is_found(self):
        for text, expected in (("`scripts/play --virtul`", "shows scripts/play --virtul"),
                               ("`scripts/plays`", "names scripts/plays, which is not in the repository"),
                               ("`tessolan-lab verify --log F --flo`", "shows tessolan-lab verify --flo"),
                               ("`tessolan-lab racer`", "shows tessolan-lab racer"),
                               ("see docs/performance.mdx", "names docs/performance.mdx"),
                               ("`standin/game_log_lines.*`", "names standin/game_log_lines.*")):
            with self.subTest(text=text):
                found = self.findings(text + "\n")
                self.assertEqual(len(found), 1, found)
                self.assertIn(expected, found[0])

    def test_a_quoted_figure_must_equal_the_saved_one(self):
        folder = ROOT / "build/doc-check-test"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / "results.json").write_text('{"run": {"minutes": 13.3}, "rows": [{"played": 300}]}')
        (folder / "run.txt").write_text("soak: 15 games, 17840 pieces logged\n")
        (folder / "page.md").write_text("The run took 13.3 minutes and played 299 pieces in 15 games.\n")
        page, results, run = (f"build/doc-check-test/{name}" for name in ("page.md", "results.json", "run.txt"))
        quoted = [(page, r"took ([\d.]+) minutes", results, "run.minutes"),
                  (page, r"played (\d+) pieces", results, "rows.0.played"),
                  (page, r"in (\d+) games", run, r"soak: (\d+) games"),
                  (page, r"lost (\d+) games", run, r"soak: (\d+) games")]
        found = [f.what for f in doc_check.check_quoted_figures(quoted)]
        self.assertEqual(found, [f"quotes 299 where {results} gives 300",
                                 r"no longer says 'lost (\d+) games', which the figures check reads"])


if __name__ == "__main__":
    unittest.main()
