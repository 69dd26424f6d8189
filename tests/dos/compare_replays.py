#!/usr/bin/env python3
"""Plays one game on the DOS build in DOSBox and on the native headless
display, and fails unless every summary field, and the plain output and exit
status, agree.

  compare_replays.py NATIVE_REPLAY DOS_REPLAY [--summary-sha256 HASH] [--autopilot | --input FILE]
                     [REPLAY ARGUMENT...]

With --autopilot the native replay steers a game first, and its keys become
the script both replays then play. With --input FILE every replay reads FILE
on its standard input. With --summary-sha256 the summary line (without its
newline) must also have the SHA-256 recorded for it in tests/long_games.txt."""
import hashlib
import json
import os
import subprocess
import sys

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")

FIELDS = ["frames", "end", "x", "y", "heading", "band", "screen_sha256", "shadow_sha256",
          "palette_sha256", "palette_writes", "stdout", "exit_status"]


def run(command, input_path=None):
    with open(input_path or os.devnull, "rb") as given:
        return subprocess.run(command, stdin=given, capture_output=True, timeout=240)


def autopilot_keys(arguments):
    """The keys the autopilot typed in the native game, as a key script."""
    return subprocess.run([os.path.join(SCRIPTS, "autopilot-keys"), *arguments], check=True, capture_output=True,
                          timeout=240).stdout.decode().strip()


def main():
    native, dos, *arguments = sys.argv[1:]
    recorded_sha256 = None
    if arguments[:1] == ["--summary-sha256"]:
        recorded_sha256, arguments = arguments[1], arguments[2:]
    input_path = None
    if arguments[:1] == ["--autopilot"]:
        arguments = ["--keys", autopilot_keys(arguments[1:]), *arguments[1:]]
    elif arguments[:1] == ["--input"]:
        input_path, arguments = arguments[1], arguments[2:]

    expected = run([native, "--summary", *arguments], input_path)
    actual = run([dos, "--summary", *arguments], input_path)
    if actual.returncode != expected.returncode or not actual.stdout:
        sys.exit(f"exit status {actual.returncode}, native {expected.returncode}\n{actual.stderr.decode()}")
    native_summary, dos_summary = json.loads(expected.stdout), json.loads(actual.stdout)
    if list(dos_summary) != FIELDS or actual.stdout != expected.stdout:
        for field in FIELDS:
            if dos_summary.get(field) != native_summary[field]:
                print(f"{field}: DOS {dos_summary.get(field)!r}, native {native_summary[field]!r}")
        sys.exit("the DOS replay's summary differs")
    print(actual.stdout.decode(), end="")
    if recorded_sha256 and hashlib.sha256(actual.stdout.rstrip(b"\n")).hexdigest() != recorded_sha256:
        sys.exit(f"the summary's SHA-256 is not the one recorded, {recorded_sha256}")

    # Without --summary both print the game's own output.
    expected, actual = run([native, *arguments], input_path), run([dos, *arguments], input_path)
    if (actual.stdout, actual.returncode) != (expected.stdout, expected.returncode):
        sys.exit(f"plain output {actual.stdout!r} ({actual.returncode}), native {expected.stdout!r} "
                 f"({expected.returncode})")


main()
