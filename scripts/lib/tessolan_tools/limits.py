"""The stand-in's and the race's option limits, as `tessolan-lab limits` prints them:
    standin: gravity=MIN..MAX pieces=MIN..MAX ...
    race: read-us=MIN..MAX ...
Read only through read_limits, and only when a value given on the command line is checked."""

import re
import subprocess
import sys

from . import builds
from .common import ToolError


class Range:
    def __init__(self, low, high):
        self.low = low
        self.high = high

    def __contains__(self, value):
        return self.low <= value <= self.high

    def __eq__(self, other):
        return (self.low, self.high) == (other.low, other.high)

    def __repr__(self):
        return f"{self.low}..{self.high}"


def _number(text):
    return float(text) if "." in text else int(text)


def parse_limits(text):
    """{section: {name: Range}} from the lines of `tessolan-lab limits`."""
    limits = {}
    for line in text.splitlines():
        section, colon, rest = line.partition(":")
        if not colon or not section.strip():
            continue
        ranges = limits.setdefault(section.strip(), {})
        for word in rest.split():
            found = re.fullmatch(r"([\w-]+)=(\d+(?:\.\d+)?)\.\.(\d+(?:\.\d+)?)", word)
            if not found:
                raise ToolError(f"tessolan-lab limits: cannot read '{word}' in '{line}'")
            ranges[found[1]] = Range(_number(found[2]), _number(found[3]))
    return limits


def read_limits(lab=None):
    """Runs `tessolan-lab limits` (the native lab, built if needed when LAB is not given)."""
    lab = lab or builds.native_lab()
    done = subprocess.run([str(lab), "limits"], capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise ToolError(f"cannot check the option against the stand-in's limits: `{lab} limits` failed with "
                        f"exit status {done.returncode} (a lab without its `limits` command prints its usage)")
    return parse_limits(done.stdout)


def refusal(option, value, section, name, lab=None):
    """Why VALUE of OPTION lies outside the limit NAME of SECTION, or None when it is inside."""
    ranges = read_limits(lab).get(section, {})
    if name not in ranges:
        raise ToolError(f"tessolan-lab limits names no {section} {name}")
    limit = ranges[name]
    if value in limit:
        return None
    return f"{option} needs a number from {limit.low} to {limit.high}, not {value}"


def main(argv):
    """check-limit [--prog NAME] SECTION NAME OPTION VALUE: exit status 2 with the reason when
    VALUE lies outside the limit, for the bash wrappers."""
    prog = "tessolan-tool"
    if argv[:1] == ["--prog"] and len(argv) >= 2:
        prog, argv = argv[1], argv[2:]
    if len(argv) != 4 or not re.fullmatch(r"\d+(\.\d+)?", argv[3]):
        help_asked = argv[:1] in (["-h"], ["--help"])
        print("usage: tessolan-tool check-limit [--prog NAME] SECTION NAME OPTION VALUE\n"
              "Exits 2 with the reason when VALUE lies outside `tessolan-lab limits`' SECTION NAME.",
              file=sys.stdout if help_asked else sys.stderr)
        return 0 if help_asked else 2
    section, name, option, value = argv
    reason = refusal(option, _number(value), section, name)
    if reason:
        print(f"{prog}: {reason}", file=sys.stderr)
        return 2
    return 0


def check_given(parser, option, values, section, name, lab=None):
    """Refuses with exit status 2 any of VALUES outside the limit; VALUES None: not given, nothing read."""
    if values is None:
        return
    for value in values if isinstance(values, list) else [values]:
        reason = refusal(option, value, section, name, lab)
        if reason:
            parser.error(reason)
