#!/usr/bin/env python3
"""Works out the pacing figures of docs/content.md from the content pack:
the rates of a first layout, how long its first contracts take, and what the
research costs add up to. Reads assets/ only; prints a report."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def load(folder):
    out = {}
    d = os.path.join(ROOT, folder)
    for f in sorted(os.listdir(d)):
        rec = json.load(open(os.path.join(d, f)))
        rec["name"] = f[:-5]
        out[rec["name"]] = rec
    return out


items = load("Items/ItemSO")
recipes = load("Items/RecipeSO")
buildings = load("Buildings/BuildingSO")
nodes = load("Research/TechTreeSO")
by_id = {r["id"]: r for r in items.values()}


def f32(x):
    import struct
    return struct.unpack("f", struct.pack("f", x))[0]


def miner_rate(name):
    b = buildings[name]
    return b["amountProduced"] / b["secondsToProduce"]


def chain(steps, miner, miners=1):
    """Rates along a line of recipes fed by `miners` miners: each crafter
    runs as fast as its input allows, capped by its recipe speed."""
    rate = miner_rate(miner) * miners
    lines = [f"  {miners} x {miner}: {rate:.3f} raw/s"]
    for recipe in steps:
        r = recipes[recipe]
        need = r["inputItemAmounts"][0] / r["seconds"]
        crafters = 1
        runs = min(rate / need, crafters)
        rate = runs * r["outputItemAmounts"][0] / r["seconds"]
        lines.append(f"  {recipe}: running {runs * 100:.0f} % of the time, {rate:.3f}/s out")
    out = by_id[recipes[steps[-1]]["outputItemIds"][0]]
    lines.append(f"  => {out['name']}: {rate:.3f}/s x value {out['value']} = {rate * out['value']:.1f} value/s")
    return rate * out["value"], lines


print("First layout (everything tier 1, unlocked from the start)")
total = 0
power = 0
for title, steps, miner, crafters in [
    ("Frying Pans", ["Iron Ingot 1", "Frying Pan 1"], "Drill 1", ["Smelter 1", "Workshop 1"]),
    ("Wooden Crates", ["Planks 1", "Wooden Crate 1"], "Lumber Camp 1", ["Sawmill 1", "Sawmill 1"]),
    ("Flower Pots", ["Brick 1", "Flower Pot 1"], "Quarry 1", ["Kiln 1", "Kiln 1"]),
]:
    value, lines = chain(steps, miner)
    print(title)
    print("\n".join(lines))
    total += value
    p = buildings[miner]["power"] + sum(buildings[c]["power"] for c in crafters)
    power += p
    print(f"  power {p}")
power += buildings["Warehouse 1"]["power"] * 2
print(f"three chains: {total:.1f} value/s, power {power} of 100 (two 1-tile warehouses, wiring at 1 tile costs 0)")

print("\nFirst contracts (contract value completed 0, so the base is 5000)")
for d, factor in [(1, 0.25), (2, f32(0.4)), (3, f32(0.65)), (4, f32(0.8))]:
    cap = 5000 * factor
    print(f"  difficulty {d}: asks for {cap:.0f} of value, {cap / total:.0f} s of the three chains, pays {d} stars")

print("\nResearch costs")
tot = 0
for n in sorted(nodes.values(), key=lambda n: n["cost"]):
    tot += n["cost"]
print(f"  {len(nodes)} nodes, all together {tot:.0f} stars; cheapest after the root: "
      + ", ".join(f"{n['name']} {n['cost']:.0f}" for n in sorted(nodes.values(), key=lambda n: n['cost'])[1:6]))

print("\nStars later on: with V the value of contracts completed (V > 6250), a contract of difficulty d")
print("asks for about V x factor and pays about V / 5000 x factor x base stars:")
avg_stars = sum(f * b for f, b in [(0.25, 0.8), (0.4, 1.5), (0.65, 2.75), (0.8, 4.0)]) / 4
avg_value = sum([0.25, 0.4, 0.65, 0.8]) / 4
print(f"  on average {avg_stars:.3f} x V/5000 stars for {avg_value:.3f} x V of value:"
      f" one star per {avg_value * 5000 / avg_stars:.0f} of value delivered, before the all-done bonus")
