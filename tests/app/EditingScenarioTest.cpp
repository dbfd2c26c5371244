// A new player builds a small line by touch through the driver: the build
// menu's controls pressed, the grid tapped tile by tile with tapTile, each
// editing mode confirmed on its own panel, a removal undone and redone
// with the panel's buttons; then the game starts again from its save.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/simulation/DataHandler.h"
#include "support/ChainLinks.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;

constexpr int kConveyor = 4, kWarehouse = 10, kDrill = 20;  // drill 4 power, warehouse 1

struct Spot {
  int id, x, y, rotation;
  bool operator==(const Spot&) const = default;
};

void PrintTo(const Spot& s, std::ostream* os) { *os << "{" << s.id << " at " << s.x << "," << s.y << " r" << s.rotation << "}"; }

class EditingScenario : public testing_support::DriverScenario {
 protected:
  void StartAgain() {
    Ask({{"cmd", "save"}});
    driver.reset();
    Restart();
    Launch();
  }
  std::vector<Spot> Buildings() {
    std::vector<Spot> spots;
    const json state = State();
    for (const json& b : state["buildings"]) spots.push_back({b["id"], b["x"], b["y"], b["rotation"]});
    return spots;
  }
  double FactoryPower() { return game::DataHandler::Instance()->factories.at(0).power; }
  // Where a node of the chain graph passes items, and takes them from.
  json Out(const std::string& at) { return testing_support::ChainLinks()[at]["out"]; }
  json In(const std::string& at) { return testing_support::ChainLinks()[at]["in"]; }
  // The links as a set: a restart makes them anew, in its own order.
  json SortedLinks() {
    json links = testing_support::ChainLinks();
    for (auto& [pos, node] : links.items()) {
      for (const char* side : {"out", "in"}) {
        std::vector<std::pair<int, int>> list = node[side];
        std::sort(list.begin(), list.end());
        node[side] = list;
      }
    }
    return links;
  }
};

TEST_F(EditingScenario, ANewPlayerBuildsALineByTouchAndItSurvivesARestart) {
  // A drill.
  PickBuilding("Row0/Right", "Page1/Row0/Left");
  ASSERT_EQ(Mode(), "placing");
  TapTile(30, 30);
  EXPECT_EQ(FactoryPower(), 4) << "a placed copy is real at once";
  EXPECT_EQ(Text("Main/PlacingPanel/PowerText"), "-4<sprite=1>");
  TapOn("Main/PlacingPanel/ConfirmButton");
  EXPECT_EQ(Mode(), "none");
  EXPECT_EQ(Buildings(), (std::vector<Spot>{{kDrill, 30, 30, 0}}));

  // A line of conveyors: two facing up, then the rotate control, one facing right.
  PickBuilding("Row0/Left", "Page0/Row0/Left");
  TapTile(31, 30);
  TapTile(32, 30);
  TapOn("Main/PlacingPanel/RotateButton");
  EXPECT_EQ(Text("Main/PlacingPanel/RotateButton/Label"), "<sprite=3>");
  TapTile(33, 30);
  EXPECT_EQ(State()["editing"]["highlights"].size(), 3u) << "this go's copies are green";
  TapOn("Main/PlacingPanel/ConfirmButton");
  EXPECT_EQ(State()["editing"]["highlights"].size(), 0u);
  EXPECT_EQ(Buildings(), (std::vector<Spot>{{kDrill, 30, 30, 0}, {kConveyor, 31, 30, 0}, {kConveyor, 32, 30, 0},
                                            {kConveyor, 33, 30, 1}}));
  EXPECT_EQ(FactoryPower(), 4) << "conveyors use no power";

  // A warehouse, set down out of the way.
  PickBuilding("Row2/Left", "Page4/Row0/Left");
  TapTile(36, 33);
  TapOn("Main/PlacingPanel/ConfirmButton");
  EXPECT_EQ(FactoryPower(), 5);

  // Turn the two conveyors that face up, from the moving mode's rotate control.
  TapOn("Main/HUD/EditTools/MoveButton");
  ASSERT_EQ(Mode(), "moving");
  TapOn("Main/MovingPanel/RotateButton");
  ASSERT_EQ(Mode(), "rotating");
  TapTile(31, 30);
  TapTile(32, 30);
  TapOn("Main/RotatingPanel/TurnButton");
  // Belts link to the belts they face; a drill or a warehouse beside a
  // belt is wired to it by hand, in the inspector.
  EXPECT_EQ(Out("31,30"), json::parse("[[32,30]]")) << "the turned belts face along the line";
  EXPECT_EQ(Out("32,30"), json::parse("[[33,30]]"));
  EXPECT_EQ(In("31,30"), json::array()) << "standing beside the drill wires nothing";
  EXPECT_EQ(Out("30,30"), json::array());

  // Back to moving: the warehouse goes to the end of the line.
  TapOn("Main/RotatingPanel/BackButton");
  ASSERT_EQ(Mode(), "moving");
  TapTile(36, 33);
  TapTile(34, 30);
  TapOn("Main/MovingPanel/ConfirmButton");
  EXPECT_EQ(Mode(), "none");
  const std::vector<Spot> line{{kDrill, 30, 30, 0},
                               {kConveyor, 31, 30, 1},
                               {kConveyor, 32, 30, 1},
                               {kConveyor, 33, 30, 1},
                               {kWarehouse, 34, 30, 0}};
  EXPECT_EQ(Buildings(), line);
  EXPECT_FALSE(testing_support::ChainLinks().contains("36,33")) << "nothing is left where the warehouse stood";
  EXPECT_EQ(In("34,30"), json::array()) << "set down beside the last belt, it is not wired to it";
  EXPECT_EQ(FactoryPower(), 5);
  const json wholeLine = testing_support::ChainLinks();

  // Take the middle conveyor away.
  TapOn("Main/HUD/EditTools/RemoveButton");
  ASSERT_EQ(Mode(), "removing");
  TapTile(32, 30);
  EXPECT_EQ(Text("Main/RemovingPanel/PowerText"), "+0<sprite=1>");
  EXPECT_EQ(Buildings(), line) << "a mark removes nothing until confirmed";
  TapOn("Main/RemovingPanel/ConfirmButton");
  std::vector<Spot> broken = line;
  broken.erase(broken.begin() + 2);
  EXPECT_EQ(Buildings(), broken);
  EXPECT_EQ(Out("31,30"), json::array()) << "the line is cut";
  EXPECT_EQ(In("33,30"), json::array());
  EXPECT_EQ(FactoryPower(), 5);
  const json brokenLine = testing_support::ChainLinks();

  // Undo and redo it from the removing panel.
  TapOn("Main/HUD/EditTools/RemoveButton");
  TapOn("Main/RemovingPanel/UndoButton");
  EXPECT_EQ(Buildings(), line);
  EXPECT_EQ(testing_support::ChainLinks(), wholeLine) << "the undo puts every link back as it was";
  TapOn("Main/RemovingPanel/RedoButton");
  EXPECT_EQ(Buildings(), broken);
  EXPECT_EQ(testing_support::ChainLinks(), brokenLine);
  TapOn("Main/RemovingPanel/ConfirmButton");
  EXPECT_EQ(Mode(), "none");

  // All of it comes back from the save.
  const json links = SortedLinks();
  StartAgain();
  EXPECT_EQ(Buildings(), broken);
  EXPECT_EQ(SortedLinks(), links);
  EXPECT_EQ(FactoryPower(), 5);
}

}  // namespace
}  // namespace app
