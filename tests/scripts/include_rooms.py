#!/usr/bin/env python3
"""The tree's rooms include only the rooms below them, and no two files
include each other through a loop.

    include_rooms.py SOURCE_DIR

Prints each include that runs upward and each loop, and exits 1 if there is
any; a room not listed below is itself a finding, so a new folder is placed
on purpose."""
import pathlib
import re
import sys

# Each room and the rooms it may include besides itself: lower rooms first.
ALLOWED = {
    "text": set(),
    "engine": set(),
    "precise": {"text"},
    "answers": {"text", "precise"},
    "files": {"text"},
    "places": set(),
    "cli": set(),
    "chart": {"text", "engine", "precise", "files"},
    "console": {"text", "engine", "precise", "answers", "files", "places", "cli", "chart"},
    "python": {"text", "engine", "precise", "answers", "files", "places"},
    "windowed/worksheet": {"text"},
    "windowed/platform": {"text", "files"},
    "windowed/resources": {"text", "precise", "windowed/platform"},
    "windowed/params": {"text", "engine", "precise", "answers", "files", "places", "windowed/platform",
                        "windowed/resources", "windowed/worksheet"},
    "windowed/graph": {"text", "engine", "precise", "files", "chart", "windowed/platform",
                       "windowed/resources", "windowed/worksheet", "windowed/params"},
    "windowed/app": {"text", "engine", "precise", "files", "places", "cli", "chart", "windowed/platform",
                     "windowed/resources", "windowed/worksheet", "windowed/params",
                     "windowed/graph"},
}
# Whole rooms a test or a benchmark may reach into.
OUTSIDE = ("tests", "bench", "build", "examples", "packaging", "scripts", "docs")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def room_of(path):
    parts = path.split("/")
    for depth in (2, 1):
        name = "/".join(parts[:depth])
        if name in ALLOWED:
            return name
    return None


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    findings = []
    graph = {}
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".hpp", ".cpp", ".h", ".in") or not file.is_file():
            continue
        name = file.relative_to(root).as_posix()
        if name.startswith(OUTSIDE) or name.startswith("."):
            continue
        room = room_of(name)
        if room is None:
            if "/" in name:
                findings.append(f"{name}: in no known room")
            continue
        targets = []
        for included in INCLUDE.findall(file.read_text(errors="replace")):
            other = room_of(included)
            if other is None:
                continue  # a generated header or one of a library's
            targets.append(included)
            if other != room and other not in ALLOWED[room]:
                findings.append(f"{name}: {room} includes {included} ({other})")
        graph[name] = targets

    # Loops, by a depth-first walk that remembers the path it is on.
    state = {}
    def walk(node, path):
        state[node] = "open"
        for target in graph.get(node, ()):
            if state.get(target) == "open":
                loop = path[path.index(target):] + [target]
                findings.append("loop: " + " -> ".join(loop))
            elif target not in state:
                walk(target, path + [target])
        state[node] = "done"
    for node in graph:
        if node not in state:
            walk(node, [node])

    for finding in findings:
        print(finding)
    print(f"{len(graph)} files in {len(ALLOWED)} rooms, {len(findings)} findings")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
