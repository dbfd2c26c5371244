#pragma once
#include "game/animation/VisualDataHandler.h"

namespace game {

// The animated simulation of the open factory, advanced once per frame:
// warehouses, spawners and crafters in their lists' order, then the belt
// animation. While the player edits, or while the active factories use more
// power than there is, nothing here moves: no building's timer, no belt
// frame.
class RenderLoop {
 public:
  // The belts' frame counters: the next frame (0 to 2) of each tier and
  // the seconds gathered towards it.
  struct Ticks {
    int tier1Tick = 0, tier2Tick = 0, tier3Tick = 0;
    float t1Time = 0, t2Time = 0, t3Time = 0;
  };
  static constexpr float kTier3FrameSeconds = 0.0625f;
  static constexpr float kTier2FrameSeconds = 0.11475f;
  static constexpr float kTier1FrameSeconds = 0.167f;

  static void Render(float seconds);
  static void HandleWarehouses();
  static void HandleSpawners(float seconds);
  static void HandleCrafters(float seconds);
  static void HandleConveyorRender(float seconds);
  static void UpdateConveyors(const VisualDataHandler::List& conveyors, int tick);

  static Ticks& GetTicks();
};

}  // namespace game
