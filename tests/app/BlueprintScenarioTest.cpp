// A player copies a small wired line with the blueprint mode, by touch
// through the driver: a box dragged over it, Copy (Copy text hands the
// text to the clipboard), a tap where the copy goes, Place; undo and redo
// take the whole paste back and make it again; then the text, typed into
// the field in another factory, sets the same line down there, and a text
// that is no blueprint is refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/grid/CameraView.h"
#include "game/services/Clipboard.h"
#include "game/simulation/DataHandler.h"
#include "support/DriverScenario.h"

namespace app {
namespace {

using nlohmann::json;

constexpr const char* kBlueprintPanel = "Main/BlueprintPanel/";

class BlueprintScenario : public testing_support::DriverScenario {
 protected:
  // The smelter at (30, 30) fed from (29, 30), its output to (30, 33); the
  // drill at (33, 33) making item 3 onto (33, 32).
  void BuildLine() {
    for (json place : {json{{"building", 51}, {"x", 30}, {"y", 30}}, json{{"building", 4}, {"x", 29}, {"y", 30}, {"rotation", 1}},
                       json{{"building", 4}, {"x", 30}, {"y", 33}}, json{{"building", 20}, {"x", 33}, {"y", 33}},
                       json{{"building", 4}, {"x", 33}, {"y", 32}, {"rotation", 3}}}) {
      Do("place", place);
    }
    Do("wireInput", {{"x", 30}, {"y", 30}, {"fromX", 29}, {"fromY", 30}});
    Do("wireOutput", {{"x", 30}, {"y", 30}, {"toX", 30}, {"toY", 33}});
    Do("setRecipe", {{"x", 30}, {"y", 30}, {"recipe", 3}});
    Do("setItem", {{"x", 33}, {"y", 33}, {"item", 3}});
    Do("wireOutput", {{"x", 33}, {"y", 33}, {"toX", 33}, {"toY", 32}});
  }
  void Do(const std::string& action, json fields) {
    fields["cmd"] = "do";
    fields["action"] = action;
    const json answer = Ask(fields);
    ASSERT_EQ(answer["ok"], true) << fields << answer;
  }
  engine::Point PointOf(int x, int y) {
    return session().Get<game::CameraView>().camera.WorldToScreen({static_cast<float>(x), static_cast<float>(y)},
                                                                  session().scene.Width(), session().scene.Height());
  }
  // One finger from the centre of one tile to another's, a frame a step.
  void Drag(int x1, int y1, int x2, int y2) {
    const engine::Point a = PointOf(x1, y1), b = PointOf(x2, y2);
    auto touch = [this](const char* phase, float x, float y) {
      Ask({{"cmd", "touch"}, {"touches", {{{"finger", 0}, {"phase", phase}, {"x", x}, {"y", y}}}}});
    };
    touch("began", a.x, a.y);
    for (int i = 1; i <= 6; ++i) touch("moved", a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6);
    touch("ended", b.x, b.y);
    Advance(0.1);
  }
  // The buildings of the open factory relative to a corner, as a player sees them.
  json Relative(int x0, int y0) {
    json out = json::array();
    const json state = State();
    for (const json& b : state["buildings"]) {
      auto shift = [&](const json& p) { return json{p["x"].get<int>() - x0, p["y"].get<int>() - y0}; };
      json inputs = json::array();
      for (const json& in : b["inputs"]) inputs.push_back(shift(in));
      out.push_back({b["id"], shift(b), b["rotation"], inputs, b["output"].is_null() ? json() : shift(b["output"]),
                     b["recipe"], b["item"]});
    }
    return out;
  }
  std::string Text(const std::string& path) { return Ask({{"cmd", "text"}, {"path", path}})["text"]; }
};

TEST_F(BlueprintScenario, ALineIsCopiedByTouchPastedAndTakenBackAsOne) {
  BuildLine();
  const json line = Relative(29, 30);
  TapOn("Main/HUD/EditTools/BlueprintButton");
  const json camera = State()["camera"];
  Drag(29, 30, 33, 33);
  EXPECT_EQ(State()["camera"], camera) << "the drag drew the box, the view stood still";
  EXPECT_EQ(State()["editing"]["highlights"].size(), 20u) << "every tile of the 5 x 4 box";
  TapOn(std::string(kBlueprintPanel) + "Buttons/CopyButton");
  const json copied = State()["editing"]["blueprint"];
  EXPECT_EQ(copied["stage"], "pasting");
  EXPECT_EQ(Text(std::string(kBlueprintPanel) + "PowerText"), "-12<sprite=1>") << "smelter 6, drill 4, two wires 0 and 2";
  TapOn(std::string(kBlueprintPanel) + "Buttons/CopyTextButton");
  EXPECT_EQ(session().Get<game::Clipboard>().lastCopied, copied["text"]) << "Copy text hands the text to the clipboard";
  TapTile(29, 22);  // the lowest corner
  ASSERT_EQ(State()["editing"]["blueprint"]["fits"], true);
  TapOn(std::string(kBlueprintPanel) + "Buttons/PlaceButton");
  // The copy stands below the line, each building as the line's.
  json copy = json::array();
  for (json b : Relative(29, 22)) {
    if (b[1][1] < 8) copy.push_back(b);
  }
  EXPECT_EQ(copy, line);
  TapOn(std::string(kBlueprintPanel) + "Buttons/UndoButton");
  EXPECT_EQ(Relative(29, 30), line) << "the whole paste went with one undo";
  TapOn(std::string(kBlueprintPanel) + "Buttons/RedoButton");
  EXPECT_EQ(Relative(29, 30).size(), 10u);

  // The same text, typed into another factory's panel, sets the line down there.
  const std::string text = copied["text"];
  EXPECT_EQ(Ask({{"cmd", "do"}, {"action", "copyBlueprint"}, {"x1", 29}, {"y1", 30}, {"x2", 33}, {"y2", 33}})["text"], text);
  TapOn(std::string(kBlueprintPanel) + "Buttons/BackButton");  // back to drawing
  TapOn(std::string(kBlueprintPanel) + "Buttons/BackButton");  // done
  game::DataHandler::Instance()->contractStars = 1000;
  Do("buyFactory", json::object());
  Do("openFactory", {{"factory", 1}});
  TapOn("Main/HUD/EditTools/BlueprintButton");
  const std::string field = std::string(kBlueprintPanel) + "TextField/Input";
  const json rect = Ask({{"cmd", "text"}, {"path", field}})["rect"];
  const float fx = rect["x"].get<float>() + rect["w"].get<float>() / 2, fy = rect["y"].get<float>() + rect["h"].get<float>() / 2;
  // The field still holds the text copied last, in lines.
  EXPECT_NE(Text(field).find(text.substr(0, 20)), std::string::npos);
  auto clearField = [&] {
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 0}, {"phase", "began"}, {"x", fx}, {"y", fy}}}}});
    Ask({{"cmd", "touch"}, {"touches", {{{"finger", 0}, {"phase", "ended"}, {"x", fx}, {"y", fy}}}}});
    for (std::size_t i = 0; i < text.size() + 10; ++i) Ask({{"cmd", "type"}, {"key", "backspace"}});
  };
  clearField();
  EXPECT_EQ(Ask({{"cmd", "type"}, {"text", "Not one of ours"}})["focused"], field);
  TapOn(std::string(kBlueprintPanel) + "Buttons/PasteButton");
  EXPECT_EQ(Text("Main/ErrorMenu/ErrorText"), "That is not a blueprint!");
  EXPECT_EQ(State()["editing"]["blueprint"]["stage"], "selecting");
  clearField();
  Ask({{"cmd", "type"}, {"text", text}});
  TapOn(std::string(kBlueprintPanel) + "Buttons/PasteButton");
  TapTile(29, 30);
  TapOn(std::string(kBlueprintPanel) + "Buttons/PlaceButton");
  EXPECT_EQ(Relative(29, 30), line);
}

}  // namespace
}  // namespace app
