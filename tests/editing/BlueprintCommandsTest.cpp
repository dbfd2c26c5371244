// Blueprints: a rectangle copied out as a text and set down again, in the
// same factory or another, with its buildings' facings, settings and the
// wires between them; one step for undo; every refusal changes nothing.
#include <zlib.h>

#include "EditFixture.h"
#include "game/editing/BlueprintCommands.h"
#include "game/editing/BlueprintContent.h"
#include "game/editing/BlueprintText.h"
#include "game/editing/EditCommands.h"

namespace game {
namespace {

using nlohmann::json;

// A wired smelter at (10, 10) (up to (11, 11)) running recipe 3, fed from
// (9, 10) and (12, 11), its output to (10, 13); a drill at (13, 13) making
// item 3 onto (13, 12); belts facing every way. The smelter's third input,
// from (10, 8), lies outside the rectangle (9, 10)-(13, 13) that is copied.
class BlueprintTest : public EditTest {
 public:
  BlueprintTest() {
    Place(kSmelter, 10, 10);
    Place(kConveyor, 9, 10, 1);
    Place(kConveyor, 12, 11, 2);
    Place(kConveyor, 10, 13, 0);
    Place(kConveyor, 10, 8, 3);
    Place(kSplitter, 9, 12, 1);
    Place(kDrill, 13, 13);
    Place(kConveyor, 13, 12, 3);
    Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 9}, {"fromY", 10}});
    Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 12}, {"fromY", 11}});
    Done("wireInput", {{"x", 10}, {"y", 10}, {"fromX", 10}, {"fromY", 8}});
    Done("wireOutput", {{"x", 11}, {"y", 11}, {"toX", 10}, {"toY", 13}});
    Done("setRecipe", {{"x", 10}, {"y", 10}, {"recipe", 3}});
    Done("setItem", {{"x", 13}, {"y", 13}, {"item", 3}});
    Done("wireOutput", {{"x", 13}, {"y", 13}, {"toX", 13}, {"toY", 12}});
  }

  // The text of the rectangle (9, 10)-(13, 13), corners given either way.
  std::string CopyText() {
    const CommandResult r = Do("copyBlueprint", {{"x1", 13}, {"y1", 13}, {"x2", 9}, {"y2", 10}});
    EXPECT_TRUE(r.done) << r.reason;
    return r.text;
  }
  CommandResult Paste(const std::string& text, int x, int y) {
    return Do("pasteBlueprint", {{"text", text}, {"x", x}, {"y", y}});
  }

  // The buildings lying wholly in the w x h rectangle at `lo`, every
  // position made relative to it. Wires leaving it are dropped when
  // `insideOnly`, so what a copy should keep can be compared with what a
  // paste made (which must have no other wires).
  json Relative(TileKey lo, int w, int h, bool insideOnly) {
    auto inside = [&](const json& p) {
      const int x = p["x"], y = p["y"];
      return x >= lo.first && x < lo.first + w && y >= lo.second && y < lo.second + h;
    };
    auto shift = [&](const json& p) { return json{{"x", p["x"].get<int>() - lo.first}, {"y", p["y"].get<int>() - lo.second}}; };
    json out = json::array();
    const json model = Model();
    for (const json& b : model["buildings"]) {
      bool all = true;
      for (const json& t : b["tiles"]) all = all && inside(t);
      if (!all) continue;
      json tiles = json::array(), inputs = json::array();
      for (const json& t : b["tiles"]) tiles.push_back(shift(t));
      for (const json& in : b["inputs"]) {
        if (!insideOnly || inside(in)) inputs.push_back(shift(in));
      }
      json output = b["output"].is_null() || (insideOnly && !inside(b["output"])) ? json() : shift(b["output"]);
      out.push_back({{"id", b["id"]}, {"rotation", b["rotation"]}, {"tiles", tiles}, {"inputs", inputs},
                     {"output", output}, {"recipe", b["recipe"]}, {"item", b["item"]}});
    }
    return out;
  }
  json Copied() { return Relative({9, 10}, 5, 4, true); }
};

TEST_F(BlueprintTest, APasteGivesTheSameBuildingsFacingsSettingsAndWiresInside) {
  const std::string text = CopyText();
  EXPECT_EQ(text.rfind("QSBP1:", 0), 0u) << text;
  const json expected = Copied();
  ASSERT_EQ(expected.size(), 7u) << "the belt at (10, 8) lies outside";
  const double before = Power();
  ASSERT_TRUE(Paste(text, 30, 30).done);
  EXPECT_EQ(Relative({30, 30}, 5, 4, false), expected);
  // What the panel shows before confirming is what the paste drew.
  EXPECT_EQ(Power() - before, BlueprintContent::PowerCost(*BlueprintText::Decode(text)));
  EXPECT_EQ(Copied(), expected) << "the source is left as it was";
}

