#!/usr/bin/python3
"""The console program on a terminal, typed through the line editor.

Every byte the program writes is the same as with the same input through a
pipe; the only addition is the editor's echo of each typed line, each whole
and in the order typed. Edited lines (arrow keys, Ctrl+A, Ctrl+E, history)
reach the program as edited, and a redirected output gets no echo.

The input is typed ahead before the program reads it, with the terminal's own
echo off, so the only echo is the editor's and the bytes do not depend on
timing. Argument: the program.
"""
import fcntl
import os
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

PROGRAM = os.path.abspath(sys.argv[1])
# LANG=C: typed UTF-8 must survive a locale whose character set is ASCII.
ENV = {name: value for name, value in os.environ.items() if not name.startswith("LC_")}
ENV.update(LANG="C", TERM="xterm")
failures = []


def open_terminal():
    """A pseudo-terminal of 24 x 80 without echo: (controller, terminal)."""
    controller, terminal = os.openpty()
    fcntl.ioctl(terminal, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    attributes = termios.tcgetattr(terminal)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(terminal, termios.TCSANOW, attributes)
    return controller, terminal


def read_all(controller, process):
    out = b""
    while True:
        ready, _, _ = select.select([controller], [], [], 30)
        if not ready:
            process.kill()
            return out + b"<timeout>"
        try:
            data = os.read(controller, 4096)
        except OSError:  # the program ended and the terminal closed
            return out
        if not data:
            return out
        out += data


def run(typed, folder, stdin_is_terminal, stdout_is_terminal, term="xterm"):
    """The program's screen bytes (as the terminal shows them, or as a pipe
    receives them) for the typed lines."""
    controller, terminal = open_terminal()
    reading, writing = os.pipe()
    stdin = terminal if stdin_is_terminal else reading
    stdout = terminal if stdout_is_terminal else subprocess.PIPE
    # Typed before the program starts, so that it arrives while the terminal's
    # echo is off however late the test is scheduled: between lines the editor
    # hands the terminal back with its echo on. Enter sends a carriage return,
    # which a terminal hands on as a line feed.
    if stdin_is_terminal:
        os.write(controller, b"".join(line + b"\r" for line in typed))
    else:
        os.write(writing, b"".join(line + b"\n" for line in typed))
    os.close(writing)
    process = subprocess.Popen([PROGRAM], stdin=stdin, stdout=stdout, stderr=stdout,
                               cwd=folder, env=dict(ENV, TERM=term), start_new_session=True)
    os.close(terminal)
    os.close(reading)
    if stdout_is_terminal:
        out = read_all(controller, process)
    else:
        out = process.communicate(timeout=30)[0]
    process.wait(timeout=30)
    os.close(controller)
    return out


def with_echoes(screen, reference, echoes):
    """Whether screen is reference with each echo inserted whole, in order."""
    seen = set()
    stack = [(0, 0)]  # (bytes of reference matched, echoes matched)
    while stack:
        matched, echoed = stack.pop()
        if (matched, echoed) in seen:
            continue
        seen.add((matched, echoed))
        at = matched + sum(len(e) for e in echoes[:echoed])
        if matched == len(reference) and echoed == len(echoes):
            if at == len(screen):
                return True
            continue
        if matched < len(reference) and screen[at:at + 1] == reference[matched:matched + 1]:
            stack.append((matched + 1, echoed))
        if echoed < len(echoes) and screen.startswith(echoes[echoed], at):
            stack.append((matched, echoed + 1))
    return False


def in_folder(action):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "old.txt"), "w") as old:
            old.write("kept\n")
        return action(folder)


def check(name, condition, detail=b""):
    if not condition:
        failures.append(name)
        print(f"FAIL: {name}\n{detail!r}", file=sys.stderr)


def table_of(folder, name):
    path = os.path.join(folder, name)
    return open(path, "rb").read() if os.path.exists(path) else None


# A dialogue through the title and help screens, a refused existing file (the
# open "Enter your choice : " prompt), a new file with a UTF-8 name, a table,
# a second run to the screen and the end.
DIALOGUE = [
    b"", b"", b"-106.8", b"32.3", b"y", b"old.txt", b"n", b"n", b"2", "h\u00f6he.txt".encode(),
    b"6 21", b"6 8 60", b"y", b"", b"", b"151.2", b"-33.9", b"n", b"12 21", b"4 6 60", b"n",
]
reference = {}
edited = {}


def dialogue_through_a_pipe(folder):
    reference["screen"] = run(DIALOGUE, folder, False, True)
    reference["table"] = table_of(folder, "h\u00f6he.txt")


