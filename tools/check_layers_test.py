#!/usr/bin/env python3
"""The layer checks catch what they are for: includes that point up, across,
around the check, and libraries that need a symbol from above."""
import os
import stat
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import check_layers  # noqa: E402
import check_links  # noqa: E402


class Includes(unittest.TestCase):
    def test_each_kind_of_include(self):
        cases = [
            ("game/world", '#include "slices/slice.h"', None),
            ("game/world", '#include "game/world/party.h"', None),
            ("game/world", "#include <string>", None),
            ("game/world", "#include <SDL/SDL.h>", None),
            ("game/world", '#include "script/script_hooks.h"', "game/world includes script"),
            ("game", '#include "game/world/party.h"', None),
            ("script/commands", '#include "script/script_hooks.h"', None),
            ("script", '#include "script/commands/command_families.h"', "script includes script/commands"),
            ("menus", '#include "script/commands/menu_slots.h"', "menus includes script/commands"),
            ("menus", '#include "battle/battle.h"', None),
            ("battle", '#include "menus/menu_stack.h"', "battle includes menus"),
            ("data", '#include "tests/support/test_support.h"', "data includes tests"),
            ("game/world", "#include <game/tick.h>", "our header in angle brackets"),
            ("game/world", '#include "tick.h"', "relative include"),
            ("game/world", '#include "../game/tick.h"', "relative include"),
            ("game/world", '#include "nowhere/tick.h"', "relative include"),
            ("game/world", '#  include "game/tick.h"', "game/world includes game"),
        ]
        for top, line, problem in cases:
            with self.subTest(line=line, top=top):
                self.assertEqual(check_layers.include_problem(top, check_layers.LEVELS[top], line), problem)

    def test_the_tree_is_walked(self):
        with tempfile.TemporaryDirectory() as root:
            # A file of the inner folder is held to the inner layer, not the outer one.
            os.makedirs(os.path.join(root, "game", "world"))
            with open(os.path.join(root, "game", "tick.cpp"), "w") as f:
                f.write('#include "game/world/a.h"\n')
            with open(os.path.join(root, "game", "world", "a.cpp"), "w") as f:
                f.write('#include "game/world/a.h"\n#include "game/tick.h"\n')
            self.assertEqual(check_layers.main(root), 1)
            with open(os.path.join(root, "game", "world", "a.cpp"), "w") as f:
                f.write('#include "game/world/a.h"\n')
            self.assertEqual(check_layers.main(root), 0)


class Links(unittest.TestCase):
    # A stand-in nm: prints the file named by its last argument, which holds
    # the symbol table as nm would print it.
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        nm = os.path.join(self.dir.name, "nm")
        with open(nm, "w") as f:
            f.write('#!/bin/sh\nfor a; do last="$a"; done\ncat "$last"\n')
        os.chmod(nm, os.stat(nm).st_mode | stat.S_IEXEC)
        os.environ["NM"] = nm

    def tearDown(self):
        del os.environ["NM"]
        self.dir.cleanup()

    def lib(self, name, lines):
        path = os.path.join(self.dir.name, name)
        with open(path, "w") as f:
            f.write("".join(f"{name}[o.o]: {sym} {kind}\n" for sym, kind in lines))
        return path

    def test_needs(self):
        data = self.lib("data", [("load", "T"), ("debug", "T")])
        world = self.lib("game_world", [("gold", "B"), ("load", "U"), ("inline_f", "W"), ("memcpy", "U")])
        script = self.lib("script", [("run", "T"), ("gold", "U"), ("open_menu", "U")])
        menus = self.lib("menus", [("open_menu", "T"), ("run", "U")])
        game = self.lib("game", [("tick", "T")])
        cases = [
            ("below, itself and the system", [f"data={data}", f"game/world={world}"], 0),
            ("a sibling", [f"data={data}", f"game/world={world}", f"script={script}", f"menus={menus}"], 1),
            ("only upward is wrong", [f"game/world={world}", f"script={self.lib('script2', [('tick', 'U')])}",
                                      f"game={game}"], 1),
            ("not a layer", [f"nowhere={data}"], 2),
        ]
        for what, args, result in cases:
            with self.subTest(what):
                self.assertEqual(check_links.main(args), result)


if __name__ == "__main__":
    unittest.main()
