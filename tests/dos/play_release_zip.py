#!/usr/bin/env python3
"""Plays the game as a DOS player gets it, the PWORM.COM unpacked from
PWORM.ZIP, in DOSBox with no key pressed, and fails unless it ends by itself
and prints and returns what the native game does in the same game.

  play_release_zip.py NATIVE_REPLAY DOS_BUILD [WORD...]"""
import json
import os
import subprocess
import sys
import tempfile
import zipfile

from expect_in_dosbox import run_in_dosbox


def main():
    native, dos_build, *words = sys.argv[1:]
    expected = json.loads(subprocess.run([native, "--summary", *words], check=True, capture_output=True,
                                         timeout=60).stdout)
    with tempfile.TemporaryDirectory() as directory:
        zipfile.ZipFile(os.path.join(dos_build, "PWORM.ZIP")).extract("PWORM.COM", directory)
        output, status = run_in_dosbox(directory, ["PWORM.COM", *words])
    print(f"natively {expected['frames']} frames to a {expected['end']}; in DOSBox {output!r}, status {status}")
    if (output.decode("ascii", "replace"), status) != (expected["stdout"], expected["exit_status"]):
        sys.exit(f"the ZIP's game printed {output!r} and returned {status}, natively {expected['stdout']!r} "
                 f"and {expected['exit_status']}")


main()
