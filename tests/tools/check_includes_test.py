#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include check on small trees: each fault it is there to refuse, and
a tree that keeps the arrows."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_includes.py")


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout


GOOD = {
    "game2/core/table.h": "#pragma once\n#include <vector>\n",
    "game2/session/game_session.h": '#include "game2/core/table.h"\n#include <QObject>\n',
    "game2/session/game_session_loop.cpp": '#include "game2/session/game_session.h"\n',
    "game2/window/form1.h": '#include "game2/session/game_session.h"\n',
    "game2/window/form1_keys.cpp": '#include "game2/window/form1.h"\n#include "game2/window/table_area.h"\n',
    "game2/window/table_area.h": "#pragma once\n",
    "game2/app/main.cpp": '#include "game2/window/form1.h"\n',
    "Stats1/dlg.cpp": '#include "game2/core/table.h"\n',
}

CASES = [
    # (what is added or changed, the words the refusal must hold)
    ({"game2/session/game_session_moves.cpp": '#include "game2/window/form1.h"\n'}, "session may not include window"),
    ({"game2/core/table.cpp": "#include <QString>\n"}, "core is free of Qt"),
    ({"game2/accessibility/table_accessible.cpp": '#include "game2/session/game_session.h"\n'},
     "accessibility may not include session"),
    ({"Stats1/dlg.cpp": '#include "game2/window/form1.h"\n'}, "only game2's core"),
    # The table area's source reaching back to the window that includes it.
    ({"game2/window/table_area.cpp": '#include "game2/window/form1.h"\n'}, "include cycle among"),
]


def main():
    failures = []
    code, out = run(GOOD)
    if code != 0:
        failures.append("a tree that keeps the arrows was refused:\n" + out)
    for change, words in CASES:
        tree = dict(GOOD)
        tree.update(change)
        code, out = run(tree)
        if code == 0 or words not in out:
            failures.append(f"not refused with '{words}': {change}\n{out}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
