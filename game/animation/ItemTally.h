#pragma once
#include <cstdint>

namespace game {

class Session;

// What the open factory's animated buildings have made and used up since
// the session began, in whole items: miners make items from nothing,
// crafters turn ingredients into products. Every other move of an item
// (onto a belt, off it, into a warehouse or a stock) only carries it.
struct ItemTally {
  std::int64_t mined = 0;
  std::int64_t crafted = 0;  // products made
  std::int64_t usedUp = 0;   // ingredients a recipe consumed

  // Items that exist now and did not before.
  std::int64_t Made() const { return mined + crafted - usedUp; }
  static ItemTally& Of(Session& session);
};

}  // namespace game
