#!/usr/bin/env python3
"""How fast the DOS build runs in DOSBox at fixed cycles: the work of each
frame timed inside DOS, and the fewest cycles at which a steered game keeps
every retrace.

  dos_speed.py [--frames N] [--cycles N,...] [--search] NAME=DOS_BUILD...

Each DOS_BUILD is a folder scripts/build-dos made, with PWTIME.COM in its
test-programs/. The game is the native autopilot's, its keys typed through the
BIOS; build/ must hold the native tools. With --search, each build's fewest cycles (to 250) follows."""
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
# A frame that takes more than one and a half refreshes missed a retrace.
MISSED = 1.5 * PIT_HZ / 70.086


def autopilot_keys(frames):
    return subprocess.run([os.path.join(ROOT, "scripts/autopilot-keys"), "--max-frames", str(frames)], check=True,
                          capture_output=True).stdout.decode().strip()


def timed_run(build, cycles, keys, frames):
    """(work ticks, period ticks) of every frame but the first few."""
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([os.path.join(BUILD, "tools/dos_replay/plasmaworm-dos-job"), "write", directory,
                        "--keys", keys, "--max-frames", str(frames)], check=True)
        shutil.copy(os.path.join(build, "test-programs", "PWTIME.COM"), directory)
        subprocess.run([os.path.join(ROOT, "scripts/dosbox-run"), directory, "--cycles", str(cycles), "PWTIME.COM"],
                       check=True, timeout=600)
        data = open(os.path.join(directory, "TIMING.OUT"), "rb").read()
    pairs = [(int.from_bytes(data[i:i + 2], "little"), int.from_bytes(data[i + 2:i + 4], "little"))
             for i in range(0, len(data), 4)]
    return pairs[3:]


def summary(pairs):
    work = sorted(1000 * w / PIT_HZ for w, _ in pairs)
    missed = sum(1 for _, period in pairs if period > MISSED)
    seconds = sum(period for _, period in pairs) / PIT_HZ
    return {"median_ms": statistics.median(work), "p10_ms": work[len(work) // 10],
            "p90_ms": work[len(work) * 9 // 10], "max_ms": work[-1], "missed": missed,
            "fps": len(pairs) / seconds}


def report(name, cycles, s):
    print(f"{name:>8} {cycles:>7} cycles: work {s['median_ms']:6.2f} ms median "
          f"(p10 {s['p10_ms']:.2f}, p90 {s['p90_ms']:.2f}, max {s['max_ms']:.2f}), "
          f"{s['fps']:.2f} fps, {s['missed']} missed retraces", flush=True)


def fewest_cycles(name, build, keys, frames):
    low, high = 2000, 200000  # low misses retraces, high keeps them all
    while high - low > 250:
        middle = (low + high) // 2
        s = summary(timed_run(build, middle, keys, frames))
        report(name, middle, s)
        if s["missed"]:
            low = middle
        else:
            high = middle
    return high


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frames", type=int, default=900)
    parser.add_argument("--cycles", default="30000,57000")
    parser.add_argument("--search", action="store_true")
    parser.add_argument("builds", nargs="+")
    options = parser.parse_args()
    builds = [build.split("=", 1) for build in options.builds]
    keys = autopilot_keys(options.frames)
    runs = [(name, path, int(cycles)) for cycles in options.cycles.split(",") for name, path in builds]
    with ThreadPoolExecutor(max_workers=1) as pool:
        results = list(pool.map(lambda run: summary(timed_run(run[1], run[2], keys, options.frames)), runs))
    for (name, _, cycles), s in zip(runs, results):
        report(name, cycles, s)
    if options.search:
        with ThreadPoolExecutor(max_workers=len(builds)) as pool:
            fewest = list(pool.map(lambda build: fewest_cycles(*build, keys, options.frames), builds))
        for (name, _), cycles in zip(builds, fewest):
            print(f"{name}: fewest fixed cycles holding 70 fps with no missed retrace: {cycles}")


main()
