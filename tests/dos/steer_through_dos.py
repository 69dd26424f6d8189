#!/usr/bin/env python3
"""Steers PWORM's own backend the way a player would: the autopilot's keys
typed into the BIOS keyboard buffer frame by frame and read through DOS, the
game waiting for every retrace. Fails unless the game lasts exactly as many
frames as the native one and prints the same.

  steer_through_dos.py NATIVE_REPLAY DOS_BUILD [WORD...]

PLASMAWORM_BUILD names the native build, for the job and the keys."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
JOB_TOOL = os.path.join(os.environ["PLASMAWORM_BUILD"], "tools/dos_replay/plasmaworm-dos-job")


def main():
    native, dos_build, *words = sys.argv[1:]
    keys = subprocess.run([os.path.join(SCRIPTS, "autopilot-keys"), *words], check=True,
                          capture_output=True).stdout.decode().strip()
    expected = json.loads(subprocess.run([native, "--summary", "--keys", keys, *words], check=True,
                                         capture_output=True).stdout)
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([JOB_TOOL, "write", directory, "--keys", keys, *words], check=True)
        shutil.copy(os.path.join(dos_build, "test-programs", "PWTIME.COM"), directory)
        subprocess.run([os.path.join(SCRIPTS, "dosbox-run"), directory, " ".join(["PWTIME.COM", *words]) +
                        " > STDOUT.TXT"], check=True, timeout=240)
        frames = os.path.getsize(os.path.join(directory, "TIMING.OUT")) // 4
        output = open(os.path.join(directory, "STDOUT.TXT"), "rb").read().decode("ascii")
    print(f"{frames} frames through DOS, {expected['frames']} natively ({expected['end']})")
    if frames != expected["frames"] or output != expected["stdout"]:
        sys.exit(f"the game through DOS lasted {frames} frames and printed {output!r}")


main()
