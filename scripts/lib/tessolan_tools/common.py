"""What every command shares: the repository's root, the error that ends a command, and option
parsing that answers --help and refuses an unknown option with exit status 2."""

import argparse
import os
import pathlib
import re
import subprocess

ROOT = pathlib.Path(__file__).resolve().parents[3]


class ToolError(Exception):
    """A failure the command reports on one line before it exits with status 1."""


def option_parser(prog, description, epilog=None):
    """argparse exits 2 on an unknown or malformed option and 0 after --help."""
    return argparse.ArgumentParser(prog=prog, description=description, epilog=epilog, allow_abbrev=False,
                                   formatter_class=argparse.RawDescriptionHelpFormatter)


def whole_number(minimum=1):
    def parse(text):
        if not re.fullmatch(r"\d+", text) or int(text) < minimum:
            raise argparse.ArgumentTypeError(f"needs a whole number of at least {minimum}, not '{text}'")
        return int(text)
    return parse


def decimal_number(text):
    if not re.fullmatch(r"\d+(\.\d+)?", text):
        raise argparse.ArgumentTypeError(f"needs a decimal number, not '{text}'")
    return text


def comma_list(item, allowed=None):
    """A comma-separated list of at least one item, each parsed by ITEM and, with ALLOWED, one of those."""
    def parse(text):
        values = [item(part) for part in text.split(",")] if text else []
        if not values:
            raise argparse.ArgumentTypeError("needs at least one value")
        for value in values:
            if allowed is not None and value not in allowed:
                raise argparse.ArgumentTypeError(f"no '{value}' ({', '.join(allowed)})")
        return values
    return parse


def from_root(variable, default):
    """A folder named by an environment variable, relative to the repository's root."""
    return ROOT / os.environ.get(variable, default)


def cores():
    return os.cpu_count() or 1


def load_average():
    with open("/proc/loadavg", encoding="ascii") as load:
        return " ".join(load.read().split()[:3])


def head_commit():
    """The commit checked out, short, and whether files outside docs/ differ from it."""
    done = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"], capture_output=True, text=True)
    head = done.stdout.strip() if done.returncode == 0 else "unknown"
    dirty = subprocess.run(["git", "-C", str(ROOT), "diff", "--quiet", "HEAD", "--", ".", ":!docs"],
                           capture_output=True, check=False).returncode != 0
    return head, dirty
