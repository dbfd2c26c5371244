#pragma once
#include "game/content/ContentFault.h"

namespace game {

// Every fault of the content of the current session's store: files that
// cannot be read as records, and the rules the game relies on across
// records (unique ids, ids that resolve, the research unlocks, recipe tiers,
// the early item, the pictures). Empty when the content is sound.
ContentFaults CheckContent();
// All of it but the pictures: what the game cannot start without.
ContentFaults CheckRules();

// The parts of the check, for the validator and the tests.
ContentFaults CheckRecordFiles();
ContentFaults CheckRecords();
ContentFaults CheckResearchUnlocks();
ContentFaults CheckRecipeTiers();
ContentFaults CheckPictures();

// The item the warehouse tutorial shows; a new player must have it early.
inline constexpr int kTutorialItemId = 2;

}  // namespace game
