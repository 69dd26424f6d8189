#!/usr/bin/env python3
"""Gives scripts/dos-replay an endless key script and an endless kept game on
its standard input, and fails unless each is refused with one line and status
2 once the job tool's limit is read past, before DOSBox is started.

  endless_input.py DOS_REPLAY"""
import subprocess
import sys

BLOCK = b"0" * 65536


def main():
    dos_replay = sys.argv[1]
    for arguments in (["--keys", "@-"], ["--game", "-"]):
        replay = subprocess.Popen([dos_replay, *arguments], stdin=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        try:
            while True:
                replay.stdin.write(BLOCK)
        except BrokenPipeError:
            pass
        errors = replay.stderr.read().decode().splitlines()
        status = replay.wait(timeout=60)
        if status != 2 or len(errors) != 1 or "is longer than 256 MiB" not in errors[0]:
            sys.exit(f"{arguments}: status {status}, {errors!r}")
        print(errors[0])


main()
