"""The builds the commands run: configured from the presets into folders that environment
variables may choose, relative to the repository's root."""

import subprocess

from .common import ROOT, ToolError, cores, from_root

_set_up = False


def set_up():
    """Installs what is missing (scripts/setup), once per command."""
    global _set_up
    if not _set_up:
        subprocess.run([str(ROOT / "scripts/setup")], check=True, cwd=ROOT)
        _set_up = True


def build(preset, folder, targets):
    configure = subprocess.run(["cmake", "--preset", preset, "-B", str(folder)], cwd=ROOT,
                               stdout=subprocess.DEVNULL, check=False)
    made = configure.returncode == 0 and subprocess.run(
        ["cmake", "--build", str(folder), f"-j{cores()}", "--target", *targets], cwd=ROOT,
        stdout=subprocess.DEVNULL, check=False).returncode == 0
    if not made:
        raise ToolError(f"the {preset} build of {', '.join(targets)} in {folder} failed")
    return folder / "bin"


def native_folder():
    return from_root("TESSOLAN_NATIVE_BUILD", "build/native")


def windows_folder():
    return from_root("TESSOLAN_WINDOWS_BUILD", "build/windows")


def native_lab():
    """tessolan-lab, built in $TESSOLAN_NATIVE_BUILD (default build/native)."""
    return build("native", native_folder(), ["tessolan-lab"]) / "tessolan-lab"


def built_native_lab():
    """tessolan-lab as last built, built first only when it is not there: the GUI tests ask the
    game log's tools many times a second, after scripts/test has built it."""
    lab = native_folder() / "bin" / "tessolan-lab"
    return lab if lab.exists() else native_lab()


def windows_programs(targets):
    """The folder of the Windows programs, built in $TESSOLAN_WINDOWS_BUILD (default build/windows)."""
    set_up()
    return build("windows", windows_folder(), targets)
