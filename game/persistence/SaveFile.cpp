#include "game/simulation/DataHandler.h"

namespace game {

// The save file arrives with the persistence layer: until then the game
// starts new every time and keeps nothing.
void DataHandler::Save(bool /*cloudSave*/) {}
void DataHandler::Load() {}

}  // namespace game
