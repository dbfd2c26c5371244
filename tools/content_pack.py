#!/usr/bin/env python3
"""The authoring sheet of Quillspark's content pack.

Every item, recipe, recipe category, building, build-menu category and
research node is written here once, in tables, and this script writes one
JSON record file per record under assets/. Item values are worked out from
the recipes so that they grow with the depth of the chain. Run it again
after editing a table; the output is the same on every run.
"""
import json
import math
import os
import shutil
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

# ---------------------------------------------------------------- items
# id, name, class. Raw values are set by hand; the others follow recipes.
RAW = [
    (0, "Stone", 4), (1, "Coal", 6), (2, "Iron Ore", 6), (3, "Copper Ore", 6),
    (4, "Sand", 4), (5, "Wood", 4), (6, "Water", 3), (7, "Crude Oil", 10),
]
PRODUCTS = [  # id, name, class
    (10, "Iron Ingot", "Refined"), (11, "Copper Ingot", "Refined"), (12, "Planks", "Refined"),
    (13, "Brick", "Refined"), (14, "Glass", "Refined"), (15, "Concrete", "Refined"),
    (16, "Steel Ingot", "Refined"), (17, "Plastic", "Refined"), (18, "Fuel", "Refined"),
    (19, "Silicon", "Refined"),
    (20, "Iron Plate", "Component"), (21, "Iron Gear", "Component"), (22, "Copper Wire", "Component"),
    (23, "Nails", "Component"), (24, "Steel Beam", "Component"), (25, "Motor", "Component"),
    (26, "Circuit Board", "Component"), (27, "Processor", "Component"), (28, "Battery", "Component"),
    (29, "Reinforced Concrete", "Component"), (30, "Plastic Casing", "Component"),
    (40, "Wooden Crate", "Final"), (41, "Frying Pan", "Final"), (42, "Flower Pot", "Final"),
    (43, "Wooden Chair", "Final"), (44, "Toolbox", "Final"), (45, "Radio", "Final"),
    (46, "Bicycle", "Final"), (47, "Electric Fan", "Final"), (48, "Lantern", "Final"),
    (49, "Computer", "Final"), (50, "Robot", "Final"), (51, "Electric Car", "Final"),
    (52, "Prefab House", "Final"),
]

# ------------------------------------------------------- recipe groups
# A group is three recipe categories "<stem>T1".."T3" with consecutive ids;
# recipe tier k of each product sits in category T k. Unlocked: from the
# start, or by the research node that names the group.
GROUPS = {  # stem: (first id, unlocked from the start)
    "Smelting": (1, True), "Sawing": (4, True), "Machining": (7, True), "Firing": (10, True),
    "Assembly": (13, True), "Refining": (16, False), "Mixing": (19, True), "Alloying": (22, False),
    "Engineering": (25, False), "Construction": (28, False), "Electronics": (31, False),
    "HighTech": (34, False), "Chemistry": (37, False), "Forging": (40, False),
}

