#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Refuses an include against the program's arrows, and any include cycle.

The program's parts and what each may include of the others:

    app -> window -> session, accessibility -> core, solver

core and solver are free of Qt; the other libraries of the program
(settings, platform, the dialogs...) take nothing of game2 but its core.
A cycle is looked for among the program's units: a header with the
sources that share its name (table_area.h, table_area.cpp, table_area_keys.cpp, ...).

Usage: check_includes.py [SOURCE_DIR]; exit status 1 with a line for
each fault.
"""
import os
import re
import sys

ALLOWED = {
    "core": {"core"},
    "solver": {"core", "solver"},
    "session": {"core", "solver", "session"},
    "accessibility": {"core", "accessibility"},
    "window": {"core", "solver", "session", "accessibility", "window"},
    "app": {"core", "solver", "session", "accessibility", "window", "app"},
}
QT_FREE = {"core", "solver"}
# Libraries beside game2 that are part of the program.
OTHER_LIBRARIES = ["Pref2", "Stats1", "abt02", "calendar", "settings", "platform", "cardlib", "resources"]

INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^>"]+)[>"]', re.MULTILINE)


def program_files(root):
    for top in ["game2"] + OTHER_LIBRARIES:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    yield path.replace(os.sep, "/")


def part_of(path):
    pieces = path.split("/")
    if pieces[0] == "game2" and len(pieces) > 2:
        return pieces[1]
    return None


def unit_of(path, headers):
    """The header a file belongs to: its own, or the longest header name
    that its name starts with followed by '_' (table_area_keys.cpp -> table_area.h)."""
    stem, _ = os.path.splitext(path)
    if stem + ".h" in headers:
        return stem + ".h"
    folder, name = os.path.split(stem)
    best = None
    for header in headers:
        hfolder, hname = os.path.split(os.path.splitext(header)[0])
        if hfolder == folder and name.startswith(hname + "_") and (best is None or len(header) > len(best)):
            best = header
    return best or path


def find_cycles(edges):
    """Strongly connected components with more than one unit (Tarjan)."""
    index, low, stack, on_stack, cycles = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                cycles.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return cycles


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    files = list(program_files(root))
    headers = {f for f in files if f.endswith(".h")}
    faults = []
    edges = {}
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8") as source:
            text = source.read()
        part = part_of(path)
        unit = unit_of(path, headers)
        for bracket, target in INCLUDE.findall(text):
            if bracket == "<":
                if part in QT_FREE and re.match(r"Q[A-Za-z]*$|Qt", target):
                    faults.append(f"{path}: <{target}>: {part} is free of Qt")
                continue
            target_part = part_of(target)
            if part is not None and target_part is not None and target_part not in ALLOWED.get(part, set()):
                faults.append(f"{path}: \"{target}\": {part} may not include {target_part}")
            if part is None and path.split("/")[0] in OTHER_LIBRARIES and target.startswith("game2/"):
                if target_part != "core":
                    faults.append(f"{path}: \"{target}\": only game2's core is for the other libraries")
            if target in headers and target != unit:
                edges.setdefault(unit, set()).add(target)
    for cycle in find_cycles(edges):
        faults.append("include cycle among: " + ", ".join(cycle))
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(files)} files, {sum(len(v) for v in edges.values())} unit arrows: no include against the arrows, no cycle")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
