"""The Wine environment of scripts/lib/wine-env.sh (a private prefix, a virtual display when
needed, the prefix's own Wine server), held open by a bash process for as long as a `with`
block runs, so that starting and stopping it stay written once, in that file."""

import os
import subprocess

from .common import ROOT, ToolError

# The holder ignores Ctrl+C and stops the environment when its standard input closes, which
# happens also when the command is killed.
_HOLDER = r"""
source "$1"
trap '' INT
wine_env_start "$2" >&2 || exit 1
printf 'TESSOLAN_VIRTUAL_DISPLAY=%s\0' "${_wine_env_xvfb_pid:+1}"
env -0
printf '\0'
read -r _ || true
wine_env_stop
"""


class WineEnvironment:
    """env: the environment for Wine's programs; virtual_display: whether a virtual display was started."""

    def __init__(self, folder, use_current_display=False):
        self._folder = folder
        self._use_current = use_current_display
        self._holder = None
        self.env = None
        self.virtual_display = False

    def __enter__(self):
        self._holder = subprocess.Popen(
            ["bash", "-c", _HOLDER, "wine-env", str(ROOT / "scripts/lib/wine-env.sh"),
             "1" if self._use_current else "0"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            env={**os.environ, "TESSOLAN_WINE_DIR": str(self._folder)})
        data = b""
        while not data.endswith(b"\0\0"):
            chunk = self._holder.stdout.read1(65536)
            if not chunk:
                self._holder.wait()
                raise ToolError(f"the Wine environment in {self._folder} did not start")
            data += chunk
        self.env = dict(entry.split("=", 1) for entry in data.decode().split("\0") if "=" in entry)
        self.virtual_display = self.env.pop("TESSOLAN_VIRTUAL_DISPLAY") == "1"
        return self

    def __exit__(self, *_):
        self._holder.stdin.close()
        self._holder.wait()