TEST_F(BlueprintTest, APasteIntoAnotherFactoryGivesTheSame) {
  const std::string text = CopyText();
  const json expected = Copied();
  DataHandler::Instance()->contractStars = 1000;
  Done("buyFactory");
  Done("openFactory", {{"factory", 1}});
  ASSERT_TRUE(Paste(text, 0, 0).done) << "the lowest corner on the grid's own";
  EXPECT_EQ(Relative({0, 0}, 5, 4, false), expected);
  EXPECT_EQ(Model()["buildings"].size(), expected.size());
}

TEST_F(BlueprintTest, UndoTakesTheWholePasteBackAndRedoMakesItAgain) {
  const std::string text = CopyText();
  const json before = Everything();
  const std::size_t undos = Undos();
  ASSERT_TRUE(Paste(text, 30, 30).done);
  const json after = Everything();
  EXPECT_EQ(Undos(), undos + 1) << "one step";
  Done("undo");
  EXPECT_EQ(Everything(), before);
  Done("redo");
  EXPECT_EQ(Everything(), after);
  // Once a pasted building is gone the paste no longer stands as it was.
  Done("remove", {{"x", 31}, {"y", 30}});
  Done("undo");
  Done("undo");
  EXPECT_EQ(Everything(), before);
}

// A blueprint made by hand, for what no copy of this game could make.
std::string Text(Blueprint b) { return BlueprintText::Encode(b); }

Blueprint One(int building, int setting = -1, std::vector<int> rotations = {0}) {
  Blueprint b{1, 1, {}};
  b.pieces.push_back({building, {0, 0}, std::move(rotations), setting, {}, kNoTile});
  return b;
}

// The envelope around raw blueprint bytes, as another program might write it.
std::string Wrap(const std::vector<std::uint8_t>& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(size);
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, packed.data(), static_cast<uInt>(size)));
  std::vector<std::uint8_t> all{static_cast<std::uint8_t>(crc), static_cast<std::uint8_t>(crc >> 8),
                                static_cast<std::uint8_t>(crc >> 16), static_cast<std::uint8_t>(crc >> 24)};
  all.insert(all.end(), packed.begin(), packed.end());
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = "QSBP1:";
  for (std::size_t i = 0; i < all.size(); i += 3) {
    std::uint32_t n = all[i] << 16;
    if (i + 1 < all.size()) n |= all[i + 1] << 8;
    if (i + 2 < all.size()) n |= all[i + 2];
    text += abc[n >> 18 & 63];
    text += abc[n >> 12 & 63];
    text += i + 1 < all.size() ? abc[n >> 6 & 63] : '=';
    text += i + 2 < all.size() ? abc[n & 63] : '=';
  }
  return text;
}

