#!/usr/bin/env python3
"""Checks that tessolan-procstat sees a leak under Wine, where the documented counts are
stubs: a process measured before and after it leaks 10 rounds must show 50 more GDI
objects, 30 more handles and at least 10 MiB more private memory. The same process is
measured twice because two processes of one program differ by a page or so of memory.

usage: counts_follow_a_leak.py BIN_DIR   (with DISPLAY, WINEPREFIX and a Wine server)
"""
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "lib"))
from tessolan_tools.counts import Counts  # noqa: E402

ROUNDS = 10
BITMAPS_PER_ROUND = 5
EVENTS_PER_ROUND = 3
MIB_PER_ROUND = 1


def expect_line(leaker, word):
    line = leaker.stdout.readline()
    if not line.startswith(word + " "):
        sys.exit(f"the leaking process did not say '{word}': '{line}'")
    return Counts(line)


def counts_of(bin_dir, pid):
    line = subprocess.run(["wine", str(bin_dir / "tessolan-procstat.exe"), pid], capture_output=True,
                          text=True, check=True, timeout=60).stdout
    return Counts(line)


def counts_before_and_after_leak(bin_dir):
    leaker = subprocess.Popen(["wine", str(bin_dir / "tessolan-leaking-process.exe"), str(ROUNDS)],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        pid = expect_line(leaker, "ready").text("pid")
        before = counts_of(bin_dir, pid)
        leaker.stdin.write("leak\n")
        leaker.stdin.flush()
        expect_line(leaker, "leaked")
        return before, counts_of(bin_dir, pid)
    finally:
        leaker.kill()
        leaker.wait()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    bin_dir = pathlib.Path(sys.argv[1])
    before, after = counts_before_and_after_leak(bin_dir)
    print(f"before: {before.line}\nafter {ROUNDS} rounds: {after.line}")
    failures = []
    for name, grown in [("gdi", ROUNDS * BITMAPS_PER_ROUND), ("handles", ROUNDS * EVENTS_PER_ROUND)]:
        if after.number(name) - before.number(name) != grown:
            failures.append(f"{name}: {before.number(name)} -> {after.number(name)}, expected +{grown}")
    private_grown_kib = after.number("private_kib") - before.number("private_kib")
    if private_grown_kib < ROUNDS * MIB_PER_ROUND * 1024:
        failures.append(f"private_kib grew by {private_grown_kib}, expected at least {ROUNDS * MIB_PER_ROUND * 1024}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
