#!/usr/bin/env python3
"""plasmaworm.exe from the ZIP, unpacked into a Wine prefix that has no drive
onto the Linux files, in a window on an X server of its own (Xvfb, with
openbox: without a window manager Wine's X11 driver waits 2 s for one to
confirm that a closed window is gone, which Windows never does).

- A keyless nomonster game: the worm runs up into the wall at frame 100, no
  sooner than 100 retraces at 70 Hz allow; the window is gone when the
  program ends, with status 0 and the credit line, the Linux game's bytes,
  on standard output.
- Ctrl+C in the window breaks it off at once, as a console's Ctrl+C ends a
  program: STATUS_CONTROL_C_EXIT (whose low byte, 0x3A, Wine hands Linux),
  the temporary of --record's file taken away first.
- Started as Explorer starts it, with no word and no console: the title card
  waits for a key (still there long after a game would have ended), F12
  saves its 640 x 400 picture in the player's Pictures folder, Esc quits
  with status 0.

    window_under_wine.py PLASMAWORM_WINDOWS_ZIP LINUX_REPLAY PREFIX
Status 77 (skipped) without the Linux replay tool to compare with."""
import glob
import os
import shutil
import struct
import subprocess
import sys
import time
import zipfile

RETRACE_HZ = 70.086


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def start_x_server():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            fail("Xvfb did not start")
        number += chunk
    os.close(read)
    display = ":" + number.decode().strip()
    manager = subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: b"window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=dict(os.environ, DISPLAY=display),
        capture_output=True).stdout, 30, "openbox did not start")
    return server, manager, display


def sealed_prefix(prefix, archive, env):
    """A prefix of its own, with the ZIP unpacked in C:\\, no Z: drive and
    the user's folders its own rather than links to the Linux home."""
    if not os.path.exists(os.path.join(prefix, "system.reg")):
        os.makedirs(prefix, exist_ok=True)
        subprocess.run(["wineboot", "--init"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "--wait"], env=env, check=True)
    for link in glob.glob(os.path.join(prefix, "dosdevices", "z:")):
        os.remove(link)
    for user in glob.glob(os.path.join(prefix, "drive_c", "users", "*")):
        for folder in glob.glob(os.path.join(user, "*")):
            if os.path.islink(folder):
                os.remove(folder)
                os.makedirs(folder)
    game = os.path.join(prefix, "drive_c", "plasmaworm")
    shutil.rmtree(game, ignore_errors=True)
    with zipfile.ZipFile(archive) as unpacked:
        unpacked.extractall(os.path.join(prefix, "drive_c"))
    return game


def windows_of(display):
    shown = subprocess.run(["xwininfo", "-root", "-tree"], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, text=True).stdout
    return [line for line in shown.splitlines() if '"plasmaworm' in line]


