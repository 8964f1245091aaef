#!/usr/bin/env python3
"""Reads every `#include "..."` of the game's folders against the table of layers.

Fails (exit status 1, one line per fault) when a file includes a folder that its own folder may
not use (a test folder: beyond its own layer), or when the files of store/ include each other
in a circle. Run by ctest; also by hand:
`scripts/check-layers.py [SOURCE_DIR]`.

The table mirrors the libraries' link lists in cmake/Layers.cmake: a folder may include itself
and the folders listed for it, and through them whatever those may include.
"""

import os
import re
import sys

# Each folder and the folders it may include directly (the rest follows through them).
MAY_USE = {
    "base": [],
    "rules": ["base"],
    "engine": ["base"],
    "storage": ["rules", "engine"],
    "art": ["engine"],
    "app": ["storage"],
    "ui": ["app"],
    "ads": ["ui"],
    "social": ["ui"],
    "store": ["ui"],
    "table": ["ads", "social", "store", "art"],
    "progression": ["table"],
    "scenes": ["progression"],
    "apps": ["scenes"],
}

# Folders read for includes; the subfolders of engine/ belong to the engine (its platforms
# included: they implement the engine's interfaces and use nothing of the game). The store
# library's folders (engine/platform/sqlite, engine/platform/indexeddb) are linked below the
# engine's library; that they need none of its symbols is read from the libraries themselves
# (scripts/check-link-order.py).
READ = ["base", "rules", "engine", "storage", "art", "app", "ui", "ads", "social", "store", "table",
        "progression", "scenes", "apps"]

# Each test folder and the layers whose headers it may include: its own layer, and through it
# the ones below (a header-only reach upwards would link, so it is read here). The platform's
# headers serve every test as a tool; the render and platform tests draw the game's art.
TEST_LAYERS = {
    "base": ["base"],
    "rules": ["rules"],
    "engine": ["engine"],
    "render": ["engine", "art"],
    "platform": ["engine", "art"],
    "storage": ["storage"],
    "art": ["art"],
    "app": ["app"],
    "ui": ["ui"],
    "ads": ["ads"],
    "social": ["social"],
    "store": ["store"],
    "table": ["table"],
    "progression": ["progression"],
    "scenes": ["scenes"],
    "apps": ["apps"],
}

# The folder whose files must not include each other in a circle.
NO_CIRCLE = "store"

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def allowed(table):
    """Each folder with every folder it may reach, itself included."""
    reach = {}

    def visit(folder, trail):
        if folder in reach:
            return reach[folder]
        if folder in trail:
            raise SystemExit("the table of layers itself has a circle through " + folder)
        found = {folder}
        for lower in table[folder]:
            found |= visit(lower, trail | {folder})
        reach[folder] = found
        return found

    for folder in table:
        visit(folder, set())
    return reach


def sources(root, folder):
    for parent, _, files in os.walk(os.path.join(root, folder)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(parent, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def upward_reaches(root, table):
    reach = allowed(table)
    faults = []
    for folder in READ:
        for path in sources(root, folder):
            for number, included in includes(path):
                top = included.split("/", 1)[0]
                if top in table and top not in reach[folder]:
                    where = os.path.relpath(path, root)
                    faults.append(f"{where}:{number}: {folder}/ may not include {included}")
    return faults


def test_reaches(root, table):
    """Includes of tests/FOLDER files beyond FOLDER's layer; a helper of another test folder
    counts as that folder's layer."""
    reach = allowed(table)
    tests = os.path.join(root, "tests")
    faults = []
    for folder in sorted(os.listdir(tests)):
        if not os.path.isdir(os.path.join(tests, folder)):
            continue
        if folder not in TEST_LAYERS:
            if any(True for _ in sources(tests, folder)):
                faults.append(f"tests/{folder}/ has no layer in the table of test layers")
            continue
        may = set().union(*(reach[layer] for layer in TEST_LAYERS[folder]))
        for path in sources(tests, folder):
            for number, included in includes(path):
                parts = included.split("/")
                if parts[0] == "tests" and len(parts) > 2:
                    helper = parts[1]
                    layers = set().union(*(reach[layer] for layer in TEST_LAYERS.get(helper, ["apps"])))
                    if layers <= may:
                        continue
                    top = helper
                else:
                    top = parts[0]
                    if top not in table or top in may:
                        continue
                where = os.path.relpath(path, root)
                faults.append(f"{where}:{number}: tests/{folder}/ may not include {included}")
    return faults


def circles(root, folder):
    """The circles among the files of one folder (a file is its header and source together)."""
    graph = {}
    for path in sources(root, folder):
        unit = os.path.splitext(os.path.basename(path))[0]
        edges = graph.setdefault(unit, set())
        for _, included in includes(path):
            if included.startswith(folder + "/") and included.count("/") == 1:
                other = os.path.splitext(included.split("/", 1)[1])[0]
                if other != unit:
                    edges.add(other)
    # Tarjan's strongly connected components; any with more than one file is a circle.
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def connect(unit):
        index[unit] = low[unit] = counter[0]
        counter[0] += 1
        stack.append(unit)
        on_stack.add(unit)
        for other in graph.get(unit, ()):
            if other not in index:
                connect(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == unit:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for unit in sorted(graph):
        if unit not in index:
            connect(unit)
    return [f"{folder}/ files include each other in a circle: {', '.join(c)}" for c in found]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    missing = [folder for folder in READ if not os.path.isdir(os.path.join(root, folder))]
    if missing:
        print("folders not found under " + root + ": " + ", ".join(missing))
        return 1
    faults = upward_reaches(root, MAY_USE) + test_reaches(root, MAY_USE) + circles(root, NO_CIRCLE)
    for fault in faults:
        print(fault)
    if not faults:
        print("includes follow the layers; no circle in " + NO_CIRCLE + "/")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
