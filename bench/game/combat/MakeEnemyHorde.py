#!/usr/bin/env python3
"""Writes horde/EnemyHorde.template.json and horde/EnemyHorde.asset.json: the level of game_enemy_bench.

A 60 x 60 walled floor, the player's start in the middle and 60 bosses on three rings around it (8, 14 and
20 units out). Bosses see all around and never give up the chase (follow radius 30), so once the level starts
every one of them chases the player and shoots when in reach. Run it after changing the layout:
python3 bench/game/combat/MakeEnemyHorde.py
"""
import json
import math
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
LEVEL_ID = "ce8f0f45-45b0-434e-bdd7-573ee18aef62"
LEVEL_DATA_ID = "c9b62f82-81dc-4beb-b48e-98403dce7be7"
BOSS_ENEMY = "1cbb875b-7856-4ffc-8b3f-0e9216908a06"
FINISH_ZONE = "6ff27ae4-05f0-48e0-b4df-cde0f7f02f26"
HALF = 30.0
RINGS = [(8.0, 12), (14.0, 20), (20.0, 28)]


def box(name, position, size):
    return {"Name": name, "Layer": 0, "Transform": {"Position": position},
            "Components": [{"Type": "NavMeshSource", "Fields": {"Size": size}},
                           {"Type": "BoxCollider", "Fields": {"Size": size}}]}


def children():
    side = HALF * 2
    objects = [
        box("Floor", [0, -0.1, 0], [side, 0.2, side]),
        box("WallNorth", [0, 1, HALF + 0.25], [side + 1, 2, 0.5]),
        box("WallSouth", [0, 1, -HALF - 0.25], [side + 1, 2, 0.5]),
        box("WallEast", [HALF + 0.25, 1, 0], [0.5, 2, side]),
        box("WallWest", [-HALF - 0.25, 1, 0], [0.5, 2, side]),
        {"Name": "PlayerStartingPoint", "Id": "start", "Transform": {"Position": [0, 0, 0]}},
        # The level needs its finish zone; it stays closed while any enemy lives.
        {"Template": FINISH_ZONE, "Name": "FinishZone", "Id": "finish", "Transform": {"Position": [26, 0, 26]}},
    ]
    n = 0
    for radius, count in RINGS:
        for i in range(count):
            angle = 2 * math.pi * (i + 0.5 * (n % 2)) / count
            n += 1
            objects.append({"Template": BOSS_ENEMY, "Name": f"Enemy{n:02d}",
                            "Transform": {"Position": [round(radius * math.cos(angle), 2), 0,
                                                       round(radius * math.sin(angle), 2)]}})
    return objects


def main():
    level = {"Id": LEVEL_ID, "Root": {"Name": "EnemyHorde", "Components": [
        {"Type": "ObjectContext", "Fields": {"Installers": ["installer"]}},
        {"Type": "LevelFacade", "Id": "facade"},
        {"Type": "NavMeshSurface", "Id": "surface",
         "Fields": {"Settings": {"AgentRadius": 0.5, "CellSize": 0.25, "CellHeight": 0.1}}},
        {"Type": "LevelInstaller", "Id": "installer",
         "Fields": {"_levelData": LEVEL_DATA_ID, "_levelFacade": "facade", "_playerStartingPoint": "start",
                    "_navMeshSurface": "surface", "_finishFacade": "finish"}}],
        "Children": children()}}
    data = {"Id": LEVEL_DATA_ID, "Type": "LevelData", "Fields": {
        "WinConditionType": "KillAll",
        "UnitSpawner": {"SpawnPeriod": 1.0, "CountStartingUnits": 0, "MaxUnits": 0},
        "Template": LEVEL_ID}}
    (HERE / "horde" / "EnemyHorde.template.json").write_text(json.dumps(level, indent=2) + "\n")
    (HERE / "horde" / "EnemyHorde.asset.json").write_text(json.dumps(data, indent=2) + "\n")


if __name__ == "__main__":
    main()