def wait_for(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            fail(what)
        time.sleep(0.05)


def keyless_game(game, env, display, credit_line):
    # Into files, not pipes: the services Wine starts with a program would
    # hold a pipe open after it.
    output, errors = os.path.join(game, "out.txt"), os.path.join(game, "err.txt")
    started = time.monotonic()
    with open(output, "wb") as out, open(errors, "wb") as err:
        status = subprocess.run(["wine", "plasmaworm.exe", "nomonster"], cwd=game, env=env,
                                stdout=out, stderr=err, timeout=120).returncode
    took = time.monotonic() - started
    printed = open(output, "rb").read()
    if status != 0:
        fail(f"the keyless game ended with status {status}: {open(errors, 'rb').read()!r}")
    if printed != credit_line:
        fail(f"standard output {printed!r}, the Linux game's {credit_line!r}")
    if took < 100 / RETRACE_HZ:
        fail(f"100 frames in {took:.2f} s: faster than 70 Hz")
    if windows_of(display):
        fail("the window is still there after the program ended")
    print(f"keyless game: status 0, the credit line, {took:.2f} s from start to end")


def break_off(game, env, display):
    kept = os.path.join(game, "kept.pwgame")
    program = subprocess.Popen(["wine", "plasmaworm.exe", "--title-card", "--record", "kept.pwgame"],
                               cwd=game, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: windows_of(display), 60, "no window opened")
        if not glob.glob(os.path.join(game, ".pw-*")):
            fail("--record's file has no temporary while the game runs")
        press(display, "ctrl+c")
        status = program.wait(timeout=30)
    finally:
        if program.poll() is None:
            program.kill()
    if status != 0xC000013A & 0xFF:
        fail(f"Ctrl+C gave status {status}, not STATUS_CONTROL_C_EXIT's")
    left = glob.glob(os.path.join(game, ".pw-*")) + glob.glob(kept)
    if left:
        fail(f"Ctrl+C left {left}")
    print("Ctrl+C: STATUS_CONTROL_C_EXIT, no temporary left")


def press(display, key):
    subprocess.run(["xdotool", "search", "--name", "^plasmaworm", "windowactivate", "--sync", "key", key],
                   env=dict(os.environ, DISPLAY=display), capture_output=True)


def title_card(game, env, display):
    pictures = glob.glob(os.path.join(game, "..", "users", "*", "Pictures"))
    if not pictures:
        fail("the prefix has no Pictures folder")
    saved = os.path.join(pictures[0], "plasmaworm")
    shutil.rmtree(saved, ignore_errors=True)
    # No word, no console, no standard streams: as Explorer starts it,
    # which Wine's start does (a process of Wine's own closing its Unix
    # descriptors would still give it a handle on standard output).
    program = subprocess.Popen(["wine", "start", "/wait", "plasmaworm.exe"], cwd=game, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: windows_of(display), 60, "no window opened")
        opened = time.monotonic()
        # A game would have ended at frame 100; the card waits.
        time.sleep(2 * 100 / RETRACE_HZ)
        if program.poll() is not None or not windows_of(display):
            fail("the window went by itself: no title card")
        press(display, "F12")
        wait_for(lambda: glob.glob(os.path.join(saved, "*.png")), 30, "F12 saved no picture of the card")
        png = open(glob.glob(os.path.join(saved, "*.png"))[0], "rb").read()
        width, height = struct.unpack(">II", png[16:24])
        if (width, height) != (640, 400):
            fail(f"the card's picture is {width} x {height}, not text mode's 640 x 400")
        card_text_is_drawn(png)
        press(display, "Escape")
        status = program.wait(timeout=30)
        if status != 0:
            fail(f"Esc on the title card gave status {status}")
        print(f"title card: open {time.monotonic() - opened:.1f} s until Esc, its picture 640 x 400")
    finally:
        if program.poll() is None:
            program.kill()


def card_text_is_drawn(png):
    """The card's picture has the text's grey beside its black."""
    import zlib
    data, at = b"", 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        if kind == b"IDAT":
            data += png[at + 8:at + 8 + length]
        at += 12 + length
    if len(set(zlib.decompress(data))) < 3:
        fail("the title card is blank: no text drawn")


def main(archive, linux_replay, prefix):
    if not os.access(linux_replay, os.X_OK):
        print(f"no Linux replay tool at {linux_replay}")
        sys.exit(77)
    credit_line = subprocess.run([linux_replay, "nomonster"], capture_output=True, check=True).stdout
    server, manager, display = start_x_server()
    env = dict(os.environ, DISPLAY=display, WINEPREFIX=os.path.abspath(prefix), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    try:
        game = sealed_prefix(prefix, archive, env)
        # Wine's first program in a prefix starts its services: not timed.
        # Its help names Windows' place for the settings.
        helped = subprocess.run(["wine", "plasmaworm.exe", "--help"], cwd=game, env=env,
                                capture_output=True).stdout
        if b"%APPDATA%\\plasmaworm\\plasmaworm.conf" not in helped or b"XDG" in helped:
            fail(f"--help names no Windows settings file: {helped!r}")
        keyless_game(game, env, display, credit_line)
        break_off(game, env, display)
        title_card(game, env, display)
    finally:
        subprocess.run(["wineserver", "--kill"], env=env)
        manager.terminate()
        server.terminate()
        manager.wait()
        server.wait()
    print("3 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3])
