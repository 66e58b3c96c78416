#!/usr/bin/env python3
"""kestro.exe as whole processes under Wine, against trivial_window.exe (the
floor: the same window doing the same job with bare calls), in interleaved
pairs.

  silent run     "kestro.exe /s" against "trivial_window.exe /s" with a history
                 of 15 and of 1,000 entries, and with all five histories of
                 15 entries and every history's option on: from the start of
                 the process to its end. Before every run the history, the settings file
                 (option on) and the autostart value are set up; after it,
                 the job is checked (history key empty, autostart value and
                 settings file written).
  silent run, no window   the same with all five histories, against
                 "trivial_window.exe /s --no-window": the same registry and
                 file work with no window at all.
  /clear all     "kestro.exe /clear all" against what a user would run
                 instead: one "reg delete <key> /va /f" per history, started
                 one after another (the sum of the five processes), each from
                 all five histories of 15 entries; kestro.exe's job is checked.
  start-up       "kestro.exe" against "trivial_window.exe" with a history of
                 100,000 entries: from the start of the process until its main
                 window is active and answers; window_watch.exe then ends the
                 process, after checking that its address box holds every
                 entry. Peak memory is that of the same runs.

Every figure is the operating system's own accounting of the finished Wine
process (wait4: user + system CPU time, peak resident set), and wall time
around it. The registry lives in the Wine server, a process of its own, so
a second CPU figure adds what the prefix's server spent during the run
(/proc, in clock ticks of 10 ms; it also serves window_watch.exe meanwhile,
alike for both programs). A pair is one run of each, one right after the other, the order
alternating from pair to pair; the ratio kestro.exe / floor is taken pair by
pair and printed as its median, quartiles and minimum-maximum. One run of
each before the first pairs is not counted (it fills the file cache). A
start-up takes about 20 s under Wine here, so it has fewer pairs by default.

Run by scripts/bench.sh, which sets up the Wine prefix, display and server and
passes the build folder. Options: --pairs N (silent runs, 15), --startup-pairs
N (5), --only silent|startup; others are ignored.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# Programs copied into one scratch folder of the prefix's drive C, so that
# both find the settings file kestro.ini beside them and write the same
# autostart command.
SCRATCH = "kestrove-bench"
COPIED = ("kestro.exe", "trivial_window.exe", "bench_state.exe")

RUN_LIMIT = 120  # seconds; a run that takes longer fails the bench
# Setting up a history keeps the Wine server busy for a moment after the
# setting process has gone: every measured run starts after the same pause.
SETTLE = 0.5


class BenchError(Exception):
    pass


def wine_server():
    """The process id of the prefix's Wine server: the one whose working
    folder is named after the prefix's device and inode."""
    prefix = os.stat(os.environ["WINEPREFIX"])
    tail = "/server-%x-%x" % (prefix.st_dev, prefix.st_ino)
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as comm:
                if comm.read().startswith("wineserver") and os.readlink(f"/proc/{entry}/cwd").endswith(tail):
                    return int(entry)
        except OSError:
            continue
    raise BenchError("the prefix's Wine server is not running")


