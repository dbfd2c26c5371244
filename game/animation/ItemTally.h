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

  // The same counts item by item, for the open factory's statistics.
  static void CountMined(Session& session, int item);
  static void CountCrafted(Session& session, int item, int amount);
  static void CountUsedUp(Session& session, int item, int amount);
};

}  // namespace game
