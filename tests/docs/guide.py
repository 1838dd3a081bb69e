#!/usr/bin/env python3
"""Checks the README and the guide (docs/*.md): every link resolves, and every
command runs as the page shows it.

    guide.py links SOURCE_DIR
    guide.py run SOURCE_DIR BUILD_DIR PYTHON --pythonpath=FOLDER [--slow] [--no-cairo] PROGRAM...

An empty FOLDER: the module was not built, and python blocks are left out.

A fenced block is run by its info string (docs/building.md, "Writing the
guide", says the same for the guide's writers):
    sh             a bash script; it must end with status 0
    console        "$ " lines are commands (a line ending in a backslash goes on
                   in the next); the lines up to the next "$ " are exactly
                   their standard output
    python         a Python script on the module as built
    ... slow       run only with --slow (benchmarks, clusters)
    ... cairo      run only when the build draws with cairo (not with --no-cairo)
    ... no-run     never run: it needs what a test does not have (the package
                   installed, a display, other machines, a build of the tree)
Other blocks (text, ini, ...) are shown, not run. Each page's blocks run in
order in a scratch folder of its own, so a block may use the files an earlier
one wrote; build/default in it is the build folder, and examples/, bench/ and
scripts/ are the sources'.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(.*)$")
LINK = re.compile(r"!?\[(?:[^\]\[]|\[[^\]]*\])*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")


def Pages(source):
    return [source / "README.md"] + sorted((source / "docs").glob("*.md"))


def Blocks(page):
    """(line number, info words, text) of every fenced block of a page."""
    blocks, info, start, body = [], None, 0, []
    for number, line in enumerate(page.read_text(encoding="utf-8").split("\n"), 1):
        fence = FENCE.match(line)
        if fence and info is None:
            info, start, body = fence.group(1).split(), number, []
        elif fence and not fence.group(1):
            blocks.append((start, info, "\n".join(body) + "\n"))
            info = None
        elif info is not None:
            body.append(line)
    return blocks


def Slug(heading):
    """The anchor a heading gets on GitHub: lower case, no punctuation but
    hyphens and underscores, blanks as hyphens."""
    text = re.sub(r"`|\*\*", "", heading.strip().lower())
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def Anchors(page):
    anchors, seen, fenced = set(), {}, False
    for line in page.read_text(encoding="utf-8").split("\n"):
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and line.startswith("#"):
            slug = Slug(line.lstrip("#"))
            count = seen.get(slug, 0)
            seen[slug] = count + 1
            anchors.add(slug if count == 0 else f"{slug}-{count}")
    return anchors


def CheckLinks(source):
    failures = []
    for page in Pages(source):
        fenced = False
        for number, line in enumerate(page.read_text(encoding="utf-8").split("\n"), 1):
            if line.startswith("```"):
                fenced = not fenced
            if fenced:
                continue
            for target in LINK.findall(line):
                if re.match(r"[a-z]+:", target):
                    continue  # a web address: no network in a test
                path, _, anchor = target.partition("#")
                resolved = (page.parent / path).resolve() if path else page
                where = f"{page.relative_to(source)}:{number}: {target}"
                if not resolved.exists() or source.resolve() not in resolved.parents:
                    failures.append(f"{where}: no such file in the tree")
                elif anchor and resolved.suffix == ".md" and anchor not in Anchors(resolved):
                    failures.append(f"{where}: no heading with that anchor")
    return failures


def ConsoleSteps(text):
    """(command, expected output) of each "$ " line of a console block."""
    steps, lines, i = [], text.rstrip("\n").split("\n"), 0
    while i < len(lines):
        if not lines[i].startswith("$ "):
            raise ValueError(f"output before the first command: {lines[i]!r}")
        command = [lines[i][2:]]
        while command[-1].endswith("\\") and i + 1 < len(lines):
            i += 1
            command.append(lines[i])
        i += 1
        output = []
        while i < len(lines) and not lines[i].startswith("$ "):
            output.append(lines[i])
            i += 1
        steps.append(("\n".join(command), "".join(line + "\n" for line in output)))
    return steps


def Scratch(source, build, programs, python):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="azelo-guide-"))
    (folder / "bin").mkdir()
    for program in programs:
        (folder / "bin" / program.name).symlink_to(program)
    (folder / "bin" / "python3").symlink_to(python)
    (folder / "build").mkdir()
    (folder / "build" / "default").symlink_to(build)
    for name in ("examples", "bench", "scripts"):
        (folder / name).symlink_to(source / name)
    (folder / "home").mkdir()
    return folder


def Environment(folder, pythonpath):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "TZ"))}
    env.update(PATH=f"{folder / 'bin'}:{env.get('PATH', '/usr/bin:/bin')}",
               HOME=str(folder / "home"), XDG_CONFIG_HOME=str(folder / "home" / ".config"),
               LANG="C.UTF-8", TZ="UTC", PYTHONDONTWRITEBYTECODE="1",
               PYTHONPATH=pythonpath)
    env.pop("DISPLAY", None)
    return env


def Run(argv, folder, env):
    return subprocess.run(argv, cwd=folder, env=env, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, timeout=600)


def RunPage(page, source, build, programs, python, pythonpath, slow, cairo):
    failures, ran = [], 0
    folder = Scratch(source, build, programs, python)
    env = Environment(folder, pythonpath)
    try:
        for line, info, text in Blocks(page):
            if not info or info[0] not in ("sh", "console", "python") or "no-run" in info:
                continue
            if ("slow" in info) != slow or (info[0] == "python" and not pythonpath):
                continue
            if "cairo" in info and not cairo:
                continue
            where = f"{page.relative_to(source)}:{line}"
            ran += 1
            if info[0] == "sh":
                done = Run(["bash", "-euo", "pipefail", "-c", text], folder, env)
                if done.returncode != 0:
                    failures.append(f"{where}: status {done.returncode}\n{done.stderr}")
            elif info[0] == "python":
                done = Run([python, "-c", text], folder, env)
                if done.returncode != 0:
                    failures.append(f"{where}: status {done.returncode}\n{done.stderr}")
            else:
                for command, expected in ConsoleSteps(text):
                    done = Run(["bash", "-o", "pipefail", "-c", command], folder, env)
                    if done.returncode != 0 or done.stdout != expected:
                        failures.append(f"{where}: $ {command}\nstatus {done.returncode}\n"
                                        f"--- shown\n{expected}--- written\n{done.stdout}"
                                        f"{done.stderr}")
    finally:
        shutil.rmtree(folder)
    return failures, ran


def main(argv):
    source = pathlib.Path(argv[2]).resolve()
    if argv[1] == "links":
        failures, ran = CheckLinks(source), len(Pages(source))
    else:
        build, python = pathlib.Path(argv[3]).resolve(), argv[4]
        pythonpath = argv[5].partition("=")[2]
        slow, cairo = "--slow" in argv, "--no-cairo" not in argv
        programs = [pathlib.Path(a).resolve() for a in argv[6:] if not a.startswith("--")]
        failures, ran = [], 0
        for page in Pages(source):
            page_failures, page_ran = RunPage(page, source, build, programs, python, pythonpath, slow, cairo)
            failures += page_failures
            ran += page_ran
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{ran} checked, {len(failures)} failed")
    return 1 if failures or ran == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
