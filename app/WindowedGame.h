#pragma once
#include <string>

#include "app/Options.h"

namespace app {

// The game in a window (desktop) or a browser canvas (web): the platform
// drives the frames, feeds the touches and draws the world and the HUD.
// Returns the exit code.
int RunWindowed(const Options& options);

}  // namespace app
