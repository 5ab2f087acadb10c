"""The one reader of counts lines: the `name=value` words that the game log's check, the lab's
race and simulation and the soak's resource counter print, in any order. A field that is asked
for and missing is an error that names it."""

import sys


class MissingField(Exception):
    pass


class Counts:
    """The name=value words of one line; other words (`verify:`) are skipped."""

    def __init__(self, line):
        self.line = line.strip()
        self._values = {}
        for word in self.line.split():
            name, equals, value = word.partition("=")
            if equals and name:
                self._values.setdefault(name, value)

    def __contains__(self, name):
        return name in self._values

    def text(self, name):
        if name not in self._values:
            raise MissingField(f"no field '{name}' in '{self.line}'")
        return self._values[name]

    def number(self, name):
        value = self.text(name)
        try:
            return int(value)
        except ValueError:
            raise MissingField(f"the field '{name}' is '{value}', not a whole number, in '{self.line}'") from None

    def numbers(self, names):
        return {name: self.number(name) for name in names}


def main(argv):
    """count FIELD [LINE]: prints FIELD's value from LINE, or from the first line of standard
    input; exit status 1, naming the field, when it is missing."""
    if not argv or argv[0] in ("-h", "--help") or len(argv) > 2:
        print("usage: tessolan-tool count FIELD [LINE]\n"
              "Prints the value of FIELD=value in LINE (default: the first line of standard input).",
              file=sys.stdout if argv and argv[0] in ("-h", "--help") else sys.stderr)
        return 0 if argv and argv[0] in ("-h", "--help") else 2
    line = argv[1] if len(argv) == 2 else sys.stdin.readline()
    try:
        print(Counts(line).text(argv[0]))
    except MissingField as missing:
        print(f"count: {missing}", file=sys.stderr)
        return 1
    return 0
