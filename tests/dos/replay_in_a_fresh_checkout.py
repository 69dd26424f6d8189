#!/usr/bin/env python3
"""Runs scripts/dos-replay in a copy of the checkout that has no build of its
own, or only the one ./play configures (the game without the tools), and
fails unless it builds what it lacks, says so on standard error, and reports
the game as the native replay does.

  replay_in_a_fresh_checkout.py NATIVE_REPLAY"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GAME = ["--keys", "30:52,60:50", "--summary", "nomonster"]
# ./play's own configuration of build/: the game alone, no tools.
PLAY_CONFIGURE = ["cmake", "-S", ".", "-B", "build", "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                  "-DPLASMAWORM_TOOLS=OFF"]

# name | what the checkout holds before the replay
CASES = [
    ("no build", []),
    ("build/ configured by ./play", [PLAY_CONFIGURE]),
]


def checkout_copy(directory):
    """The sources as they are, without .git and without any build."""
    ignored = shutil.ignore_patterns(".git", "build*")
    shutil.copytree(ROOT, directory, ignore=lambda folder, names: ignored(folder, names) if folder == ROOT else [])


def main():
    native = sys.argv[1]
    expected = subprocess.run([native, *GAME], check=True, capture_output=True, timeout=60).stdout
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("PLASMAWORM_BUILD", "PLASMAWORM_DOS_BUILD")}
    failures = []
    for name, setup in CASES:
        with tempfile.TemporaryDirectory() as directory:
            checkout = os.path.join(directory, "plasmaworm")
            checkout_copy(checkout)
            for command in setup:
                subprocess.run(command, cwd=checkout, check=True, capture_output=True, timeout=120)
            replay = subprocess.run([os.path.join(checkout, "scripts/dos-replay"), *GAME], env=environment,
                                    capture_output=True, timeout=500)
        told = replay.stderr.decode()
        print(f"{name}: status {replay.returncode}\n{told}", end="")
        if replay.returncode != 0 or replay.stdout != expected:
            failures.append(f"{name}: dos-replay printed {replay.stdout!r}, natively {expected!r}")
        for built in ("plasmaworm-dos-job is missing: building it", "PWREPLAY.COM is missing: building"):
            if built not in told:
                failures.append(f"{name}: dos-replay did not say {built!r}")
    if failures:
        sys.exit("\n".join(failures))


main()
