#pragma once
#include "app/HeadlessDriver.h"

namespace app {

// Gives the headless driver its "screenshot" command: the frame drawn by
// the real GL renderer into an off-screen framebuffer (no display needed).
void RegisterScreenshotCommand(HeadlessDriver& driver, game::Session& session);

}  // namespace app
