"""Checks that what README.md, packaging/README.txt and docs/*.md say still holds: every repository
path they name exists; every command they show (scripts/..., tessolan-lab, the stand-in's options,
tessolan-e2e) exists and its --help names the subcommand and options shown; every figure they quote
from saved results equals it; and every page that names the commit it was made on is not older than
the last commit that changed what the programs do (a commit touching PROGRAM_PATHS)."""

import json
import re
import subprocess
from dataclasses import dataclass
from pathlib import Path

from . import model, report
from .common import ROOT, ToolError, option_parser

DOCUMENTS = ["README.md", "packaging/README.txt", *sorted(p.relative_to(ROOT).as_posix()
                                                       for p in (ROOT / "docs").glob("*.md"))]

# What builds Tessolan.exe, the stand-in and the lab's model: a commit touching none of these leaves
# every published figure as it was.
PROGRAM_PATHS = ["app", "ui", "controls", "base", "win32", "gamelink", "player", "rules", "standin", "logcheck",
                 "lab", "resources", "cmake", "CMakeLists.txt", "CMakePresets.json"]

# Paths that the builds write, named by the documents but not in the repository.
GENERATED = ("build/",)

TOP_LEVEL = sorted(p.name for p in ROOT.iterdir() if p.is_dir() and p.name not in (".git", "build"))
PATH_PATTERN = re.compile(r"(?<![\w./-])((?:%s)/[\w.*/-]*[\w*])" % "|".join(map(re.escape, TOP_LEVEL + ["build"])))
SPAN_PATTERN = re.compile(r"`([^`\n]+)`")
OPTION_PATTERN = re.compile(r"(?<![\w-])(--[a-z][a-z0-9-]*)")


@dataclass
class Finding:
    document: str
    line: int
    what: str

    def __str__(self):
        return f"{self.document}:{self.line}: {self.what}"


def lines_of(document):
    return enumerate((ROOT / document).read_text(encoding="utf-8").splitlines(), start=1)


def path_exists(path):
    if path.startswith(GENERATED):
        return True
    return any(ROOT.glob(path)) if "*" in path else (ROOT / path).exists()


def check_paths(document):
    for number, line in lines_of(document):
        for path in PATH_PATTERN.findall(line):
            path = path.rstrip(".")
            if not path_exists(path):
                yield Finding(document, number, f"names {path}, which is not in the repository")


class Helps:
    """The --help texts of the programs, asked once each."""

    def __init__(self, lab, e2e):
        self.lab = lab
        self.e2e = e2e
        self.texts = {}

    def text(self, command):
        key = tuple(command)
        if key not in self.texts:
            done = subprocess.run(command, capture_output=True, text=True, cwd=ROOT, timeout=120)
            self.texts[key] = done.stdout + done.stderr
        return self.texts[key]

    def script(self, name):
        return self.text([str(ROOT / "scripts" / name), "--help"]) if (ROOT / "scripts" / name).is_file() else None

    def lab_commands(self):
        return self.text([str(self.lab), "--help"])

    def lab_options(self, subcommand):
        # The stand-in's options are the race's too, and the race's help lists them.
        return self.lab_commands() + self.text([str(self.lab), subcommand, "--help"]) + self.text(
            [str(self.lab), "race", "--help"])


def names(help_text, option):
    return re.search(re.escape(option) + r"(?![\w-])", help_text) is not None


def command_findings(document, number, span, helps):
    """What is wrong with one command shown in backticks."""
    words = span.split()
    program = words[0].rsplit("/", 1)[-1]
    options = [o for o in OPTION_PATTERN.findall(span) if o not in ("--help",)]
    if words[0].startswith("scripts/") and "/" not in words[0][len("scripts/"):]:
        help_text = helps.script(words[0][len("scripts/"):])
        if help_text is None:
            return []  # the path check names it
        return [Finding(document, number, f"shows {words[0]} {o}, which its --help does not name")
                for o in options if not names(help_text, o)]
    if program == "tessolan-lab":
        subcommand = next((w for w in words[1:] if not w.startswith("-")), None)
        if subcommand is None or not re.fullmatch(r"[a-z]+", subcommand):
            return []
        if f"tessolan-lab {subcommand}" not in helps.lab_commands():
            return [Finding(document, number, f"shows tessolan-lab {subcommand}, which tessolan-lab --help does not list")]
        known = helps.lab_options(subcommand)
        return [Finding(document, number, f"shows tessolan-lab {subcommand} {o}, which its --help does not name")
                for o in options if not names(known, o)]
    if program in ("vorlax-standin.exe", "vorlax-standin"):
        known = helps.lab_options("picture")
        return [Finding(document, number, f"shows the stand-in's {o}, which its options do not include")
                for o in options if not names(known, o)]
    if program in ("tessolan-e2e", "tessolan-e2e.exe") and helps.e2e is not None:
        usage = helps.text(helps.e2e)
        subcommand = next((w for w in words[1:] if not w.startswith("-")), None)
        if subcommand and f"tessolan-e2e {subcommand}" not in usage:
            return [Finding(document, number, f"shows tessolan-e2e {subcommand}, which its usage does not list")]
    return []