# Tier 1 of every product: group, inputs {name: amount}, outputs, seconds.
# Tier 2 runs a third faster; tier 3 takes twice the inputs for three times
# the output in 1.5 times the tier-1 time (twice the speed, half again the
# yield per input).
RECIPES = [
    ("Iron Ingot", "Smelting", {"Iron Ore": 1}, 1, 2),
    ("Copper Ingot", "Smelting", {"Copper Ore": 1}, 1, 2),
    ("Planks", "Sawing", {"Wood": 1}, 2, 2),
    ("Wooden Crate", "Sawing", {"Planks": 4}, 1, 4),
    ("Iron Plate", "Machining", {"Iron Ingot": 2}, 1, 3),
    ("Iron Gear", "Machining", {"Iron Ingot": 2}, 1, 3),
    ("Copper Wire", "Machining", {"Copper Ingot": 1}, 2, 2),
    ("Nails", "Machining", {"Iron Ingot": 1}, 4, 2),
    ("Frying Pan", "Machining", {"Iron Ingot": 3}, 1, 4),
    ("Brick", "Firing", {"Stone": 2}, 1, 3),
    ("Glass", "Firing", {"Sand": 2}, 1, 3),
    ("Flower Pot", "Firing", {"Brick": 2}, 1, 4),
    ("Concrete", "Mixing", {"Stone": 1, "Sand": 1, "Water": 1}, 2, 4),
    ("Wooden Chair", "Assembly", {"Planks": 4, "Nails": 4}, 1, 5),
    ("Steel Ingot", "Alloying", {"Iron Ingot": 2, "Coal": 1}, 1, 4),
    ("Steel Beam", "Forging", {"Steel Ingot": 2}, 1, 4),
    ("Toolbox", "Forging", {"Steel Ingot": 1, "Iron Plate": 2}, 1, 5),
    ("Fuel", "Refining", {"Crude Oil": 2}, 1, 3),
    ("Plastic", "Refining", {"Crude Oil": 2, "Water": 1}, 2, 4),
    ("Silicon", "Chemistry", {"Sand": 2, "Coal": 1}, 1, 4),
    ("Battery", "Chemistry", {"Copper Ingot": 2, "Plastic": 1}, 1, 5),
    ("Plastic Casing", "Electronics", {"Plastic": 2}, 1, 3),
    ("Circuit Board", "Electronics", {"Copper Wire": 4, "Plastic": 1}, 1, 5),
    ("Processor", "Electronics", {"Circuit Board": 2, "Silicon": 2}, 1, 8),
    ("Radio", "Electronics", {"Circuit Board": 1, "Plastic Casing": 1, "Copper Wire": 2}, 1, 6),
    ("Motor", "Engineering", {"Iron Gear": 2, "Copper Wire": 4, "Steel Beam": 1}, 1, 6),
    ("Bicycle", "Engineering", {"Steel Beam": 2, "Iron Gear": 4}, 1, 8),
    ("Electric Fan", "Engineering", {"Motor": 1, "Plastic Casing": 1, "Iron Plate": 2}, 1, 6),
    ("Lantern", "Engineering", {"Glass": 2, "Fuel": 1, "Iron Plate": 1}, 1, 5),
    ("Reinforced Concrete", "Construction", {"Concrete": 2, "Steel Beam": 1}, 1, 5),
    ("Computer", "HighTech", {"Processor": 1, "Circuit Board": 2, "Plastic Casing": 1}, 1, 10),
    ("Robot", "HighTech", {"Motor": 2, "Processor": 1, "Steel Beam": 2}, 1, 12),
    ("Electric Car", "HighTech", {"Motor": 2, "Battery": 4, "Steel Beam": 4, "Glass": 4}, 1, 15),
    ("Prefab House", "HighTech", {"Reinforced Concrete": 4, "Glass": 4, "Brick": 8, "Planks": 8}, 1, 15),
]

# Worth of a product: its inputs with a 50 % margin plus one star-value per
# second of crafting, per unit made.
MARGIN, PER_SECOND = 1.5, 1.0

# ------------------------------------------------------------ buildings
# Families: tier ids (tier 1, 2, 3) or one id with tier 0. Tiers 2 and 3 of
# a family are unlocked by two research nodes in a row; tier 1 and single
# buildings are unlocked from the start unless research brings them.
def conveyor(ids, ips):
    return [dict(kind="Conveyor", id=i, tier=t + 1, itemsPerSecond=ips[t], rotatable=True, alt=True)
            for t, i in enumerate(ids)]

MINER_ITEMS = {
    "Drill": ["Iron Ore", "Copper Ore", "Coal"], "Quarry": ["Stone", "Sand"], "Lumber Camp": ["Wood"],
    "Water Pump": ["Water"], "Oil Well": ["Crude Oil"],
}
ALL_STOCK = ["Stone", "Coal", "Iron Ore", "Copper Ore", "Sand", "Wood", "Water", "Crude Oil",
             "Iron Ingot", "Copper Ingot", "Planks", "Brick", "Glass", "Concrete", "Steel Ingot",
             "Plastic", "Fuel", "Silicon"]

