#pragma once

namespace game {

class DataHandler;
class Session;

// Turning contracts in: what the main warehouse must hold, what is taken
// out, and what every completion counts.

// Whether the main warehouse holds every item the contract asks for,
// compared without rounding (9.6 of 10 is not enough). An item listed
// twice must be there for both entries together.
bool HasEnoughItems(const DataHandler& data, int index);
// Takes the contract's items out of the main warehouse.
void RemoveItems(DataHandler& data, int index);
// Whether the set is done: there are contracts and each is completed.
bool AllContractsCompleted(const DataHandler& data);
// Counts one more completed contract, grants the achievements of the 1st,
// 10th, 1000th and 10 000 000th completion, reports the new count to the
// leaderboard and saves.
void AfterContractCompleted(Session& session);

}  // namespace game
