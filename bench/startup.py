#!/usr/bin/env python3
"""Start-up figures of the built program beside a C++ hello world and dialog (figures only).

Prints, as the median of RUNS runs each:
  - a headless run that ends at once (standard input empty: the first entry meets its end),
    against a C++ hello world built here with the same compiler;
  - start to first prompt in a terminal (a pseudo-terminal; the prompt is there when the
    program shows the terminal's cursor) and the peak RSS of that run, against
    `dialog --inputbox` (start to its box drawn, and its peak RSS).
Usage: bench/startup.py [runs]   (from the top of the tree, after a build)
"""
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

BINARY = "build/molvekan"
RUNS = int(sys.argv[1]) if len(sys.argv) > 1 else 20
ENVIRONMENT = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor", MOLVEKAN_DISPLAY="", DISPLAY="",
                   WAYLAND_DISPLAY="", LINES="30", COLUMNS="80")


def build_hello(folder):
    source = os.path.join(folder, "hello.cpp")
    with open(source, "w", encoding="utf-8") as out:
        out.write('#include <iostream>\nint main() { std::cout << "hello\\n"; }\n')
    binary = os.path.join(folder, "hello")
    subprocess.run(["g++", "-O2", "-o", binary, source], check=True)
    return binary


def timed_run(argv):
    """Seconds of a run to its end, standard input and output empty."""
    start = time.perf_counter()
    with open(os.devnull, "rb") as nothing, open(os.devnull, "wb") as sink:
        subprocess.run(argv, stdin=nothing, stdout=sink, stderr=sink, env=ENVIRONMENT, check=False)
    return time.perf_counter() - start, 0


def peak_rss(pid):
    """The process's peak resident set so far (KiB): VmHWM, which starts anew at exec, unlike the
    rusage of a forked child, which counts the forking process's memory too."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def until_shown(argv, shown):
    """Seconds until the output on a pseudo-terminal holds `shown` and the peak RSS then; then
    the run is ended by SIGTERM (a key would not do: the program's break waits for one more key,
    after dropping those typed ahead)."""
    start = time.perf_counter()
    pid, fd = pty.fork()
    if pid == 0:
        os.execvpe(argv[0], argv, ENVIRONMENT)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 80, 0, 0))
    output = b""
    elapsed = None
    while elapsed is None:
        ready, _, _ = select.select([fd], [], [], 10)
        if not ready:
            break
        try:
            output += os.read(fd, 65536)
        except OSError:
            break
        if shown in output:
            elapsed = time.perf_counter() - start
    peak = peak_rss(pid)
    os.kill(pid, signal.SIGTERM)
    deadline = time.time() + 5
    while time.time() < deadline:
        if os.waitpid(pid, os.WNOHANG)[0]:
            break
        try:
            if select.select([fd], [], [], 0.05)[0]:
                os.read(fd, 65536)
        except OSError:
            pass
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
    os.close(fd)
    return elapsed, peak


def median_of(runs):
    times = [t for t, _ in runs if t is not None]
    peaks = [m for _, m in runs]
    return (statistics.median(times) if times else float("nan")), statistics.median(peaks)


def main():
    if not os.access(BINARY, os.X_OK):
        sys.exit("build the program first (make test or make bench)")
    with tempfile.TemporaryDirectory() as folder:
        hello = build_hello(folder)
        hello_time, _ = median_of([timed_run([hello]) for _ in range(RUNS)])
        ends_time, _ = median_of([timed_run([BINARY, "--display=headless"]) for _ in range(RUNS)])
        # The terminal shows its cursor at the first prompt.
        prompt_time, prompt_rss = median_of(
            [until_shown([BINARY, "--display=terminal"], b"\x1b[?25h") for _ in range(RUNS)])
        print(f"C++ hello world:                    {hello_time * 1000:6.2f} ms")
        print(f"headless run that ends at once:     {ends_time * 1000:6.2f} ms"
              f"   ({ends_time / hello_time:.2f} times hello; aim at most 2)")
        print(f"terminal, start to first prompt:    {prompt_time * 1000:6.2f} ms   peak RSS {prompt_rss / 1024:5.1f} MiB"
              f"   ({prompt_time / hello_time:.2f} times hello; aim 1.5)")
        if shutil.which("dialog"):
            dialog_time, dialog_rss = median_of(
                [until_shown(["dialog", "--inputbox", "Breite", "8", "40"], b"Breite")
                 for _ in range(RUNS)])
            print(f"dialog --inputbox, start to box:    {dialog_time * 1000:6.2f} ms   peak RSS {dialog_rss / 1024:5.1f} MiB"
                  f"   (the terminal's RSS is {prompt_rss / dialog_rss:.2f} times dialog's; aim 1.3)")
        else:
            print("dialog is not installed (make bench installs it)")


if __name__ == "__main__":
    main()
