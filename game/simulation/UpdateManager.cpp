#include "game/simulation/UpdateManager.h"

namespace game {

// The rate model arrives with the production core.
void UpdateManager::HandleOnlineFactoryResources(double /*seconds*/) {}

}  // namespace game
