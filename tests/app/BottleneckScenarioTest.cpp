// A player finds why a belt delivers less than its drills make: with the
// limits shown, the state and the inspector name the crowded belt; one
// drill taken away, the belt keeps up and the mark goes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;
using namespace testing_support;

class BottleneckScenario : public DriverScenario {
 protected:
  BottleneckScenario() {
    Options options;
    // Five drills of 0.5/s onto one belt of 2/s, beside the starter lines.
    options.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/crowded-belt.json";
    EXPECT_EQ(ApplyStartOptions(options), "");
    Advance(0.5);
  }
  // The streams that something other than their source holds back.
  json HeldBack() {
    json held = json::array();
    const json state = State();
    for (const json& s : state["bottlenecks"]) {
      if (s["kind"] != "source") held.push_back(s);
    }
    return held;
  }
};

TEST_F(BottleneckScenario, TheCrowdedBeltIsNamedUntilItKeepsUp) {
  EXPECT_EQ(State()["limitMarks"], false);
  // The Limits button beside the edit tools switches the marks, as the
  // command does.
  TapOn("Main/HUD/EditTools/LimitsButton");
  EXPECT_EQ(State()["limitMarks"], true);
  TapOn("Main/HUD/EditTools/LimitsButton");
  EXPECT_EQ(State()["limitMarks"], false);
  const std::string hashWithoutMarks = Ask({{"cmd", "hash"}})["hash"];
  EXPECT_EQ(Ask({{"cmd", "do"}, {"action", "showLimits"}, {"on", true}})["ok"], true);
  EXPECT_EQ(State()["limitMarks"], true);
  // The marks are a way of looking: the game's hash is the same with them.
  EXPECT_EQ(Ask({{"cmd", "hash"}})["hash"], hashWithoutMarks);

  json held = HeldBack();
  ASSERT_EQ(held.size(), 5u);  // each drill's stream
  for (const json& s : held) {
    EXPECT_EQ(s["kind"], "belt");
    EXPECT_EQ(s["tile"], TileJson({28, 40}));
    EXPECT_EQ(s["warehouse"], TileJson({31, 40}));
    EXPECT_DOUBLE_EQ(s["rate"].get<double>(), 0.4);
    EXPECT_EQ(s["text"], "This belt carries 2/s of the 2.5/s asked.");
  }

  TapTile(28, 40);
  EXPECT_EQ(State()["inspector"]["limit"], "This belt carries 2/s of the 2.5/s asked.");
  EXPECT_TRUE(Shown(std::string(kPanel) + "Limit"));
  TapOn(std::string(kPanel) + "ConfirmButton");
  // The belt's neighbour in the line carries what it is given: no line there.
  TapTile(30, 40);
  EXPECT_FALSE(Shown(std::string(kPanel) + "Limit"));
  EXPECT_EQ(State()["inspector"]["limit"], nullptr);
  TapOn(std::string(kPanel) + "ConfirmButton");

  EXPECT_EQ(Ask({{"cmd", "do"}, {"action", "remove"}, {"x", 27}, {"y", 41}})["ok"], true);
  EXPECT_TRUE(HeldBack().empty());
  int drills = 0;
  const json state = State();
  for (const json& s : state["bottlenecks"]) {
    if (s["warehouse"] == TileJson({31, 40})) {
      ++drills;
      EXPECT_DOUBLE_EQ(s["rate"].get<double>(), 0.5);
    }
  }
  EXPECT_EQ(drills, 4);
}

}  // namespace
}  // namespace app