def check_commands(document, helps):
    in_shell_block = False
    for number, line in lines_of(document):
        if line.startswith("```"):
            in_shell_block = line.strip() in ("```sh", "```bash")
            continue
        if in_shell_block:
            spans = [line.split("#", 1)[0].strip()]
        elif document.endswith(".md"):
            spans = SPAN_PATTERN.findall(line)
        else:
            spans = [line.strip().strip('"')]
        for span in spans:
            span = span.removeprefix("build/native/bin/").removeprefix("wine ").split("build/windows/bin/")[-1]
            if re.match(r"(scripts/[\w-]+|tessolan-lab|tessolan-e2e(\.exe)?|vorlax-standin(\.exe)?)(\s|$)", span):
                yield from command_findings(document, number, span, helps)


def program_commits_since(commit):
    """The commits after COMMIT that changed what the programs do, newest first."""
    done = subprocess.run(["git", "-C", str(ROOT), "log", "--format=%h %s", f"{commit}..HEAD", "--", *PROGRAM_PATHS],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise ToolError(f"git does not know commit {commit}: {done.stderr.strip()}")
    return done.stdout.splitlines()


STATED_COMMITS = {
    # document: the pattern of the commit it says it was made on
    "README.md": re.compile(r"recorded under Wine on commit `([0-9a-f]{7,40})`"),
    "docs/performance.md": re.compile(r"^- Commit ([0-9a-f]{7,40})"),
    "docs/soak.md": re.compile(r"`scripts/soak --minutes \d+` on commit `([0-9a-f]{7,40})`"),
}


def check_commits():
    shallow = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "--is-shallow-repository"],
                             capture_output=True, text=True).stdout.strip() == "true"
    for document, pattern in STATED_COMMITS.items():
        stated = [(n, m.group(1)) for n, line in lines_of(document) for m in [pattern.search(line)] if m]
        if not stated:
            yield Finding(document, 0, f"states no commit it was made on ({pattern.pattern})")
            continue
        if shallow:
            continue
        for number, commit in stated:
            later = program_commits_since(commit)
            if later:
                yield Finding(document, number, f"was made on {commit}, older than {len(later)} later commit(s) "
                                                f"changing the programs, the last {later[0]}")


def check_performance_page():
    """docs/performance.md is exactly its template filled from docs/performance.json."""
    page = ROOT / "docs/performance.md"
    results = json.loads(page.with_suffix(".json").read_text(encoding="utf-8"))
    try:
        expected = report.render(results, (ROOT / "docs/performance.md.in").read_text(encoding="utf-8"))
    except KeyError as missing:
        yield Finding("docs/performance.md", 0, f"its template asks for {missing}, which docs/performance.json "
                                                "lacks: measure again with scripts/measure")
        return
    if expected != page.read_text(encoding="utf-8"):
        yield Finding("docs/performance.md", 0, "differs from docs/performance.md.in filled from "
                                                "docs/performance.json: render it with scripts/measure --render")


def saved_figure(results, path):
    value = results
    for key in path.split("."):
        value = value[int(key)] if isinstance(value, list) else value[key]
    return value


def source_figure(source, key):
    """A figure of saved results: by dotted path or function in a .json file, by the first group
    of a pattern in a text file (the output a run saved; several groups are joined by " / ")."""
    text = (ROOT / source).read_text(encoding="utf-8")
    if source.endswith(".json"):
        results = json.loads(text)
        return str(key(results) if callable(key) else saved_figure(results, key))
    match = re.search(key, text, re.MULTILINE)
    return " / ".join(match.groups()) if match else None


