#pragma once
#include <string>
#include <vector>

#include "game/simulation/Inventory.h"

namespace game {

// What the start's catch-up credited, as the catch-up itself counted it:
// per active factory, in the order credited, the items its rate model
// delivered to the main warehouse over the span (what its own stock gave
// up is not listed: it was used on the way) and their worth. Held by the
// session; empty until a catch-up runs, so a first launch, or one short of
// power, has no factories here.
struct OfflineReport {
  struct Factory {
    int id = -1;
    std::string name;
    Inventory made;      // item id -> amount delivered, only amounts above 0
    Inventory used;      // item id -> amount its own stock gave up on the way
    double value = 0;    // the items' content value times their amounts, summed
    double seconds = 0;  // the span credited
    bool capped = false; // the 48-hour limit cut the span short
  };

  double awaySeconds = 0;  // since the last save, before the limit; 0 for a clock set back
  double seconds = 0;      // credited to every factory: awaySeconds, at most the limit
  bool capped = false;
  std::vector<Factory> factories;

  bool MadeAnything() const {
    for (const Factory& f : factories) {
      if (!f.made.Empty()) return true;
    }
    return false;
  }
};

}  // namespace game