def dialogue_through_the_editor(folder):
    edited["screen"] = run(DIALOGUE, folder, True, True)
    edited["table"] = table_of(folder, "h\u00f6he.txt")
    edited["old"] = table_of(folder, "old.txt")


in_folder(dialogue_through_a_pipe)
in_folder(dialogue_through_the_editor)
check("the dialogue ended normally", reference["screen"].endswith(b"End of Run.\r\n"),
      reference["screen"][-200:])
check("the screen is the pipe's with the echo of each typed line",
      with_echoes(edited["screen"], reference["screen"], [line + b"\r\n" for line in DIALOGUE]),
      edited["screen"])
check("the table file with a UTF-8 name", edited["table"] is not None and
      edited["table"] == reference["table"], edited["table"])
check("the refused file is untouched", edited["old"] == b"kept\n", edited["old"])

# Editing keys: Ctrl+A and Ctrl+E move to the line's ends, Left moves back, Up
# recalls earlier lines of the session.
LEFT, UP, HOME, END = b"\x1b[D", b"\x1b[A", b"\x01", b"\x05"
EDITED = [
    b"", b"", b"-106.8", b"2.3" + HOME + b"3" + END + b"5", b"n", b"6 1" + LEFT + b"2", b"6 8 60",
    b"y", b"", b"", UP * 6, UP * 6, b"n", UP * 6, UP * 6, b"n",
]
screen = in_folder(lambda folder: run(EDITED, folder, True, True))
header = b"For Jun 21, at Longitude -106.80, Latitude  32.35:"
check("edited lines reach the program as edited, twice by history",
      screen.count(header) == 2 and screen.endswith(b"End of Run.\r\n"), screen)

# Behind the one prompt that leaves its line open, "Enter your choice : ", the
# editor's return to the line's start steps over the prompt again, with the
# terminal's move to the right (vt100's carries a padding delay, which is not
# for the screen), so an edit never overwrites it.
BEHIND_PROMPT = [
    b"", b"", b"-106.8", b"32.3", b"y", b"old.txt", b"n", b"n", b"2" + HOME + b" ", b"new.txt", b"0 0", b"n",
]
for term, right in (("xterm", b"\x1b[C"), ("vt100", b"\x1b[C")):
    screen = in_folder(lambda folder: run(BEHIND_PROMPT, folder, True, True, term))
    check(f"a return to the line's start behind an open prompt ({term})",
          b"Enter your choice : 2\r" + right * 20 + b" 2" in screen and
          b"FNAME is new.txt" in screen, screen)

# Ctrl+Z while the program waits for a line. In a process group of its own in
# this session (a job of a shell) it stops and, continued, reads on. A group
# with no parent in the session (the program exec'd by a login shell, or under
# setsid) is orphaned: the system discards the stop, libedit's read is broken
# off all the same, and the program must read on. Each step waits for its
# state: the editor's raw mode while a line is read, the stopped process.
def wait_until(condition):
    deadline = time.monotonic() + 20
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)
    return True


def after_ctrl_z(orphaned):
    def action(folder):
        controller, terminal = open_terminal()
        group = {"start_new_session": True} if orphaned else {"process_group": 0}
        process = subprocess.Popen([PROGRAM], stdin=terminal, stdout=terminal, stderr=terminal,
                                   cwd=folder, env=ENV, **group)
        os.close(terminal)
        reading = lambda: not termios.tcgetattr(controller)[3] & termios.ICANON
        state = lambda: open(f"/proc/{process.pid}/stat").read().rsplit(")", 1)[1].split()[0]
        steps = [wait_until(reading)]
        process.send_signal(signal.SIGTSTP)
        if not orphaned:
            steps.append(wait_until(lambda: state() == "T"))
            process.send_signal(signal.SIGCONT)
        steps.append(wait_until(reading))
        os.write(controller, b"".join(line + b"\r" for line in DIALOGUE))
        screen = read_all(controller, process)
        os.close(controller)
        return steps, screen, process.wait(timeout=30)
    return action


for orphaned in (False, True):
    steps, screen, status = in_folder(after_ctrl_z(orphaned))
    check(f"after Ctrl+Z ({'orphaned' if orphaned else 'a job'}) the dialogue goes on to its end",
          all(steps) and status == 0 and screen.endswith(b"End of Run.\r\n"),
          (steps, status, screen[-300:]))

# Output redirected, the keyboard still a terminal: the output holds the
# program's bytes only.
piped = in_folder(lambda folder: run(DIALOGUE, folder, False, False))
redirected = in_folder(lambda folder: run(DIALOGUE, folder, True, False))
check("a redirected output holds no echo", redirected == piped, redirected)

if failures:
    sys.exit(f"{len(failures)} of the line-editing checks failed")
print("line editing: all checks passed")
