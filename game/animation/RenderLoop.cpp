#include "game/animation/RenderLoop.h"

#include "game/animation/BuildingVisualData.h"
#include "game/core/Session.h"
#include "game/simulation/EditingFlag.h"
#include "game/simulation/PowerBudget.h"

namespace game {

namespace {

// One tier's belt frame: at most one step a call, so a long frame leaves
// the rest gathered and the belts catch up a frame at a time.
void AdvanceTier(float& time, int& tick, float period, int tier) {
  if (time < period) return;
  if (const VisualDataHandler::List* list = VisualDataHandler::GetConveyors(tier); list && !list->empty()) {
    RenderLoop::UpdateConveyors(*list, tick);
  }
  tick = tick == 2 ? 0 : tick + 1;
  time -= period;
}

}  // namespace

RenderLoop::Ticks& RenderLoop::GetTicks() { return Session::Current().Get<Ticks>(); }

void RenderLoop::Render(float seconds) {
  Session& session = Session::Current();
  if (session.Get<EditingFlag>().isEditing || !PowerBudget::Of(session).HasEnoughPower()) return;
  HandleWarehouses();
  HandleSpawners(seconds);
  HandleCrafters(seconds);
  HandleConveyorRender(seconds);
}

// By index: the lists do not change during the walk, and no copy is made.
void RenderLoop::HandleWarehouses() {
  const VisualDataHandler::List& list = VisualDataHandler::GetWarehouses();
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->HandleWarehouse();
}

void RenderLoop::HandleSpawners(float seconds) {
  const VisualDataHandler::List& list = VisualDataHandler::GetSpawners();
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->AddSpawnerTime(seconds);
}

void RenderLoop::HandleCrafters(float seconds) {
  const VisualDataHandler::List& list = VisualDataHandler::GetCrafters();
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->AddCrafterTime(seconds);
}

void RenderLoop::HandleConveyorRender(float seconds) {
  Ticks& t = GetTicks();
  t.t3Time += seconds;
  t.t2Time += seconds;
  t.t1Time += seconds;
  AdvanceTier(t.t3Time, t.tier3Tick, kTier3FrameSeconds, 3);
  AdvanceTier(t.t2Time, t.tier2Tick, kTier2FrameSeconds, 2);
  AdvanceTier(t.t1Time, t.tier1Tick, kTier1FrameSeconds, 1);
}

void RenderLoop::UpdateConveyors(const VisualDataHandler::List& conveyors, int tick) {
  for (BuildingVisualData* conveyor : conveyors) conveyor->HandleConveyorSprite(tick);
}

}  // namespace game
