#!/usr/bin/env python3
"""Fails when a module includes a header of a higher layer.

The layers, lowest first, are LEVELS below (docs/structure.md draws them). A
module may include its own folder and the layers below it; folders of one
level do not include each other. tests/, tools/, fuzz/ and bench/ are not
layers and may include anything.

Every include of our own headers is written "folder/name.h", from the top:
an include in angle brackets that names a layer folder, or a relative one
("name.h", "../folder/name.h"), would slip past the order and fails too.
"""
import os
import re
import sys

LEVELS = {
    "platform": 0,
    "data": 1,
    "gfx": 2,
    "slices": 3,
    "world": 4,
    "script": 5,
    "battle": 6,
    "menus": 7,
    "commands": 8,
    "package": 9,
    "game": 10,
}
OTHER_TOPS = ("tests", "tools", "fuzz", "bench")
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]*)"')
ANGLED = re.compile(r'^\s*#\s*include\s*<([^>]*)>')


def include_problem(top, level, line):
    """What is wrong with one line of a module of layer top; None when nothing."""
    m = ANGLED.match(line)
    if m:
        first = m.group(1).split("/")[0]
        if first in LEVELS or first in OTHER_TOPS:
            return "our header in angle brackets"
        return None
    m = QUOTED.match(line)
    if not m:
        return None
    path = m.group(1)
    first = path.split("/")[0]
    if "/" not in path or first in (".", ".."):
        return "relative include"
    if first in OTHER_TOPS:
        return f"{top} includes {first}"
    if first not in LEVELS:
        return "relative include"
    if first != top and LEVELS[first] >= level:
        return f"{top} includes {first}"
    return None


def main(root):
    failures = []
    for top, level in LEVELS.items():
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        problem = include_problem(top, level, line)
                        if problem:
                            rel = os.path.relpath(path, root)
                            failures.append(f"{rel}:{number}: {problem}: {line.strip()}")
    return report(failures, "check_layers: {} include(s) point up or across a layer, or around the check",
                  "check_layers: every include points down")


def report(failures, failed, passed):
    """Prints each failure and the summary; the exit status."""
    for line in failures:
        print(line)
    print(failed.format(len(failures)) if failures else passed)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
