#pragma once
#include <vector>

#include "game/core/GridSize.h"
#include "game/core/Result.h"
#include "game/editing/Blueprint.h"

namespace game {

class BuildingSO;

// A blueprint against the game's content and the open factory's grid:
// reading one off the grid, checking one that came from outside, and what
// its wires and buildings cost.
namespace BlueprintContent {

// The tiles of a building whose first tile is `first`, in footprint order.
std::vector<TileKey> FootprintAt(const BuildingSO& building, TileKey first);

// How many tiles out the belt at `belt` lies from the building whose first
// tile is `first`, measured as the wiring screen measures it, or 0 when a
// wire cannot reach it. Only the shape counts: a blueprint is checked
// before it stands anywhere.
int WireReach(const BuildingSO& building, TileKey first, TileKey belt);

// The buildings of the open factory whose whole footprint lies in the
// rectangle between two corners (either two, in any order), with their
// facings, settings and the wires whose both ends lie inside.
// "Outside the grid!" for a corner off it, "Nothing to copy there!" when no
// building lies wholly inside.
Result<Blueprint> Take(TileKey corner, TileKey otherCorner);

// Whether the blueprint makes sense for this game's content: every
// building exists, lies inside the rectangle and on no other, faces only
// as it can, makes only what it can, and is wired only to plain belts of
// the blueprint within a wire's reach and within its limits. Null when it
// does, else "This blueprint is damaged!". Locks are not asked: they are
// the player's progress, asked when the blueprint is set down.
const char* Check(const Blueprint& blueprint);

// The power the blueprint draws once set down: its buildings' own and
// each wire's by its length. Belts draw none.
double PowerCost(const Blueprint& blueprint);

inline constexpr const char* kNothingToCopy = "Nothing to copy there!";

}  // namespace BlueprintContent

}  // namespace game
