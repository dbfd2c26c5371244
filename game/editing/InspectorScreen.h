#pragma once
#include "game/editing/TapBuilding.h"

namespace game {

// Which of the inspector's screens is open, as the state report and the
// status line name it: "panel" (the panel or one of its menus), "wiring",
// "copying", or "none".
inline const char* InspectorScreenName(const TapBuilding* inspect) {
  if (inspect == nullptr) return "none";
  if (inspect->inIOScreen) return "wiring";
  if (inspect->copying) return "copying";
  return inspect->inAction ? "panel" : "none";
}

}  // namespace game
