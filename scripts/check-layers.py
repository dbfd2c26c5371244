#!/usr/bin/env python3
"""Fails on any #include that points up the layers of the code.

The layers, lowest first: engine/ knows nothing of the rest; platform/
knows the engine; game/ knows the engine; app/ knows them all. Inside the
game the folders stand in this order, and a folder includes only its own
headers and those of folders below it:

    core, content, statistics, simulation, research | persistence, grid, animation,
    services, editing, screens, scene

(research and persistence stand side by side: neither includes the other).
The save codec, game/persistence/nrbf/, includes nothing else of the game.

Usage: check-layers.py [ROOT]   (ROOT defaults to the repository)
Prints each offending include as FILE:LINE: FROM -> TO and exits 1.
"""
import pathlib
import re
import sys

GAME_RANK = {
    "core": 0,
    "content": 1,
    "statistics": 1.5,
    "simulation": 2,
    "research": 3,
    "persistence": 3,
    "grid": 4,
    "animation": 5,
    "services": 6,
    "editing": 7,
    "screens": 8,
    "scene": 9,
}
TOP_ALLOWED = {
    "engine": {"engine"},
    "platform": {"engine", "platform"},
    "game": {"engine", "game"},
    "app": {"engine", "platform", "game", "app"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def area_of(path):
    """(top folder, game folder or None, inside the codec) of a repo path."""
    parts = path.parts
    top = parts[0]
    sub = parts[1] if top == "game" and len(parts) > 2 else None
    codec = top == "game" and len(parts) > 3 and parts[1] == "persistence" and parts[2] == "nrbf"
    return top, sub, codec


def problem(source, target):
    s_top, s_sub, s_codec = area_of(source)
    t_top, t_sub, t_codec = area_of(target)
    if t_top not in TOP_ALLOWED:
        return None  # a system or third-party header
    if t_top not in TOP_ALLOWED[s_top]:
        return f"{s_top}/ must not include {t_top}/"
    if s_top != "game" or t_top != "game":
        return None
    if s_codec and not t_codec:
        return "the save codec must not include the rest of the game"
    if s_sub is None or t_sub is None or s_sub == t_sub:
        return None
    if s_sub not in GAME_RANK:
        return f"game/{s_sub}/ has no place in the layers (add it to check-layers.py)"
    if t_sub not in GAME_RANK:
        return f"game/{t_sub}/ has no place in the layers (add it to check-layers.py)"
    if GAME_RANK[t_sub] >= GAME_RANK[s_sub]:
        return f"game/{s_sub}/ must not include game/{t_sub}/ (it stands {'beside' if GAME_RANK[t_sub] == GAME_RANK[s_sub] else 'above'} it)"
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = []
    for top in TOP_ALLOWED:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".hpp", ".cpp", ".cc") or not file.is_file():
                continue
            rel = file.relative_to(root)
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                why = problem(rel, pathlib.PurePosixPath(m.group(1)))
                if why:
                    faults.append(f"{rel}:{number}: {m.group(1)}: {why}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) point up the layers")
        return 1
    print("every include points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