def cpu_seconds(pid):
    """User + system CPU time of a running process, from /proc."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Bench:
    def __init__(self, build):
        self.build = build
        self.server = wine_server()
        prefix = os.environ["WINEPREFIX"]
        self.folder = os.path.join(prefix, "drive_c", SCRATCH)
        os.makedirs(self.folder, exist_ok=True)
        for name in COPIED:
            shutil.copyfile(os.path.join(build, name), os.path.join(self.folder, name))
        # What the last measured program wrote, for the message when it fails.
        self.said = tempfile.TemporaryFile()
        settings = os.path.join(self.folder, "kestro.ini")  # left by an earlier bench
        if os.path.exists(settings):
            os.remove(settings)

    def windows_path(self, name):
        return "C:\\" + SCRATCH + "\\" + name

    def state(self, *args):
        """Runs bench_state.exe and returns what it wrote. Its own failures
        say what it saw on a line; a failure with no such line is a start
        that Wine failed before the program ran, which is tried again."""
        command = ' '.join(map(str, args))
        for attempt in range(1, 4):
            result = subprocess.run(["wine", self.windows_path("bench_state.exe"), *map(str, args)],
                                    cwd=self.folder, stdin=subprocess.DEVNULL, capture_output=True,
                                    timeout=RUN_LIMIT)
            text = result.stdout.decode("utf-8", "replace").strip()
            if result.returncode == 0:
                return text
            if text.startswith("bench_state:"):
                raise BenchError(f"bench_state {command}: {text}")
            errors = result.stderr.decode("utf-8", "replace").strip()
            print(f"  (bench_state {command}: exit status {result.returncode}, nothing said, try {attempt};"
                  f" Wine: {errors or 'nothing'})")
            time.sleep(SETTLE)
        raise BenchError(f"bench_state {command}: exit status {result.returncode} three times, nothing said")

    def last_said(self):
        self.said.seek(0)
        text = self.said.read().decode("utf-8", "replace").strip()
        return text[-500:] or "nothing"

    def run(self, exe, *args):
        """Runs one program to its end: (wall s, CPU s, CPU with the server's share s,
        peak resident MiB), exit code."""
        time.sleep(SETTLE)
        return self.run_command(["wine", self.windows_path(exe), *args])

    def run_sequence(self, commands):
        """Runs the commands one after another, each to its end: the sums of
        their figures (the largest peak memory), and exit code 0; a command
        that ends with another fails the bench with what it said."""
        time.sleep(SETTLE)
        total = [0.0, 0.0, 0.0, 0.0]
        code = 0
        for command in commands:
            figures, status = self.run_command(command)
            total = [total[0] + figures[0], total[1] + figures[1], total[2] + figures[2], max(total[3], figures[3])]
            if status != 0:
                raise BenchError(f"{' '.join(command[1:])} ended with exit code {status}; it said: {self.last_said()}")
        return tuple(total), code

    def run_command(self, argv):
        what = " ".join(argv[1:])
        server_start = cpu_seconds(self.server)
        start = time.perf_counter()
        self.said.seek(0)
        self.said.truncate()
        process = subprocess.Popen(argv, cwd=self.folder,
                                   stdin=subprocess.DEVNULL, stdout=self.said, stderr=subprocess.STDOUT)
        timer = threading.Timer(RUN_LIMIT, lambda: os.kill(process.pid, signal.SIGKILL))
        timer.start()
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        server = cpu_seconds(self.server) - server_start
        timed_out = not timer.is_alive()
        timer.cancel()
        process.returncode = os.waitstatus_to_exitcode(status)
        if timed_out:
            raise BenchError(f"{what} ran longer than {RUN_LIMIT} s")
        cpu = usage.ru_utime + usage.ru_stime
        return (wall, cpu, cpu + server, usage.ru_maxrss / 1024), process.returncode


class Watch:
    """window_watch.exe, running beside the measured programs."""

    def __init__(self, build, end_on_activation):
        args = ["wine", os.path.join(build, "window_watch.exe")]
        if end_on_activation:
            args.append("--end-on-activation")
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        if self.line(60) != "ready":
            raise BenchError("window_watch.exe did not start")

    def line(self, timeout):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if not ready:
            raise BenchError("window_watch.exe said nothing")
        return self.process.stdout.readline().decode().strip()

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def spread(values):
    """median, lower quartile, upper quartile, minimum, maximum"""
    if len(values) < 2:
        v = values[0]
        return v, v, v, v, v
    q1, q2, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q2, q1, q3, min(values), max(values)


HEADER = ("{:<36} {:>7}  {:>15}  {:>15}  {:>11}  {:>11}".format(
    "ratio kestro.exe / floor", "median", "quartiles", "min-max", "kestro.exe", "floor"))


def print_rows(title, pairs, unit_names):
    print(f"\n{title} ({len(pairs)} pairs)")
    print(HEADER)
    for index, (name, unit) in enumerate(unit_names):
        ratios = [a[index] / b[index] for a, b in pairs]
        median, q1, q3, low, high = spread(ratios)
        a_median = statistics.median(a[index] for a, _ in pairs)
        b_median = statistics.median(b[index] for _, b in pairs)
        print("  {:<34} {:>6.2f}x  {:>6.2f}x-{:>6.2f}x  {:>6.2f}x-{:>6.2f}x  {:>8.3f} {:<3} {:>7.3f} {:<3}".format(
            name, median, q1, q3, low, high, a_median, unit, b_median, unit))
    sys.stdout.flush()


FIGURES = [("wall", "s"), ("CPU (user + system)", "s"), ("CPU with the Wine server's share", "s"),
           ("peak resident memory", "MiB")]


def silent_runs(bench, pairs, history, every_history=False):
    prepare, check = ("silent-all-prepare", "silent-all-check") if every_history else ("silent-prepare", "silent-check")

    def one(exe):
        bench.state(prepare, history)
        figures, code = bench.run(exe, "/s")
        if code == 3:
            raise BenchError(f"{exe} /s painted")
        if code != 0:
            raise BenchError(f"{exe} /s ended with exit code {code}")
        bench.state(check)
        return figures

    one("kestro.exe")
    one("trivial_window.exe")
    results = []
    for i in range(pairs):
        if i % 2 == 0:
            a = one("kestro.exe")
            b = one("trivial_window.exe")
        else:
            b = one("trivial_window.exe")
            a = one("kestro.exe")
        results.append((a, b))
    what = f"all five histories of {history:,} entries each" if every_history else f"history of {history:,} entries"
    print_rows(f"Silent run, {what}: from start to end", results, FIGURES)


def paired(pairs, one_a, one_b):
    """One uncounted run of each, then interleaved pairs."""
    one_a()
    one_b()
    results = []
    for i in range(pairs):
        if i % 2 == 0:
            a = one_a()
            b = one_b()
        else:
            b = one_b()
            a = one_a()
        results.append((a, b))
    return results


def silent_runs_without_window(bench, pairs):
    def one(exe, *args):
        bench.state("silent-all-prepare", 15)
        figures, code = bench.run(exe, *args)
        if code != 0:
            raise BenchError(f"{exe} {' '.join(args)} ended with exit code {code}; it said: {bench.last_said()}")
        bench.state("silent-all-check")
        return figures

    results = paired(pairs, lambda: one("kestro.exe", "/s"), lambda: one("trivial_window.exe", "/s", "--no-window"))
    print_rows("Silent run, all five histories of 15 entries, against the same registry and file work with no"
               " window", results, FIGURES)


def clear_all_runs(bench, pairs):
    keys = bench.state("history-keys").splitlines()

    def kestrove():
        bench.state("silent-all-prepare", 15)
        figures, code = bench.run("kestro.exe", "/clear", "all")
        if code != 0:
            raise BenchError(f"kestro.exe /clear all ended with exit code {code}; it said: {bench.last_said()}")
        bench.state("cleared-check")
        return figures

    def reg_sequence():
        bench.state("silent-all-prepare", 15)
        figures, _ = bench.run_sequence([["wine", "reg", "delete", key, "/va", "/f"] for key in keys])
        return figures

    results = paired(pairs, kestrove, reg_sequence)
    print_rows(f"kestro.exe /clear all against {len(keys)} reg delete <key> /va /f one after another", results,
               FIGURES)


def startup_runs(bench, watch, pairs, history, warm_up):
    def one(exe):
        figures, _ = bench.run(exe)
        said = watch.line(RUN_LIMIT)
        if said != f"ended {history}":
            raise BenchError(f"{exe}: the active window's address box: {said} (expected {history} items)")
        return figures

    if warm_up:
        one("kestro.exe")
        one("trivial_window.exe")
    results = []
    for i in range(pairs):
        if i % 2 == 0:
            a = one("kestro.exe")
            b = one("trivial_window.exe")
        else:
            b = one("trivial_window.exe")
            a = one("kestro.exe")
        results.append((a, b))
    print_rows(f"Start-up with a history of {history:,} entries: until the window is active", results, FIGURES)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the folder of kestro.exe and the bench programs")
    parser.add_argument("--pairs", type=int, default=15, help="pairs of silent runs per history size")
    parser.add_argument("--startup-pairs", type=int, default=5, help="pairs of start-ups")
    parser.add_argument("--only", choices=("silent", "startup"))
    options, _ = parser.parse_known_args()

    print(__doc__.split("\n\n")[0].replace("\n", " ").strip())
    print("Ratios: kestro.exe / floor, pair by pair; medians of each program beside them.")
    bench = Bench(options.build)
    try:
        if options.only != "startup":
            watch = Watch(options.build, end_on_activation=False)
            try:
                for history in (15, 1000):
                    silent_runs(bench, options.pairs, history)
                silent_runs(bench, options.pairs, 15, every_history=True)
                silent_runs_without_window(bench, options.pairs)
                clear_all_runs(bench, options.pairs)
            finally:
                watch.close()
        if options.only != "silent":
            bench.state("history", 100000)
            watch = Watch(options.build, end_on_activation=True)
            try:
                startup_runs(bench, watch, options.startup_pairs, 100000, warm_up=options.only == "startup")
            finally:
                watch.close()
    except BenchError as error:
        print(f"!! {error}")
        return 1
    finally:
        bench.state("clean-up")
    return 0


if __name__ == "__main__":
    sys.exit(main())
