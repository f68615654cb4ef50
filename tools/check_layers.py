#!/usr/bin/env python3
"""Fails when a module includes a header of a higher layer.

The layers, lowest first, are LEVELS below (docs/structure.md draws them),
each named by its folder. A layer's folder may sit inside another's
(game/world inside game): a file or an include belongs to the layer of the
longest folder that holds it. A module may include its own layer and the
layers below it. tests/, tools/, fuzz/ and bench/ are not layers and may
include anything.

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
    "game/world": 4,
    "script": 5,
    "battle": 6,
    "menus": 7,
    "script/commands": 8,
    "package": 9,
    "game": 10,
}
OTHER_TOPS = ("tests", "tools", "fuzz", "bench")
TOPS = sorted({folder.split("/")[0] for folder in LEVELS})
QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]*)"')
ANGLED = re.compile(r'^\s*#\s*include\s*<([^>]*)>')


def layer_of(path):
    """The layer whose folder is the longest to hold path; None when none does."""
    held = [folder for folder in LEVELS if path.startswith(folder + "/")]
    return max(held, key=len) if held else None


def include_problem(top, level, line):
    """What is wrong with one line of a module of layer top; None when nothing."""
    m = ANGLED.match(line)
    if m:
        first = m.group(1).split("/")[0]
        if first in TOPS or first in OTHER_TOPS:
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
    layer = layer_of(path)
    if layer is None:
        return "relative include"
    if layer != top and LEVELS[layer] >= level:
        return f"{top} includes {layer}"
    return None


def main(root):
    failures = []
    for first in TOPS:
        for folder, _, files in sorted(os.walk(os.path.join(root, first))):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                top = layer_of(rel)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        problem = include_problem(top, LEVELS[top], line)
                        if problem:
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
