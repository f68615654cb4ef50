#!/usr/bin/env python3
"""Fails when a layer's library needs a symbol that only a library of its own
level or a higher one defines.

Arguments: the libraries as folder=path, one per layer (the folder names the
layer, as in tools/check_layers.py). A symbol one library leaves undefined
must be defined in that library itself or in a layer below it; symbols no
layer defines come from the system and are not looked at. This holds the
order where the includes cannot: a routine declared in a lower header and
defined above it links in the program, yet turns the layers upside down.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_layers import LEVELS, report  # noqa: E402

DEFINED = set("TDBRVWCGSIiu")  # the global kinds nm reports for a definition


def symbols(path, nm):
    """(defined, undefined) global symbols of one static library."""
    out = subprocess.run([nm, "--format=posix", "-A", path], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 3:
            continue
        name, kind = fields[1], fields[2]
        if kind == "U":
            undefined.add(name)
        elif kind in DEFINED:
            defined.add(name)
    return defined, undefined - defined


def demangle(name):
    try:
        return subprocess.run(["c++filt", name], check=True, capture_output=True, text=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return name


def main(args):
    nm = os.environ.get("NM", "nm")
    libs = {}
    for arg in args:
        folder, _, path = arg.partition("=")
        if folder not in LEVELS or not path:
            print(f"check_links: {arg}: expected layer=library")
            return 2
        libs[folder] = symbols(path, nm)
    failures = []
    for folder, (_, undefined) in sorted(libs.items(), key=lambda kv: LEVELS[kv[0]]):
        level = LEVELS[folder]
        for name in sorted(undefined):
            if any(name in d for f, (d, _) in libs.items() if LEVELS[f] < level):
                continue
            owners = sorted(f for f, (d, _) in libs.items() if f != folder and name in d)
            if owners:
                failures.append(f"{folder} needs {demangle(name)}, defined in {', '.join(owners)}")
    return report(failures, "check_links: {} symbol(s) reach across or up a layer",
                  f"check_links: every library of {len(libs)} needs only itself and the layers below it")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
