/*
 * Turns random draws and the running game's present state into driver lines. Next draws the kind
 * of step, and the helpers then look up shown buttons, built tiles or command names to aim it. All
 * draws come from one generator in a fixed order, and some are made only when the game offers a
 * choice, so a seed repeats its steps only as long as the game answers the same way.
 */
#include "MonkeySteps.h"

#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "game/core/Command.h"
#include "game/grid/GridData.h"
#include "game/grid/Tile.h"

namespace monkey {

using nlohmann::json;

namespace {

// An inactive node ends the walk for its whole subtree, so checking each node's own flag on the
// way down is enough to know that it shows.
void ShownButtons(const engine::Node& node, std::vector<const engine::Node*>& out) {
  if (!node.IsActiveSelf()) return;
  if (node.button) out.push_back(&node);
  for (const auto& child : node.Children()) ShownButtons(*child, out);
}

// Whether a finger at the point reaches the button (or a part of it), not
// something drawn over it.
bool Reaches(const engine::Scene& scene, const engine::Node& button, float x, float y) {
  // The node hit may be a part inside the button, so the climb through its parents looks for the
  // button itself; hitting nothing gives false.
  for (const engine::Node* hit = scene.HitTest(x, y); hit != nullptr; hit = hit->Parent()) {
    if (hit == &button) return true;
  }
  return false;
}

json Advance(double seconds) { return {{"cmd", "advance"}, {"seconds", seconds}}; }

// One line may carry several fingers, which lets a pinch move both of them together.
json Touch(std::vector<json> touches) { return {{"cmd", "touch"}, {"touches", std::move(touches)}}; }

json Finger(int finger, const char* phase, double x, double y) {
  return {{"finger", finger}, {"phase", phase}, {"x", x}, {"y", y}};
}

// What a player types: names, numbers, other scripts, nothing, too much.
const char* const kTexts[] = {"", "a", "Factory 2", "Iron Works", "12345", "  ", "Ärger über Öfen", "工場",
                              "🙂🙂", "a name of far more than twenty letters", "QSBP1:", "QSBP1:AAAA", "\t"};

}  // namespace

Step StepMaker::Next(MonkeyGame& game) {
  // Out of 100 rolls: 32 tap a control, 8 a point, 12 a tile, 7 drag, 3 pinch, 5 type, 23 give a
  // command and the last 10 let time pass.
  const int roll = Int(0, 99);
  if (roll < 32) return TapControl(game);
  if (roll < 40) return TapPoint(game);
  if (roll < 52) {
    const TileKey t = Tile(game);
    return {{{"cmd", "tapTile"}, {"x", t.first}, {"y", t.second}}, Advance(0.3)};
  }
  if (roll < 59) return Drag(game);
  if (roll < 62) return Pinch(game);
  if (roll < 67) return Type();
  if (roll < 90) return Command(game);
  // Mostly a moment; now and then long enough for the background steps and
  // the autosave.
  return {Advance(Chance(0.15) ? Real(30, 130) : Real(0.1, 8))};
}

// A tile to act on: mostly one a building covers or one beside it, else
// one near the middle of the grid, now and then one off it.
TileKey StepMaker::Tile(MonkeyGame&) {
  if (Chance(0.05)) return {Int(-3, 67), Int(-3, 67)};
  std::vector<TileKey> built;
  for (const game::Tile* tile : game::GridData::GetAllTiles()) {
    if (!tile->GetBuildingID().IsEmpty()) built.push_back(tile->GetTilePosition());
  }
  if (!built.empty() && Chance(0.7)) {
    const TileKey t = built[static_cast<std::size_t>(Int(0, static_cast<int>(built.size()) - 1))];
    // Six in ten hit the building's own tile. Otherwise each axis shifts by up to 3: from (30, 30)
    // the result lies between (27, 27) and (33, 33), and may be the same tile again. Nothing holds
    // it inside the grid.
    return Chance(0.6) ? t : TileKey{t.first + Int(-3, 3), t.second + Int(-3, 3)};
  }
  return {Int(26, 37), Int(24, 39)};
}

// Buttons are tried at their centre only: one whose centre is covered is left out, even if an edge
// of it is free.
Step StepMaker::TapControl(MonkeyGame& game) {
  const engine::Scene& scene = game.session().scene;
  std::vector<const engine::Node*> shown, reachable;
  std::vector<std::pair<float, float>> points;
  ShownButtons(scene.Root(), shown);
  for (const engine::Node* button : shown) {
    const engine::Rect r = scene.RectOf(*button);
    const float x = r.x + r.w * 0.5f, y = r.y + r.h * 0.5f;
    if (Reaches(scene, *button, x, y)) {
      reachable.push_back(button);
      points.emplace_back(x, y);
    }
  }
  // Must come before the draw below, whose range would otherwise be 0 to -1, which the
  // distribution does not allow.
  if (reachable.empty()) return TapPoint(game);
  const auto [x, y] = points[static_cast<std::size_t>(Int(0, static_cast<int>(points.size()) - 1))];
  return {{{"cmd", "tap"}, {"x", x}, {"y", y}}, Advance(0.3)};
}

Step StepMaker::TapPoint(MonkeyGame& game) {
  const double w = game.session().scene.Width(), h = game.session().scene.Height();
  return {{{"cmd", "tap"}, {"x", Real(0, w)}, {"y", Real(0, h)}}, Advance(Real(0, 0.5))};
}

// Every move adds the same dx and dy, so the path is straight, and it may run off the screen. No
// time passes between the lines of the gesture.
Step StepMaker::Drag(MonkeyGame& game) {
  const double w = game.session().scene.Width(), h = game.session().scene.Height();
  double x = Real(0, w), y = Real(0, h);
  const double dx = Real(-30, 30), dy = Real(-30, 30);
  Step step{Touch({Finger(0, "began", x, y)})};
  const int moves = Int(1, 8);
  // x and y are changed in place so that the lift happens where the last move ended: from x = 100
  // with dx = 20, three moves go to 120, 140 and 160, and the finger lifts at 160.
  for (int i = 0; i < moves; ++i) step.push_back(Touch({Finger(0, "moved", x += dx, y += dy)}));
  step.push_back(Touch({Finger(0, Chance(0.1) ? "cancelled" : "ended", x, y)}));
  return step;
}

Step StepMaker::Pinch(MonkeyGame& game) {
  const double w = game.session().scene.Width(), h = game.session().scene.Height();
  const double cx = Real(0, w), cy = Real(0, h), spread = Real(-15, 15);
  double d = Real(10, 80);
  Step step{Touch({Finger(0, "began", cx - d, cy), Finger(1, "began", cx + d, cy)})};
  for (int i = 0; i < 5; ++i) {
    // d is half the gap, so each move changes the gap by twice the spread. The floor of 2 keeps
    // closing fingers from meeting or crossing: d = 20 with spread = -15 gives 5, then 2 for the
    // rest.
    d = std::max(2.0, d + spread);
    step.push_back(Touch({Finger(0, "moved", cx - d, cy), Finger(1, "moved", cx + d, cy)}));
  }
  step.push_back(Touch({Finger(0, "ended", cx - d, cy), Finger(1, "ended", cx + d, cy)}));
  return step;
}

// One roll in ten is a backspace, one an enter and eight a text. Whether anything is ready to take
// the typing is not checked.
Step StepMaker::Type() {
  const int roll = Int(0, 9);
  if (roll == 0) return {{{"cmd", "type"}, {"key", "backspace"}}};
  if (roll == 1) return {{{"cmd", "type"}, {"key", "enter"}}};
  return {{{"cmd", "type"}, {"text", kTexts[Int(0, static_cast<int>(std::size(kTexts)) - 1)]}}};
}

Step StepMaker::Command(MonkeyGame& game) {
  const std::vector<std::string> names = game.session().Get<game::CommandBook>().Names();
  if (names.empty()) return {Advance(0.1)};
  const std::string action = names[static_cast<std::size_t>(Int(0, static_cast<int>(names.size()) - 1))];
  // Fetched before Fields, which may offer this text again as a command's input.
  lastBlueprint_ = game.LastText();
  json line = Fields(game);
  // Files only ever in the game's own folder.
  line["path"] = (game.DataDir() / (Chance(0.5) ? "export.save" : "missing.save")).string();
  // Set after Fields has filled the line, together with the path, so these keys hold what is
  // chosen here.
  line["cmd"] = "do";
  line["action"] = action;
  return {line};
}

// Every field any command reads, most near sense, some beyond it; the
// fields a command does not read are ignored.
json StepMaker::Fields(MonkeyGame& game) {
  const TileKey at = Tile(game), to = Tile(game), from = Tile(game), corner = Tile(game);
  // x2 and y2 lie within 4 tiles of x and y, not of x1 and y1, so the two corners can be far apart
  // and in either order. The numbers start at -1 so that values below zero turn up too.
  json f{{"x", at.first},       {"y", at.second},      {"toX", to.first},        {"toY", to.second},
         {"fromX", from.first}, {"fromY", from.second}, {"x1", corner.first},    {"y1", corner.second},
         {"x2", at.first + Int(-4, 4)}, {"y2", at.second + Int(-4, 4)}, {"rotation", Int(-1, 4)}, {"building", Int(-1, 70)},
         {"item", Int(-1, 60)}, {"recipe", Int(-1, 70)}, {"node", Int(-1, 60)},   {"factory", Int(-1, 4)},
         {"contract", Int(-1, 5)}, {"on", Chance(0.5)}};
  f["amount"] = Chance(0.5) ? json(Int(-20, 20)) : json(Real(-5, 5));
  f["name"] = kTexts[Int(0, static_cast<int>(std::size(kTexts)) - 1)];
  f["icon"] = Chance(0.5) ? "Items/ItemSprites/Final/Radio" : "Nowhere/Nothing";
  const char* switches[] = {"sound", "fpsCounter", "highContrast", "none"};
  f["switch"] = switches[Int(0, 3)];
  json what = json::array();
  // Each word is kept or dropped by itself, so the list can hold all five or be empty.
  for (const char* w : {"recipe", "item", "inputs", "output", "colour"}) {
    if (Chance(0.4)) what.push_back(w);
  }
  f["what"] = what;
  f["text"] = !lastBlueprint_.empty() && Chance(0.6) ? lastBlueprint_ : kTexts[Int(0, static_cast<int>(std::size(kTexts)) - 1)];
  // Now and then a field of the wrong kind, which must be refused cleanly.
  if (Chance(0.05)) f["x"] = "left";
  // Drawn apart from the wrong kind above, so one line can have both a bad x and no y.
  if (Chance(0.03)) f.erase("y");
  return f;
}

}  // namespace monkey
