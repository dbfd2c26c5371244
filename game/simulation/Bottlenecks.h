#pragma once
#include <string>
#include <vector>

#include "game/core/GridSize.h"

namespace game {

class FactoryData;
class Session;

// What holds a stream below what it could carry.
enum class LimitKind {
  Source,   // nothing downstream holds it: its spawner or miner makes no more
  Belt,     // a conveyor or splitter is asked for more than it carries
  Input,    // a crafter is short of one of its ingredients
  Crafter,  // a crafter's own speed: its ingredients would feed more
  Power,    // the active factories use more power than there is: nothing runs
};

// The building that sets a stream's pace and its figures, per second.
struct Limit {
  LimitKind kind = LimitKind::Source;
  TileKey tile = kNoTile;
  int itemId = -1;     // the short ingredient (Input)
  double carried = 0;  // what passes (Belt), arrives (Input), is made (Crafter, Source); power used (Power)
  double asked = 0;    // what is offered (Belt), needed (Input), could be made (Crafter); power there is (Power)
  std::string building;  // the limiting building's name, for the text

  bool operator==(const Limit&) const = default;
};

// One stream that reaches a warehouse of the factory, with what limits it.
struct StreamLimit {
  int itemId = -1;
  double amount = 0;  // items per second delivered; 0 for a crafter that cannot run
  TileKey warehouse = kNoTile;
  Limit limit;
};

// Walks the factory's chain graph as its rate model does, figure for
// figure, beside it: the model, the graph and the stock are left as they
// are. A crafter short of an ingredient it gets none of still reports, as
// a stream of nothing.
std::vector<StreamLimit> FindBottlenecks(Session& session, FactoryData& factory);

const char* LimitKindName(LimitKind kind);

}  // namespace game
