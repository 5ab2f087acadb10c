"""Running programs: in the foreground with their output, and in the background, stopped on
the way out whatever happens."""

import subprocess
import time

from .common import ToolError


def run(argv, *, cwd=None, env=None, timeout=None, check=True):
    """The finished process with its output as text (carriage returns dropped, as Wine's
    programs end their lines with them); with CHECK a non-zero exit status is an error."""
    try:
        done = subprocess.run([str(arg) for arg in argv], cwd=cwd, env=env, timeout=timeout,
                              capture_output=True, text=True, check=False)
    except subprocess.TimeoutExpired:
        raise ToolError(f"{' '.join(map(str, argv))} did not end within {timeout} s") from None
    done.stdout = done.stdout.replace("\r", "")
    done.stderr = done.stderr.replace("\r", "")
    if check and done.returncode != 0:
        raise ToolError(f"{' '.join(map(str, argv))} failed with exit status {done.returncode}: "
                        f"{done.stderr.strip()}")
    return done


def wine(program, args, *, env, cwd=None, timeout=None, check=False):
    return run(["wine", program, *args], cwd=cwd, env=env, timeout=timeout, check=check)


class Background:
    """A program running beside the command; stopped when the `with` block is left."""

    def __init__(self, argv, *, cwd=None, env=None, output=None):
        self._output = open(output, "ab") if output else subprocess.DEVNULL
        self.process = subprocess.Popen([str(arg) for arg in argv], cwd=cwd, env=env,
                                        stdout=self._output, stderr=subprocess.STDOUT)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()

    def running(self):
        return self.process.poll() is None

    def wait(self, seconds):
        """True once the program has ended, false when it is still running after SECONDS."""
        deadline = time.monotonic() + seconds
        while self.running():
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.2)
        return True

    def stop(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.process.wait()
        if self._output is not subprocess.DEVNULL:
            self._output.close()
