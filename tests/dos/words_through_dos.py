#!/usr/bin/env python3
"""Writes a DOS replay's job for awkward words and runs its batch line in
DOSBox with PWCHECK.COM in place of the replay, which prints the words as DOS
handed them over; fails unless each comes back byte for byte. Then fails
unless the job tool refuses, with status 2, words DOS cannot carry.

  words_through_dos.py DOS_JOB_TOOL DOS_BUILD"""
import os
import shutil
import subprocess
import sys
import tempfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")

# The first two are one word and a keyword, not a word with a quote in it; the
# third's odd count of quotes once hid the batch line's redirection.
CARRIED = [b"a b\\", b"debug", b"a\"b", b"", b"say \"hi\"", b"\\\"", b"c:\\dir\\\\", b"\\\\\"x\\",
           b"\ttab", b"=;,'&^!~`$#@()[]{}", b"\x7f\x80\xff"]
REFUSED = [[b"line\nend"], [b"cr\r"], [b"100%"], [b"a>b"], [b"a|b"], [b"x" * 124]]


def main():
    job_tool, dos_build = sys.argv[1:]
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([job_tool, "write", directory, "--", *CARRIED], check=True, timeout=60)
        batch_path = os.path.join(directory, "RUN.BAT")
        batch = open(batch_path, "rb").read()
        with open(batch_path, "wb") as rewritten:
            rewritten.write(batch.replace(b"PWREPLAY.COM", b"PWCHECK.COM words"))
        shutil.copy(os.path.join(dos_build, "test-programs", "PWCHECK.COM"), directory)
        subprocess.run([os.path.join(SCRIPTS, "dosbox-run"), directory, "call RUN.BAT"], check=True,
                       timeout=120)
        printed = open(os.path.join(directory, "STDOUT.TXT"), "rb").read().decode("ascii")
    words = [bytes(int(value) for value in line.split()[:-1]) for line in printed.splitlines()]
    if words != CARRIED:
        sys.exit(f"DOS was handed {words!r}\nfor {CARRIED!r}\nby {batch!r}")

    for refused in REFUSED:
        with tempfile.TemporaryDirectory() as directory:
            result = subprocess.run([job_tool, "write", directory, "--", *refused], capture_output=True,
                                    timeout=60)
            errors = result.stderr.decode().splitlines()
            if result.returncode != 2 or len(errors) != 1 or os.listdir(directory):
                sys.exit(f"{refused!r}: status {result.returncode}, {errors!r}, wrote {os.listdir(directory)}")
    print(f"{len(CARRIED)} words carried, {len(REFUSED)} refused")


main()
