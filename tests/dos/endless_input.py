#!/usr/bin/env python3
"""Gives scripts/dos-replay an endless key script and an endless kept game on
its standard input, and fails unless each is refused with one line and status
2 once the job tool's limit is read past, before DOSBox is started. No file it
writes may grow past 1 MiB, as on a TMPDIR that is all but full: the input is
refused by counting it, not by keeping it.

  endless_input.py DOS_REPLAY"""
import resource
import subprocess
import sys

BLOCK = b"0" * 65536
NEARLY_FULL = 1 << 20


def nearly_full_disk():
    resource.setrlimit(resource.RLIMIT_FSIZE, (NEARLY_FULL, NEARLY_FULL))


def main():
    dos_replay = sys.argv[1]
    for arguments in (["--keys", "@-"], ["--game", "-"]):
        replay = subprocess.Popen([dos_replay, *arguments], stdin=subprocess.PIPE,
                                  stderr=subprocess.PIPE, preexec_fn=nearly_full_disk)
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