# name: (kind, ids by tier or [id] for tier 0, width, height, power by tier, extra)
FAMILIES = {
    # The splitter caps the streams it hands on like a conveyor: as fast as
    # the fastest belt, so it never slows a line down.
    "Splitter": ("Conveyor", [3], 1, 1, [0], {"ips": [8]}),
    "Conveyor": ("Conveyor", [4, 5, 6], 1, 1, [0, 0, 0], {"ips": [2, 4, 8]}),
    "Drill": ("Spawner", [20, 21, 22], 1, 1, [4, 6, 9], {"miner": True}),
    "Quarry": ("Spawner", [19, 23, 24], 2, 2, [4, 6, 9], {"miner": True}),
    "Lumber Camp": ("Spawner", [18, 25, 26], 1, 1, [3, 5, 8], {"miner": True}),
    "Water Pump": ("Spawner", [14, 27, 28], 1, 1, [3, 5, 8], {"miner": True}),
    "Oil Well": ("Spawner", [48, 49, 50], 2, 2, [6, 9, 14], {"miner": True}),
    "Supply Hatch": ("Spawner", [11, 41, 42], 1, 1, [2, 3, 5], {"miner": False}),
    "Smelter": ("Crafter", [51, 52, 53], 2, 2, [6, 9, 14], {"groups": ["Smelting", "Alloying"]}),
    "Workshop": ("Crafter", [13, 29, 30], 1, 1, [3, 5, 8], {"groups": ["Machining", "Forging"]}),
    "Kiln": ("Crafter", [54, 55, 56], 2, 2, [5, 8, 12], {"groups": ["Firing"]}),
    "Sawmill": ("Crafter", [60, 61, 62], 1, 2, [4, 6, 9], {"groups": ["Sawing"]}),
    "Mixer": ("Crafter", [63, 64, 65], 1, 2, [4, 6, 9], {"groups": ["Mixing", "Construction"]}),
    "Assembler": ("Crafter", [36, 37, 38], 3, 3, [10, 15, 22], {"groups": ["Assembly", "Engineering", "HighTech"]}),
    "Chemical Plant": ("Crafter", [15], 2, 3, [18], {"groups": ["Chemistry"], "locked": True}),
    "Refinery": ("Crafter", [16], 3, 3, [20], {"groups": ["Refining"], "locked": True}),
    "Electronics Lab": ("Crafter", [17], 2, 3, [16], {"groups": ["Electronics"], "locked": True}),
    "Wind Turbine": ("PowerPlant", [12, 39, 40], 1, 2, [-4, -7, -11], {}),
    "Solar Array": ("PowerPlant", [9, 43, 44], 3, 3, [-15, -25, -40], {}),
    "Geothermal Plant": ("PowerPlant", [8, 45, 46], 2, 2, [-20, -35, -60], {}),
    "Warehouse": ("Warehouse", [10, 31, 32], None, None, [1, 2, 4], {"sizes": [(1, 1), (2, 2), (3, 3)]}),
}
# Miner and hatch speeds by tier: (amount, seconds).
SPAWN_RATE = {True: [(1, 2), (1, 1), (2, 1)], False: [(1, 1), (2, 1), (4, 1)]}

BUILD_MENU = [  # id, name, families in menu order
    (0, "Logistics", ["Conveyor", "Splitter"]),
    (1, "Extraction", ["Drill", "Quarry", "Lumber Camp", "Water Pump", "Oil Well"]),
    (2, "Production", ["Smelter", "Workshop", "Sawmill", "Kiln", "Mixer", "Assembler",
                       "Refinery", "Chemical Plant", "Electronics Lab"]),
    (3, "Power", ["Wind Turbine", "Geothermal Plant", "Solar Array"]),
    (4, "Storage", ["Warehouse", "Supply Hatch"]),
]

