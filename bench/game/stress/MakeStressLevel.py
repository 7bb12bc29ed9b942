#!/usr/bin/env python3
"""Writes content/StressLevel.template.json: the stress arena of game_stress_bench.

A 60 x 60 walled floor with a ring of 12 pillars, the player's start in the middle, 60 enemies (44 basic, 12
heavy, 4 bosses) on rings around it facing the middle, 6 turrets between the pillars, four corner ponds and
the finish zone (a kind whose template is not in content/ is left out, with a note). The 50 units come from
the level data's spawner. Run it after changing the layout: python3 bench/game/stress/MakeStressLevel.py
(game_stress_bench derives its other crowd sizes from this level on the same rings: StressCrowd.cpp.)
"""
import json
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
CONTENT = HERE.parents[2] / "content"
LEVEL_ID = "c3c135e4-b886-4400-b381-af1e1bc8e6f4"
LEVEL_DATA_ID = "0a3077ca-346f-476b-9659-3031458949e5"
HALF = 30.0
POND = 4.0


def box(name, position, size, layer=0, walkable=True, solid=True):
    components = []
    if walkable:
        components.append({"Type": "NavMeshSource", "Fields": {"Size": size}})
    if solid:
        components.append({"Type": "BoxCollider", "Fields": {"Size": size}})
    return {"Name": name, "Layer": layer, "Transform": {"Position": position}, "Components": components}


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
    # Between the pillars of the ring.
    return [placed(turret, f"Turret{i}", [16 * math.cos(2 * math.pi * (i + 0.25) / 6), 0,
                                         16 * math.sin(2 * math.pi * (i + 0.25) / 6)]) for i in range(6)]


def finish_zone():
    finish = template_id("play/finish/FinishZone.template.json")
    if finish is None:
        return []
    return [{"Template": finish, "Name": "FinishZone", "Id": "finish", "Transform": {"Position": [0, 0, HALF - 3]}}]


def water():
    pond = template_id("play/water/Water.template.json")
    if pond is None:
        return []
    corner = HALF - POND / 2
    return [{"Template": pond, "Name": f"Water{i}",
             "Transform": {"Position": [sx * corner, 0, sz * corner], "Scale": [POND, 1, POND]}}
            for i, (sx, sz) in enumerate([(-1, -1), (-1, 1), (1, -1), (1, 1)])]


def children():
    side = HALF * 2
    inner = HALF - POND
    objects = [
        # One collider under everything; the walkable floor leaves out the four corner ponds.
        box("Floor", [0, -0.1, 0], [side, 0.2, side], walkable=False),
        box("FloorNavMiddle", [0, -0.1, 0], [2 * inner, 0.2, side], solid=False),
        box("FloorNavWest", [-HALF + POND / 2, -0.1, 0], [POND, 0.2, 2 * inner], solid=False),
        box("FloorNavEast", [HALF - POND / 2, -0.1, 0], [POND, 0.2, 2 * inner], solid=False),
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
    return objects + finish_zone() + water() + enemies() + turrets()


def installer_fields():
    fields = {"_levelData": LEVEL_DATA_ID, "_levelFacade": "facade", "_playerStartingPoint": "start",
              "_navMeshSurface": "surface"}
    if (CONTENT / "play/finish/FinishZone.template.json").exists():
        fields["_finishFacade"] = "finish"
    return fields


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
                 "Fields": installer_fields()},
            ],
            "Children": children(),
        },
    }
    (HERE / "content" / "StressLevel.template.json").write_text(json.dumps(level, indent=2) + "\n")


if __name__ == "__main__":
    main()
