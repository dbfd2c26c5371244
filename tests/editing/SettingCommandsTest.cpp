// Choosing what a building makes by command: a spawner's item, a
// crafter's recipe from its unlocked categories, and the refusals.
#include "EditFixture.h"
#include "game/editing/EditCommands.h"
#include "game/editing/SettingCommands.h"

namespace game {
namespace {

using SettingTest = EditTest;

// The smelter offers categories 1 (unlocked from the start: recipes 0 and
// 3) and 22 (locked: recipe 42); the drill makes items 2, 3 and 1.
TEST_F(SettingTest, ABuildingTakesOnlyWhatItOffers) {
  Place(kSmelter, 20, 20);
  Place(kDrill, 30, 30);
  using namespace SettingRefusal;
  const struct {
    const char* name;
    nlohmann::json fields;
    const char* refusal;  // null: done
    TileKey building;
    int saveId;
  } cases[] = {
      {"setRecipe", {{"x", 21}, {"y", 21}, {"recipe", 3}}, nullptr, {20, 20}, 3},
      {"setRecipe", {{"x", 20}, {"y", 20}, {"recipe", 42}}, kRecipeLocked, {20, 20}, 3},
      {"setRecipe", {{"x", 20}, {"y", 20}, {"recipe", 5}}, kNotOffered, {20, 20}, 3},
      {"setItem", {{"x", 20}, {"y", 20}, {"item", 2}}, kMakesNoItems, {20, 20}, 3},
      {"setItem", {{"x", 30}, {"y", 30}, {"item", 3}}, nullptr, {30, 30}, 3},
      {"setItem", {{"x", 30}, {"y", 30}, {"item", 7}}, kCannotMakeItem, {30, 30}, 3},
      {"setRecipe", {{"x", 30}, {"y", 30}, {"recipe", 0}}, kRunsNoRecipes, {30, 30}, 3},
      {"setItem", {{"x", 5}, {"y", 5}, {"item", 2}}, EditRefusal::kNothingThere, {30, 30}, 3},
      {"setRecipe", {{"x", 20}, {"y", 20}}, "", {20, 20}, 3},  // no recipe given
  };
  for (const auto& c : cases) {
    const nlohmann::json before = Everything();
    const CommandResult r = Do(c.name, c.fields);
    EXPECT_EQ(r.done, c.refusal == nullptr) << c.name << " " << c.fields.dump() << ": " << r.reason;
    if (c.refusal != nullptr && *c.refusal != '\0') {
      EXPECT_EQ(r.reason, c.refusal) << c.name << " " << c.fields.dump();
    }
    if (!r.done) {
      EXPECT_EQ(Everything(), before) << c.name << " " << c.fields.dump();
    }
    EXPECT_EQ(Record(c.building.first, c.building.second).GetSaveId(), c.saveId) << c.name << " " << c.fields.dump();
  }
}

}  // namespace
}  // namespace game