TEST_F(BlueprintTest, RefusedPastesSayWhyAndChangeNothing) {
  using namespace BlueprintRefusal;
  const std::string good = CopyText();
  std::string flipped = good;
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  Blueprint beltOnDrill = One(kDrill);
  beltOnDrill.width = 2;
  beltOnDrill.pieces[0].output = {1, 0};  // nothing stands there
  Blueprint overlapping{2, 2, {}};
  overlapping.pieces.push_back({kSmelter, {0, 0}, {0, 0, 0, 0}, -1, {}, kNoTile});
  overlapping.pieces.push_back({kConveyor, {1, 1}, {0}, -1, {}, kNoTile});
  Blueprint outOfReach{5, 1, {}};
  outOfReach.pieces.push_back({kDrill, {0, 0}, {0}, -1, {}, {4, 0}});
  outOfReach.pieces.push_back({kConveyor, {4, 0}, {0}, -1, {}, kNoTile});
  Blueprint inputAndOutput{2, 1, {}};
  inputAndOutput.pieces.push_back({kWarehouse, {0, 0}, {0}, -1, {{1, 0}}, kNoTile});
  inputAndOutput.pieces.push_back({kConveyor, {1, 0}, {0}, -1, {}, kNoTile});
  Blueprint warehouseOutput = inputAndOutput;
  warehouseOutput.pieces[0].inputs.clear();
  warehouseOutput.pieces[0].output = {1, 0};  // a warehouse has none
  Blueprint twice = inputAndOutput;
  twice.pieces[0].inputs.push_back({1, 0});
  const struct {
    std::string text;
    int x, y;
    const char* reason;
  } cases[] = {
      {good, 11, 10, EditRefusal::kNoRoom},       // over the source
      {good, 60, 30, EditRefusal::kOffGrid},      // the drill would stand at x 64
      {good, -1, 30, EditRefusal::kOffGrid},      // the belt at its lowest corner would stand at x -1
      {good, 2000000000, 0, EditRefusal::kOffGrid},  // no overflow
      {Text(One(kLockedDrill)), 40, 40, EditRefusal::kLocked},
      {Text(Blueprint{2, 2, One(kSmelter, 42, {0, 0, 0, 0}).pieces}), 40, 40, EditRefusal::kLocked},  // a locked recipe
      {"", 40, 40, kNotABlueprint},
      {"Hello there!", 40, 40, kNotABlueprint},
      {"QSBP:abcd", 40, 40, kNotABlueprint},
      {"QSBP2:" + good.substr(6), 40, 40, kNewer},
      {"QSBP0:" + good.substr(6), 40, 40, kDamaged},
      {flipped, 40, 40, kDamaged},
      {good.substr(0, good.size() - 4), 40, 40, kDamaged},
      {good + "AAAA", 40, 40, kDamaged},
      {good.substr(0, 10) + "*" + good.substr(11), 40, 40, kDamaged},
      {"QSBP1:" + std::string(BlueprintText::kMaxTextLength, 'A'), 40, 40, kTooBig},
      {Wrap(std::vector<std::uint8_t>(BlueprintText::kMaxBytes + 1, 0)), 40, 40, kTooBig},  // small text, huge inside
      {Wrap({1, 1, 1, 0}), 40, 40, kDamaged},                    // one building, no bytes for it
      {Wrap({1, 1, 0xff, 0xff}), 40, 40, kDamaged},              // more buildings than tiles
      {Wrap({0, 1, 1, 0}), 40, 40, kDamaged},                    // no width
      {Wrap({1, 1, 1, 0, 4, 0, 5, 0, 1, 0, 0xff, 0xff, 0xff, 0xff, 0, 0}), 40, 40, kDamaged},  // offset outside
      {Wrap({1, 1, 1, 0, 4, 0, 0, 0, 1, 4, 0xff, 0xff, 0xff, 0xff, 0, 0}), 40, 40, kDamaged},  // facing 4
      {Wrap({1, 1, 1, 0, 4, 0, 0, 0, 1, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 7}), 40, 40, kDamaged},  // a byte too many
      {Text(One(999)), 40, 40, kDamaged},                              // no such building
      {Text(One(kConveyor, -1, {0, 0})), 40, 40, kDamaged},            // facings for two tiles
      {Text(One(kDrill, -1, {1})), 40, 40, kDamaged},                  // a drill does not turn
      {Text(One(kDrill, 7)), 40, 40, kDamaged},                        // an item it cannot make
      {Text(One(kConveyor, 3)), 40, 40, kDamaged},                     // a belt makes nothing
      {Text(beltOnDrill), 40, 40, kDamaged},
      {Text(overlapping), 40, 40, kDamaged},
      {Text(outOfReach), 40, 40, kDamaged},
      {Text(inputAndOutput), 40, 40, nullptr},  // the one that is fine, for the others' sake
  };
  for (const auto& c : cases) {
    const json before = Everything();
    const std::size_t undos = Undos();
    const CommandResult r = Paste(c.text, c.x, c.y);
    if (c.reason == nullptr) {
      EXPECT_TRUE(r.done) << r.reason;
      continue;
    }
    EXPECT_FALSE(r.done) << c.text.substr(0, 40);
    EXPECT_EQ(r.reason, c.reason) << c.text.substr(0, 60) << " at " << c.x << "," << c.y;
    EXPECT_EQ(Everything(), before) << c.reason;
    EXPECT_EQ(Undos(), undos);
  }
  for (const Blueprint& b : {warehouseOutput, twice}) {
    EXPECT_EQ(Paste(Text(b), 50, 50).reason, kDamaged);
  }
  // The text is read whatever white space a chat put into it.
  std::string spaced;
  for (std::size_t i = 0; i < good.size(); ++i) spaced += (i % 30 == 29 ? "\n  " : "") + std::string(1, good[i]);
  EXPECT_TRUE(Paste(spaced, 45, 45).done);
}

TEST_F(BlueprintTest, RefusedCopiesSayWhy) {
  const struct {
    json fields;
    const char* reason;
  } cases[] = {
      {{{"x1", 9}, {"y1", 10}, {"x2", 64}, {"y2", 13}}, EditRefusal::kOffGrid},
      {{{"x1", -1}, {"y1", 10}, {"x2", 9}, {"y2", 13}}, EditRefusal::kOffGrid},
      {{{"x1", 40}, {"y1", 40}, {"x2", 50}, {"y2", 50}}, BlueprintContent::kNothingToCopy},
      // The smelter sticks out of a rectangle that cuts it: nothing lies wholly inside.
      {{{"x1", 11}, {"y1", 11}, {"x2", 11}, {"y2", 11}}, BlueprintContent::kNothingToCopy},
      {{{"x1", 9}, {"y1", 10}, {"x2", 13}}, nullptr},
  };
  for (const auto& c : cases) {
    const CommandResult r = Do("copyBlueprint", c.fields);
    EXPECT_FALSE(r.done) << c.fields.dump();
    if (c.reason) {
      EXPECT_EQ(r.reason, c.reason) << c.fields.dump();
    }
  }
}

TEST(BlueprintTextTest, ReadsBackWhatItWrote) {
  Blueprint b{64, 3, {}};
  b.pieces.push_back({4, {63, 2}, {3}, -1, {}, kNoTile});
  b.pieces.push_back({36, {1, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 70000, {{0, 0}, {5, 2}}, {7, 1}});
  const Result<Blueprint> back = BlueprintText::Decode(BlueprintText::Encode(b));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, b);
}

}  // namespace
}  // namespace game