def live_share(clock, gravity):
    """The share played live on the default picture, as README.txt quotes it."""
    def figure(results):
        row = next(r for r in results["keep_up"]
                   if (r["picture"], r["clock"], r["gravity"]) == ("default", clock, gravity))
        return f"{100 * row['played'] / row['pieces']:.0f}"
    return figure


def modelled_fastest(transfer_us):
    """The fastest gravity kept up with on Windows' timer, a look in one transfer, piece clock."""
    return lambda results: model.fastest_gravity(results["model"], "piece", "transfer", transfer_us,
                                                 model.TARGET_TIMER, "follow")


PERFORMANCE = "docs/performance.json"
RECORDING = "docs/tessolan-playing.txt"
SOAK = "docs/soak-run.txt"

# Figures quoted outside the performance page: (document, a pattern whose first group is the
# figure as quoted, the saved results it came from, where it is in them).
QUOTED_FIGURES = [
    ("packaging/README.txt", r"played (\S+) % of the pieces at 10 ms", PERFORMANCE, live_share("piece", 10)),
    ("packaging/README.txt", r"and (\S+) % at 20 ms a row\.", PERFORMANCE, live_share("piece", 20)),
    ("packaging/README.txt", r"it played (\S+) % at 10 ms", PERFORMANCE, live_share("steady", 10)),
    ("packaging/README.txt", r"and (\S+) % at 20 ms a row:", PERFORMANCE, live_share("steady", 20)),
    ("packaging/README.txt", r"with a game of (.+) a row$", PERFORMANCE, modelled_fastest(100)),
    ("packaging/README.txt", r"and of (.+) a row when it takes 20 ms", PERFORMANCE, modelled_fastest(20000)),
    ("README.md", r"recorded under Wine on commit `(\w+)`", RECORDING, r"^commit (\w+)"),
    ("README.md", r"^`(pieces=\d+ lines=\d+ over=\w+ after \d+ s)`", RECORDING,
     r"play: (pieces=\d+ lines=\d+ over=\w+ after \d+ s)"),
    ("docs/soak.md", r"on commit `(\w+)`", SOAK, r"; commit (\w+)"),
    ("docs/soak.md", r"^\| Games started \| (\d+) \|", SOAK, r"^soak: (\d+) games"),
    ("docs/soak.md", r"^\| Pieces logged / keyed by Tessolan \| (\d+ / \d+) \|", SOAK,
     r"games, (\d+) pieces logged, (\d+) keyed"),
    ("docs/soak.md", r"^\| Load average \(1 min\), start / end \| (\S+ / \S+) \|", SOAK,
     r"start minute=0 .* load=([\d.]+),.*\n(?:.*\n)*?.*end minute=\d+ .* load=([\d.]+),"),
]


def check_quoted_figures(quoted=None):
    for document, pattern, source, key in QUOTED_FIGURES if quoted is None else quoted:
        if not (ROOT / source).is_file():
            yield Finding(document, 0, f"quotes figures from {source}, which is missing")
            continue
        expected = source_figure(source, key)
        found = [(n, m) for n, line in lines_of(document) for m in [re.search(pattern, line)] if m]
        if not found:
            yield Finding(document, 0, f"no longer says '{pattern}', which the figures check reads")
        for number, match in found:
            if match.group(1) != expected:
                yield Finding(document, number, f"quotes {match.group(1)} where {source} gives {expected}")


def check(lab, e2e=None):
    helps = Helps(lab, e2e)
    findings = []
    for document in DOCUMENTS:
        findings += check_paths(document)
        findings += check_commands(document, helps)
    findings += check_commits()
    findings += check_performance_page()
    findings += check_quoted_figures()
    return findings


def main(argv):
    parser = option_parser("scripts/check-docs", __doc__)
    parser.add_argument("--lab", default="build/native/bin/tessolan-lab", help="the native lab to ask")
    parser.add_argument("--e2e", nargs="+", metavar="WORD",
                        help="the command that runs tessolan-e2e (for example wine build/windows/bin/tessolan-e2e.exe); "
                             "without it its subcommands are not checked")
    options = parser.parse_args(argv)
    lab = ROOT / options.lab
    if not lab.is_file():
        raise ToolError(f"no lab at {lab}: build the native preset first")
    findings = check(lab, options.e2e)
    for finding in findings:
        print(f"check-docs: {finding}")
    print(f"check-docs: {len(DOCUMENTS)} documents, {len(findings)} findings")
    return 1 if findings else 0
