#!/usr/bin/env python3
"""Writes content/StressLevel.template.json: the stress arena of game_stress_bench.

A 60 x 60 walled floor with pillars, the player's start in the middle, and the hostiles, units and water the
game's templates provide. Run it after changing the layout: python3 bench/game/stress/MakeStressLevel.py
"""
import json
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
LEVEL_ID = "c3c135e4-b886-4400-b381-af1e1bc8e6f4"
LEVEL_DATA_ID = "0a3077ca-346f-476b-9659-3031458949e5"
HALF = 30.0


def box(name, position, size, layer=0):
    return {
        "Name": name,
        "Layer": layer,
        "Transform": {"Position": position},
        "Components": [
            {"Type": "NavMeshSource", "Fields": {"Size": size}},
            {"Type": "BoxCollider", "Fields": {"Size": size}},
        ],
    }


def children():
    side = HALF * 2
    objects = [
        box("Floor", [0, -0.1, 0], [side, 0.2, side]),
        box("WallNorth", [0, 1, HALF + 0.25], [side + 1, 2, 0.5]),
        box("WallSouth", [0, 1, -HALF - 0.25], [side + 1, 2, 0.5]),
        box("WallEast", [HALF + 0.25, 1, 0], [0.5, 2, side]),
        box("WallWest", [-HALF - 0.25, 1, 0], [0.5, 2, side]),
    ]
    # Pillars on a ring and in the corners: they block sight and paths, the middle stays open.
    for i in range(12):
        angle = 2 * math.pi * i / 12
        objects.append(box(f"Pillar{i:02d}", [round(16 * math.cos(angle), 2), 1, round(16 * math.sin(angle), 2)],
                           [2, 2, 2]))
    objects.append({"Name": "PlayerStartingPoint", "Id": "start", "Transform": {"Position": [0, 0, 0]},
                    "Components": []})
    return objects


def main():
    level = {
        "Id": LEVEL_ID,
        "Root": {
            "Name": "StressLevel",
            "Components": [
                {"Type": "ObjectContext", "Fields": {"Installers": ["installer"]}},
                {"Type": "LevelFacade", "Id": "facade"},
                {"Type": "NavMeshSurface", "Id": "surface",
                 "Fields": {"Settings": {"AgentRadius": 0.5, "CellSize": 0.25, "CellHeight": 0.1}}},
                {"Type": "LevelInstaller", "Id": "installer",
                 "Fields": {"_levelData": LEVEL_DATA_ID, "_levelFacade": "facade",
                            "_playerStartingPoint": "start", "_navMeshSurface": "surface"}},
            ],
            "Children": children(),
        },
    }
    (HERE / "content" / "StressLevel.template.json").write_text(json.dumps(level, indent=2) + "\n")


if __name__ == "__main__":
    main()
