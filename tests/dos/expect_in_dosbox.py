#!/usr/bin/env python3
"""Runs one DOS command line in a headless DOSBox and fails unless it prints
the expected line and exits with the expected status.

  expect_in_dosbox.py [--taken KB] DOS_BUILD STATUS TEXT COMMAND...

COMMAND runs in a directory holding the game and the test programs of
DOS_BUILD, after --taken KB of conventional memory have gone to another
program."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")

# The exit status through ERRORLEVEL, which only tests "at least".
STATUS_BATCH = "\r\n".join(
    ["@echo off", "%1 %2 %3 %4 %5 %6 %7 %8 %9 > OUTPUT.TXT"]
    + [f"if errorlevel {n} goto status{n}" for n in range(9, 0, -1)]
    + ["echo 0> STATUS.TXT", "goto end"]
    + [f":status{n}\r\necho {n}> STATUS.TXT\r\ngoto end" for n in range(9, 0, -1)]
    + [":end", ""])


def run_in_dosbox(directory, command, before=()):
    """What COMMAND, run in DIRECTORY after the commands BEFORE, printed, as
    bytes, and its exit status."""
    with open(os.path.join(directory, "STATUS.BAT"), "w", newline="") as batch:
        batch.write(STATUS_BATCH)
    subprocess.run([os.path.join(SCRIPTS, "dosbox-run"), directory, *before,
                    "call STATUS.BAT " + " ".join(command)], check=True, timeout=120)
    output = open(os.path.join(directory, "OUTPUT.TXT"), "rb").read()
    return output, int(open(os.path.join(directory, "STATUS.TXT")).read())


def main():
    arguments = sys.argv[1:]
    before = []
    if arguments[0] == "--taken":
        before = [f"loadfix -{arguments[1]}"]
        arguments = arguments[2:]
    dos_build, status, text, *command = arguments
    with tempfile.TemporaryDirectory() as directory:
        for folder in (dos_build, os.path.join(dos_build, "test-programs")):
            for program in glob.glob(os.path.join(folder, "*.COM")):
                shutil.copy(program, directory)
        output, actual_status = run_in_dosbox(directory, command, before)
    output = output.decode("ascii", "replace")
    print(output, end="")
    if text not in output:
        sys.exit(f"expected {text!r} in the output")
    if actual_status != int(status):
        sys.exit(f"exit status {actual_status}, expected {status}")


if __name__ == "__main__":
    main()
