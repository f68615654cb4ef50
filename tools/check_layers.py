#!/usr/bin/env python3
"""Fails when a module includes a header of a higher layer.

The layers, lowest first: platform, data, gfx (with gfx/audio), slices, world, then
script / menus / battle / package, then game. A module may include its own
folder and the layers below it; script, menus, battle and package share a
level and do not include each other. tests/, tools/, fuzz/ and bench/ are not
layers and may include anything.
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
    "menus": 5,
    "battle": 5,
    "package": 5,
    "game": 6,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/')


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
                        m = INCLUDE.match(line)
                        if not m or m.group(1) not in LEVELS:
                            continue
                        target = m.group(1)
                        if target == top:
                            continue
                        if LEVELS[target] >= level:
                            rel = os.path.relpath(path, root)
                            failures.append(f"{rel}:{number}: {top} includes {target}: {line.strip()}")
    for line in failures:
        print(line)
    if failures:
        print(f"check_layers: {len(failures)} include(s) point up or across a layer")
        return 1
    print("check_layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
