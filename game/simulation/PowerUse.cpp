#include "game/simulation/PowerUse.h"

#include "game/simulation/UpdateData.h"

namespace game {

// Buildings and their wiring records arrive with the chain graph.
double PowerUseOfGraph(const UpdateData& /*graph*/) { return 0; }

}  // namespace game
