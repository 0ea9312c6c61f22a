#!/usr/bin/env python3
"""Checks that the source folders include downward only.

Run from anywhere:  python3 tools/check_floors.py [SOURCE_DIR] [--graph]
ctest runs it (IncludeFloors). Exits 0 when clean, 1 with one line per find otherwise.
Every folder of engine/ and game/ that holds sources stands on one floor of FLOORS; a file
may include from its own floor and the floors below it, never from one above, so no two
folders can include each other. A folder with sources that is on no floor is a find too:
a new folder takes its place in the list. --graph prints the include graph by folder.
"""
import collections
import os
import re
import sys

# Lowest first. A folder's floor is the longest entry its path starts with.
FLOORS = (
    "engine/services",   # files, clock, digest, device, net
    "engine/core",       # display tree, transitions, timers, touch, scenes
    "engine/store",      # key-value store of JSON files
    "engine/sdl",        # the window backend
    "engine/headless",   # the headless backend (drives the window backend's renderer)
    "game/libs",         # lang, deltaTime, quenlith, look
    "game/src/model",    # rules and state, no display
    "game/src/ui",       # widgets, the heads-up display's pieces, cards
    "game/src/battle",   # monster, weapons, loot, particles
    "game/skillNodes",   # the talent grid's tiles
    "game/src/windows",  # windows opened over the scene
    "game/src/screens",  # the lower panel's screens
    "game/scene",        # the game scene, its registry of screens and the tutorial
    "game",              # the entry: main.cpp and the build's settings
)

INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
SUFFIXES = (".h", ".hpp", ".cpp", ".c")
# Where a quoted include is looked for after the including file's own folder.
INCLUDE_ROOTS = ("", "game")


def floor_of(rel):
    best = None
    for f in FLOORS:
        if rel == f or rel.startswith(f + "/"):
            if best is None or len(f) > len(best):
                best = f
    return best


def sources(root):
    for top in ("engine", "game"):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")


def resolve(root, rel, target):
    for base in [os.path.dirname(rel)] + list(INCLUDE_ROOTS):
        cand = os.path.normpath(os.path.join(base, target)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, cand)):
            return cand
    return None  # a system or generated header


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    rank = {f: i for i, f in enumerate(FLOORS)}
    problems = []
    edges = collections.Counter()
    homeless = set()
    for rel in sources(root):
        src = floor_of(rel)
        if src is None or (src == "game" and os.path.dirname(rel) != "game"):
            homeless.add(os.path.dirname(rel))
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, rel, m.group(1))
                dst = floor_of(target) if target else None
                if dst is None or dst == src:
                    continue
                edges[(src, dst)] += 1
                if rank[dst] > rank[src]:
                    problems.append(f"{rel}:{number}: includes {target}, from {dst} above {src}")
    for d in sorted(homeless):
        problems.append(f"{d}/: holds sources but stands on no floor (add it to FLOORS in tools/check_floors.py)")
    if "--graph" in sys.argv:
        for (a, b), n in sorted(edges.items(), key=lambda e: (rank[e[0][0]], rank[e[0][1]])):
            mark = "  UP" if rank[b] > rank[a] else ""
            print(f"{a} -> {b} ({n}){mark}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} find(s): a folder includes from its own floor and lower ones only")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
