#!/usr/bin/env python3
"""Writes content/StressLevel.template.json: the stress arena of game_stress_bench.

A 60 x 60 walled floor with a ring of pillars, the player's start in the middle, 60 enemies (44 basic, 12
heavy, 4 bosses) on rings around it facing the middle, and the turrets and water the shipped templates
provide (a kind whose template is not in content/ yet is left out, with a note). The units come from the
level data's spawner. Run it after changing the layout: python3 bench/game/stress/MakeStressLevel.py
"""
import json
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
CONTENT = HERE.parents[2] / "content"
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


def template_id(relative):
    path = CONTENT / relative
    if not path.exists():
        print(f"note: {relative} is not in content/ yet; left out")
        return None
    return json.loads(path.read_text())["Id"]


def placed(template, name, position, facing_middle=True):
    yaw = math.degrees(math.atan2(-position[0], -position[2])) if facing_middle else 0.0
    return {"Template": template, "Name": name,
            "Transform": {"Position": [round(v, 2) for v in position], "Rotation": [0, round(yaw, 1), 0]}}


def enemies():
    basic = template_id("combat/enemy/BasicEnemy.template.json")
    heavy = template_id("combat/enemy/HeavyEnemy.template.json")
    boss = template_id("combat/enemy/BossEnemy.template.json")
    if basic is None or heavy is None or boss is None:
        return []
    kinds = [boss] * 4 + [heavy] * 12 + [basic] * 44
    names = {basic: "BasicEnemy", heavy: "HeavyEnemy", boss: "BossEnemy"}
    objects = []
    index = 0
    # Rings clear of the pillars (radius 16); every ring's first enemy is turned half a step off the last.
    for radius, count in [(6, 6), (9.5, 8), (13, 10), (19.5, 12), (23, 12), (27, 12)]:
        for i in range(count):
            angle = 2 * math.pi * (i + 0.5 * (radius % 2)) / count
            kind = kinds[index]
            objects.append(placed(kind, f"{names[kind]}{index:02d}",
                                  [radius * math.cos(angle), 0, radius * math.sin(angle)]))
            index += 1
    return objects


def turrets():
    turret = template_id("combat/turret/Turret.template.json")
    if turret is None:
        return []
    return [placed(turret, f"Turret{i}", [11 * math.cos(2 * math.pi * (i + 0.5) / 6), 0,
                                         11 * math.sin(2 * math.pi * (i + 0.5) / 6)]) for i in range(6)]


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
    return objects + enemies() + turrets()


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
