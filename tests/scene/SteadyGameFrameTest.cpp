// A steady frame of the whole game allocates nothing: the session step
// with a finger on the map, the HUD following the model, the game loop's
// timers, a background production step, and items made, carried along the
// belts, split, merged and taken in. This program's global operator
// new counts while the frames run.
#include <gtest/gtest.h>

#include "support/CountingNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/Options.h"
#include "engine/Input.h"
#include "game/core/Session.h"
#include "game/scene/MainScene.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryData.h"
#include "support/GameFixture.h"


namespace {

using SteadyGameFrame = testing_support::GameTest;

TEST_F(SteadyGameFrame, AllocatesNothing) {
  ASSERT_EQ(game::StartGame(session()), "");
  app::Options options;
  options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  ASSERT_EQ(app::ApplyStartOptions(options), "");
  // A second factory, active in the background, so the 5-second step runs
  // its rate model.
  game::DataHandler& data = *game::DataHandler::Instance();
  game::FactoryData second(1);
  data.factories.emplace(1, std::move(second));
  data.factories.at(1).SetActiveFactory(true);

  engine::Input input;
  auto frame = [&](int i) {
    // One finger held on the map, moving a little each frame.
    const double now = session().clock.Now();
    if (i == 0) input.FingerDown(0, 200, 500, now);
    else input.FingerMove(0, 200 + static_cast<float>(i % 7), 500, now);
    input.BeginFrame(now);
    game::FrameInput in;
    in.touches = input.Touches();
    in.textEdits = input.TextEdits();
    session().Step(in);
  };
  // Fifteen seconds to warm up: by then every kind of item has reached the
  // main warehouse once along the belts (its first of a kind is an entry).
  const int warm = 900;
  for (int i = 0; i < warm; ++i) frame(i);
  testing_support::countingAllocations = true;
  for (int i = warm; i < warm + 360; ++i) frame(i);  // six seconds: one background step
  testing_support::countingAllocations = false;
  EXPECT_EQ(testing_support::allocationsCounted.load(), 0);
}

}  // namespace