# ------------------------------------------------------------- research
# id, title, cost, parents, description
NODES = [
    (0, "Foundations", 0, [], "Where every factory begins. Drills, quarries, belts and the first workshops are ready to build."),
    (1, "Faster Belts", 3, [0], "Unlocks Conveyor T2, which moves 4 items every second."),
    (2, "Express Belts", 25, [1], "Unlocks Conveyor T3, which moves 8 items every second."),
    (3, "Better Drills", 5, [0], "Unlocks Drill T2: digs ore and coal twice as fast."),
    (4, "Deep Drills", 30, [3], "Unlocks Drill T3: two loads of ore or coal every second."),
    (5, "Better Quarries", 12, [3], "Unlocks Quarry T2: cuts stone and sand twice as fast."),
    (6, "Deep Quarries", 60, [5], "Unlocks Quarry T3: two loads of stone or sand every second."),
    (7, "Better Lumber Camps", 5, [0], "Unlocks Lumber Camp T2: fells wood twice as fast."),
    (8, "Lumber Yards", 30, [7], "Unlocks Lumber Camp T3: two logs every second."),
    (9, "Better Pumps", 25, [5], "Unlocks Water Pump T2: pumps water twice as fast."),
    (10, "Deep Pumps", 120, [9], "Unlocks Water Pump T3: two loads of water every second."),
    (11, "Hotter Smelters", 8, [0], "Unlocks Smelter T2, which runs tier 2 smelting recipes: a third faster."),
    (12, "Blast Smelters", 40, [11], "Unlocks Smelter T3, which runs tier 3 smelting recipes: twice the ingots from the same ore."),
    (13, "Workshop Tools", 15, [11], "Unlocks Workshop T2, which runs tier 2 machining recipes."),
    (14, "Precision Workshop", 60, [13], "Unlocks Workshop T3, which runs tier 3 machining recipes."),
    (15, "Better Kilns", 30, [13], "Unlocks Kiln T2, which runs tier 2 firing recipes."),
    (16, "Tunnel Kilns", 120, [15], "Unlocks Kiln T3, which runs tier 3 firing recipes."),
    (17, "Faster Saws", 12, [7], "Unlocks Sawmill T2, which runs tier 2 sawing recipes."),
    (18, "Band Saws", 60, [17], "Unlocks Sawmill T3, which runs tier 3 sawing recipes."),
    (19, "Better Mixers", 60, [15], "Unlocks Mixer T2, which runs tier 2 mixing recipes."),
    (20, "Industrial Mixers", 250, [19], "Unlocks Mixer T3, which runs tier 3 mixing recipes."),
    (21, "Better Oil Wells", 200, [32], "Unlocks Oil Well T2: pumps crude oil twice as fast."),
    (22, "Deep Oil Wells", 500, [21], "Unlocks Oil Well T3: two loads of crude oil every second."),
    (23, "Assembly Lines", 80, [13], "Unlocks Assembler T2, which runs tier 2 assembly recipes."),
    (24, "Robotic Assembly", 300, [23], "Unlocks Assembler T3, which runs tier 3 assembly recipes."),
    (25, "Taller Turbines", 6, [0], "Unlocks Wind Turbine T2, which gives 7 power instead of 4."),
    (26, "Giant Turbines", 35, [25], "Unlocks Wind Turbine T3, which gives 11 power."),
    (27, "Faster Hatches", 20, [1], "Unlocks Supply Hatch T2: feeds 2 items a second from the factory's stock."),
    (28, "Wide Hatches", 80, [27], "Unlocks Supply Hatch T3: feeds 4 items a second from the factory's stock."),
    (29, "Bigger Warehouses", 15, [1], "Unlocks Warehouse T2: 2x2 tiles that take 4 belts at once."),
    (30, "Grand Warehouses", 100, [29], "Unlocks Warehouse T3: 3x3 tiles that take 6 belts at once."),
    (31, "Metallurgy", 50, [11], "Smelters learn to make Steel Ingots and Workshops to forge Steel Beams and Toolboxes."),
    (32, "Industrial Chemistry", 150, [31], "Unlocks the Refinery (Fuel, Plastic), the Chemical Plant (Silicon, Batteries) and the Electronics Lab (circuits, processors, radios)."),
    (33, "Mechanical Engineering", 400, [31, 32], "Assemblers learn to build Motors, Bicycles, Electric Fans and Lanterns."),
    (34, "Advanced Manufacturing", 1200, [33, 23], "Mixers learn Reinforced Concrete; Assemblers build Computers, Robots, Electric Cars and Prefab Houses."),
    (35, "Solar Power", 2000, [34, 26], "Unlocks Solar Array T2, which gives 25 power."),
    (36, "Solar Farms", 4000, [35], "Unlocks Solar Array T3, which gives 40 power."),
    (37, "Geothermal Power", 2500, [34], "Unlocks Geothermal Plant T2, which gives 35 power."),
    (38, "Deep Geothermal", 6000, [37], "Unlocks Geothermal Plant T3, which gives 60 power."),
]


