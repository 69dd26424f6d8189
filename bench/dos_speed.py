#!/usr/bin/env python3
"""How fast the DOS build runs in DOSBox at fixed cycles: the work of each
frame timed inside DOS, and the fewest cycles at which a steered game keeps
every retrace.

  dos_speed.py [--frames N] [--cycles N,...] [--core normal|auto,...] [--search [--step N]]
               [--jobs N] [NAME=DOS_BUILD...]

Each DOS_BUILD is a folder scripts/build-dos made, with PWTIME.COM in its
test-programs/ (build-dos/ when none is named). The game is the native autopilot's, its keys typed through the
BIOS; build/ must hold the native tools. Every build is run on every core
(DOSBox's core=normal, its interpreter, or core=auto, its dynamic core in
protected mode; cputype=auto) at every cycles count, one line each, the
builds and cores side by side. The work of a frame is given in milliseconds
and in DOSBox cycles (the milliseconds times the cycles a millisecond). With
--search, each build's fewest cycles on each core (to --step) follows."""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
BUILD = os.environ.get("PLASMAWORM_BUILD", os.path.join(ROOT, "build"))
PIT_HZ = 1193182
REFRESH_HZ = 70.086
# A frame that takes more than one and a half refreshes missed a retrace.
MISSED = 1.5 * PIT_HZ / REFRESH_HZ
CORES = ("normal", "auto", "dynamic", "simple")


def autopilot_keys(frames):
    return subprocess.run([os.path.join(ROOT, "scripts/autopilot-keys"), "--max-frames", str(frames)], check=True,
                          capture_output=True).stdout.decode().strip()


def timed_run(build, core, cycles, keys, frames):
    """(work ticks, period ticks) of every frame but the first few, and the
    PIT ticks from the first retrace to the last by the BIOS clock."""
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([os.path.join(BUILD, "tools/dos_replay/plasmaworm-dos-job"), "write", directory,
                        "--keys", keys, "--max-frames", str(frames)], check=True)
        shutil.copy(os.path.join(build, "test-programs", "PWTIME.COM"), directory)
        subprocess.run([os.path.join(ROOT, "scripts/dosbox-run"), directory, "--cycles", str(cycles),
                        "--core", core, "PWTIME.COM"], check=True, timeout=900,
                       env=dict(os.environ, PLASMAWORM_DOSBOX_TIMEOUT="800"))
        data = open(os.path.join(directory, "TIMING.OUT"), "rb").read()
        # A PWTIME.COM of before RUN.OUT writes none.
        run_file = os.path.join(directory, "RUN.OUT")
        clock = open(run_file, "rb").read() if os.path.exists(run_file) else None
    pairs = [(int.from_bytes(data[i:i + 2], "little"), int.from_bytes(data[i + 2:i + 4], "little"))
             for i in range(0, len(data), 4)]
    elapsed = None if clock is None else \
        (int.from_bytes(clock[4:8], "little") - int.from_bytes(clock[0:4], "little")) * 65536
    return pairs[3:], len(pairs), elapsed


def summary(run, cycles):
    pairs, frames, elapsed = run
    work = sorted(1000 * w / PIT_HZ for w, _ in pairs)
    # A frame missed a retrace when it took more than one and a half
    # refreshes, or worked that long. A frame of over 55 ms, which the PIT's
    # count cannot tell, shows in the run's length by the BIOS clock, which is
    # good to a tick either way: more refreshes than frames by more than the
    # refreshes of two ticks are missed retraces too.
    missed = sum(1 for w, period in pairs if period > MISSED or w > MISSED)
    seconds = sum(period for _, period in pairs) / PIT_HZ
    if elapsed is not None:
        refreshes = elapsed * REFRESH_HZ / PIT_HZ
        if refreshes - frames > 2 * 65536 * REFRESH_HZ / PIT_HZ:
            missed = max(missed, round(refreshes - frames))
            seconds = elapsed / PIT_HZ * len(pairs) / frames
    median = statistics.median(work)
    # Frames of over 55 ms on the whole: the work the PIT gave went round too.
    beyond = elapsed is not None and elapsed / frames > 65536
    return {"beyond": beyond, "median_ms": median, "p10_ms": work[len(work) // 10], "p90_ms": work[len(work) * 9 // 10],
            "max_ms": work[-1], "median_cycles": median * cycles, "max_cycles": work[-1] * cycles,
            "missed": missed, "fps": len(pairs) / seconds}


def report(name, core, cycles, s):
    if s["beyond"]:
        print(f"{name:>10} {core:>6} {cycles:>7} cycles: frames of over 55 ms, more than the PIT's count times, "
              f"{s['fps']:.2f} fps, {s['missed']} missed retraces", flush=True)
        return
    print(f"{name:>10} {core:>6} {cycles:>7} cycles: work {s['median_ms']:6.2f} ms median "
          f"(p10 {s['p10_ms']:.2f}, p90 {s['p90_ms']:.2f}, max {s['max_ms']:.2f}) = "
          f"{s['median_cycles'] / 1000:.1f}k cycles (max {s['max_cycles'] / 1000:.1f}k), "
          f"{s['fps']:.2f} fps, {s['missed']} missed retraces", flush=True)


def fewest_cycles(name, build, core, keys, frames, step):
    low, high = 2000, 200000  # low misses retraces, high keeps them all
    while high - low > step:
        middle = (low + high) // 2
        s = summary(timed_run(build, core, middle, keys, frames), middle)
        report(name, core, middle, s)
        if s["missed"]:
            low = middle
        else:
            high = middle
    return high


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=900)
    parser.add_argument("--cycles", default="30000,57000")
    parser.add_argument("--core", default="auto", help="DOSBox cores, comma-separated: normal, auto")
    parser.add_argument("--search", action="store_true")
    parser.add_argument("--step", type=int, default=250, help="the search's resolution in cycles")
    parser.add_argument("--jobs", type=int, default=1, help="DOSBox runs at a time")
    parser.add_argument("builds", nargs="*", default=[f"build-dos={os.path.join(ROOT, 'build-dos')}"])
    options = parser.parse_args()
    builds = [build.split("=", 1) for build in options.builds]
    cores = options.core.split(",")
    for core in cores:
        if core not in CORES:
            parser.error(f"--core takes {', '.join(CORES)}, not {core!r}")
    keys = autopilot_keys(options.frames)
    runs = [(name, path, core, int(cycles)) for cycles in options.cycles.split(",") for core in cores
            for name, path in builds]
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        results = list(pool.map(lambda run: summary(timed_run(run[1], run[2], run[3], keys, options.frames), run[3]),
                                runs))
    for (name, _, core, cycles), s in zip(runs, results):
        report(name, core, cycles, s)
    if options.search:
        searches = [(name, path, core) for core in cores for name, path in builds]
        with ThreadPoolExecutor(max_workers=max(options.jobs, len(searches))) as pool:
            fewest = list(pool.map(lambda search: fewest_cycles(*search, keys, options.frames, options.step),
                                   searches))
        for (name, _, core), cycles in zip(searches, fewest):
            print(f"{name} on core={core}: fewest fixed cycles holding 70 fps with no missed retrace: {cycles}")


main()
