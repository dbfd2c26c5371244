#pragma once
#include "game/persistence/SavedData.h"

namespace game {

class DataHandler;
class FactoryData;

// Copies the live state into a save, on the main thread; `logOutTime` and
// `userId` are the caller's to stamp.
SavedData TakeSnapshot(const DataHandler& data);
// The same into `into`, reusing the room its vectors hold from an earlier
// save. A factory's layout or graph that has not changed since an earlier
// snapshot into `into` copied it is kept as that snapshot left it, so a
// save handed back to be filled again must be as the snapshot made it.
void TakeSnapshot(const DataHandler& data, SavedData& into);

// Puts a loaded save into the live state: the counters, the warehouse,
// and each factory rebuilt with its layout, stock, chain graph (nodes,
// their records and links, heads, tails, active links) and rate model.
// Restoring charges no power: the records keep the figures stored.
void ApplySnapshot(DataHandler& data, const SavedData& saved);
FactoryData RestoreFactory(const SavedData::Factory& saved);

}  // namespace game