def write(folder, name, record):
    path = os.path.join(ROOT, folder, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(record, f, indent=2)
        f.write("\n")


def item_values():
    values = {name: v for _, name, v in RAW}
    pending = list(RECIPES)
    while pending:
        rest = []
        for name, _, inputs, out, secs in pending:
            if all(i in values for i in inputs):
                cost = sum(values[i] * n for i, n in inputs.items())
                values[name] = math.ceil((cost * MARGIN + secs * PER_SECOND) / out)
            else:
                rest.append((name, _, inputs, out, secs))
        if len(rest) == len(pending):
            sys.exit("recipes form a loop: " + ", ".join(r[0] for r in rest))
        pending = rest
    return values


def main():
    for folder in ["Buildings/BuildingSO", "Buildings/CategorySO", "Items/ItemSO", "Items/RecipeSO",
                   "Items/RecipeCategorySO", "Research/TechTreeSO"]:
        shutil.rmtree(os.path.join(ROOT, folder), ignore_errors=True)

    values = item_values()
    ids = {name: i for i, name, _ in RAW}
    ids.update({name: i for i, name, _ in PRODUCTS})
    for i, name, _ in RAW:
        write("Items/ItemSO", name, {"id": i, "type": "Raw", "value": values[name]})
    for i, name, cls in PRODUCTS:
        write("Items/ItemSO", name, {"id": i, "type": cls, "value": values[name]})

    # Recipes: three tiers per product, ids in sheet order.
    group_recipes = {stem: [[], [], []] for stem in GROUPS}
    next_id = 0
    for name, stem, inputs, out, secs in RECIPES:
        for tier in (1, 2, 3):
            scale_in, scale_out, time = {1: (1, 1, secs), 2: (1, 1, secs * 0.75), 3: (2, 3, secs * 1.5)}[tier]
            write("Items/RecipeSO", f"{name} {tier}", {
                "id": next_id,
                "inputItemIds": [ids[i] for i in inputs],
                "inputItemAmounts": [n * scale_in for n in inputs.values()],
                "outputItemIds": [ids[name]],
                "outputItemAmounts": [out * scale_out],
                "seconds": time,
            })
            group_recipes[stem][tier - 1].append(next_id)
            next_id += 1
    for stem, (first, unlocked) in GROUPS.items():
        for tier in range(3):
            write("Items/RecipeCategorySO", f"{stem}T{tier + 1}",
                  {"id": first + tier, "recipes": group_recipes[stem][tier], "defaultUnlocked": unlocked})

    # Buildings.
    research_unlocks = set()
    for name, (kind, tier_ids, w, h, powers, extra) in FAMILIES.items():
        tiered = len(tier_ids) > 1
        for t, bid in enumerate(tier_ids):
            tier = t + 1 if tiered else 0
            width, height = extra["sizes"][t] if "sizes" in extra else (w, h)
            record_name = f"{name} {tier}" if tiered else name
            crafter_like = kind in ("Crafter", "Spawner")
            rec = {
                "kind": kind, "id": bid, "baseName": name, "tier": tier,
                "unlocked": not (tier >= 2 or extra.get("locked")),
                "power": powers[t], "width": width, "height": height,
                "rotatable": kind == "Conveyor",
                "hasAlternateConveyor": kind == "Conveyor" and name != "Splitter",
                "hasNotWorkingSprite": crafter_like, "hasWorkingSprite": crafter_like,
                "hasLackingInputSprite": crafter_like, "hasNoOutputRoomSprite": crafter_like,
            }
            if kind == "Conveyor":
                rec["itemsPerSecond"] = extra["ips"][t] if "ips" in extra else 0
            elif kind == "Crafter":
                # A tier k crafter runs the tier k recipes of its groups, each
                # better than the tier below; untiered crafters run all three.
                tiers = [tier - 1] if tiered else [0, 1, 2]
                rec["categoryIds"] = [GROUPS[g][0] + k for g in extra["groups"] for k in tiers]
            elif kind == "Spawner":
                miner = extra["miner"]
                amount, secs = SPAWN_RATE[miner][t]
                rec["itemIds"] = [ids[i] for i in (MINER_ITEMS[name] if miner else ALL_STOCK)]
                rec["amountProduced"] = amount
                rec["secondsToProduce"] = secs
                rec["isMiner"] = miner
            elif kind == "PowerPlant":
                rec["recipeIds"] = []
            write("Buildings/BuildingSO", record_name, rec)
            if not rec["unlocked"]:
                research_unlocks.add(bid)

    family_ids = {name: f[1] for name, f in FAMILIES.items()}
    for cid, name, families in BUILD_MENU:
        write("Buildings/CategorySO", name,
              {"id": cid, "buildingsInCategory": [b for fam in families for b in family_ids[fam]]})

    children = {n[0]: [] for n in NODES}
    for nid, _, _, parents, _ in NODES:
        for p in parents:
            children[p].append(nid)
    for nid, title, cost, parents, text in NODES:
        write("Research/TechTreeSO", title, {
            "id": nid, "description": text, "cost": cost, "defaultUnlocked": nid == 0,
            "dependors": children[nid], "dependencies": parents,
        })

    for name in sorted(values, key=lambda n: ids[n]):
        print(f"{ids[name]:3d} {name:22s} {values[name]}")


if __name__ == "__main__":
    main()
