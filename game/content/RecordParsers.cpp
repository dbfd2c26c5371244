/*
 * Builds typed records from JSON objects, with one parser per kind of record. Each parser reads
 * its fields through a RecordReader, which notes the names it was asked for, so
 * RefuseUnknownFields has to come after the last read. Value checks throw RecordError, so a caller
 * gets either a record that passed them or no record. A unique_ptr holds the record from the
 * start, so a throw half-way frees it.
 */
#include "game/content/RecordParsers.h"

#include <algorithm>

#include "game/content/RecordReader.h"

namespace game {

namespace {

void RequirePositive(const char* field, double value) {
  // Written as a negated test so that NaN, which fails every comparison, would be refused along
  // with 0 and negative values.
  if (!(value > 0)) throw RecordError(field, "must be greater than 0");
}

void RequireAllPositive(const char* field, const std::vector<float>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The error names the entry and not just the list: for inputItemAmounts of 2 and 0 it blames
    // inputItemAmounts[1].
    if (!(values[i] > 0)) throw RecordError(std::string(field) + "[" + std::to_string(i) + "]", "must be greater than 0");
  }
}

// The lists are parallel, amount i belonging to id i, so unequal lengths would leave an entry
// without a partner. The fault goes to the first field passed: 3 amounts against 2 ids blames the
// amounts.
void RequireSameLength(const char* field, std::size_t size, const char* other, std::size_t otherSize) {
  if (size != otherSize) {
    throw RecordError(field, "has " + std::to_string(size) + " entries but \"" + other + "\" has " +
                                 std::to_string(otherSize) + "; the two lists go together");
  }
}

// Fills the fields shared by all building kinds. It takes the caller's reader by reference, so
// that the names noted here still count when the caller refuses unknown fields.
void ReadBuildingFields(RecordReader& r, BuildingSO& b, const std::string& recordName) {
  b.recordName = recordName;
  b.id = r.Int("id");
  b.baseName = r.String("baseName");
  b.tier = r.Int("tier");
  b.unlocked = r.Bool("unlocked");
  b.power = r.Double("power");
  b.width = r.Int("width");
  b.height = r.Int("height");
  b.rotatable = r.Bool("rotatable");
  b.hasAlternateConveyor = r.Bool("hasAlternateConveyor");
  b.hasNotWorkingSprite = r.Bool("hasNotWorkingSprite");
  b.hasWorkingSprite = r.Bool("hasWorkingSprite");
  b.hasLackingInputSprite = r.Bool("hasLackingInputSprite");
  b.hasNoOutputRoomSprite = r.Bool("hasNoOutputRoomSprite");
  if (b.baseName.empty()) throw RecordError("baseName", "must not be empty");
  if (b.tier < 0) throw RecordError("tier", "must be 0 (no tiers) or a tier number from 1 up");
  // Each side travels with its field name, so one loop can blame the right one. With a limit of 8,
  // a width of 8 passes and 9 is refused.
  for (auto [field, value] : {std::pair{"width", b.width}, std::pair{"height", b.height}}) {
    if (value < 1 || value > kMaxBuildingSide) {
      throw RecordError(field, "must be from 1 to " + std::to_string(kMaxBuildingSide) + " tiles");
    }
  }
}

}  // namespace

std::unique_ptr<BuildingSO> ParseBuilding(const nlohmann::json& object, const std::string& recordName) {
  RecordReader r(object);
  // Read first because it decides which class to create, and through the same reader so that
  // "kind" itself counts as a known field.
  const std::string kind = r.String("kind");
  std::unique_ptr<BuildingSO> building;
  if (kind == "Conveyor") {
    auto c = std::make_unique<ConveyorSO>();
    ReadBuildingFields(r, *c, recordName);
    c->itemsPerSecond = r.Float("itemsPerSecond");
    // Every conveyor, the splitter too, caps the streams it passes on: a
    // speed of 0 would stop every stream through it.
    RequirePositive("itemsPerSecond", c->itemsPerSecond);
    // Moved into the base pointer last, since the kind's own fields are reached through the
    // derived type.
    building = std::move(c);
  } else if (kind == "Crafter") {
    auto c = std::make_unique<CrafterSO>();
    ReadBuildingFields(r, *c, recordName);
    c->categoryIds = r.IntArray("categoryIds");
    if (c->categoryIds.empty()) throw RecordError("categoryIds", "a crafter must offer at least one recipe category");
    building = std::move(c);
  } else if (kind == "Spawner") {
    auto s = std::make_unique<SpawnerSO>();
    ReadBuildingFields(r, *s, recordName);
    s->itemIds = r.IntArray("itemIds");
    s->amountProduced = r.Float("amountProduced");
    s->secondsToProduce = r.Float("secondsToProduce");
    s->isMiner = r.Bool("isMiner");
    if (s->itemIds.empty()) throw RecordError("itemIds", "a spawner must offer at least one item");
    RequirePositive("amountProduced", s->amountProduced);
    // Tested after narrowing to float, so a tiny time such as 1e-60, which becomes 0 as a float,
    // is refused too.
    RequirePositive("secondsToProduce", s->secondsToProduce);
    building = std::move(s);
  } else if (kind == "Warehouse") {
    auto w = std::make_unique<WarehouseSO>();
    ReadBuildingFields(r, *w, recordName);
    building = std::move(w);
  } else if (kind == "PowerPlant") {
    auto p = std::make_unique<PowerPlantSO>();
    ReadBuildingFields(r, *p, recordName);
    // Unlike the lists of crafters and spawners, this one may be empty.
    p->recipeIds = r.IntArray("recipeIds");
    building = std::move(p);
  } else {
    throw RecordError("kind", "\"" + kind + "\" is not a building kind (Conveyor, Crafter, Spawner, Warehouse, PowerPlant)");
  }
  // The known names are those the chosen branch has read, so "itemsPerSecond" in a Warehouse file
  // is refused although a Conveyor needs it.
  r.RefuseUnknownFields();
  return building;
}

std::unique_ptr<CategorySO> ParseCategory(const nlohmann::json& object, const std::string& recordName) {
  RecordReader r(object);
  auto c = std::make_unique<CategorySO>();
  c->recordName = recordName;
  c->id = r.Int("id");
  // Only the entry type is checked here: an empty list or a repeated id passes.
  c->buildingsInCategory = r.IntArray("buildingsInCategory");
  r.RefuseUnknownFields();
  return c;
}

std::unique_ptr<ItemSO> ParseItem(const nlohmann::json& object, const std::string& recordName) {
  RecordReader r(object);
  auto item = std::make_unique<ItemSO>();
  item->recordName = recordName;
  item->id = r.Int("id");
  item->type = r.String("type");
  item->value = r.Double("value");
  r.RefuseUnknownFields();
  const char* classes[] = {ItemType::Raw, ItemType::Refined, ItemType::Component, ItemType::Final};
  // The whole text is compared, so a class name in another letter case or with an extra space is
  // refused.
  if (std::none_of(std::begin(classes), std::end(classes), [&](const char* c) { return item->type == c; })) {
    throw RecordError("type", "\"" + item->type + "\" is not an item class (Raw, Refined, Component, Final)");
  }
  // Contracts divide by the value to size their requests.
  RequirePositive("value", item->value);
  return item;
}

std::unique_ptr<RecipeSO> ParseRecipe(const nlohmann::json& object, const std::string& recordName) {
  RecordReader r(object);
  auto recipe = std::make_unique<RecipeSO>();
  recipe->recordName = recordName;
  recipe->id = r.Int("id");
  recipe->inputItemIds = r.IntArray("inputItemIds");
  recipe->inputItemAmounts = r.FloatArray("inputItemAmounts");
  recipe->outputItemIds = r.IntArray("outputItemIds");
  recipe->outputItemAmounts = r.FloatArray("outputItemAmounts");
  recipe->seconds = r.Float("seconds");
  r.RefuseUnknownFields();
  // Checked before the single amounts, so a list of the wrong length is reported first, whatever
  // its values are.
  RequireSameLength("inputItemAmounts", recipe->inputItemAmounts.size(), "inputItemIds", recipe->inputItemIds.size());
  RequireSameLength("outputItemAmounts", recipe->outputItemAmounts.size(), "outputItemIds", recipe->outputItemIds.size());
  // Since the lengths already match, this also rules out an empty list of output amounts. Inputs
  // may be empty, which allows a recipe that uses nothing up.
  if (recipe->outputItemIds.empty()) throw RecordError("outputItemIds", "a recipe must make at least one item");
  RequireAllPositive("inputItemAmounts", recipe->inputItemAmounts);
  RequireAllPositive("outputItemAmounts", recipe->outputItemAmounts);
  // RecipeSO divides amounts by this to get its rates, so 0 would make them infinite.
  RequirePositive("seconds", recipe->seconds);
  return recipe;
}

std::unique_ptr<RecipeCategorySO> ParseRecipeCategory(const nlohmann::json& object, const std::string& recordName) {
  RecordReader r(object);
  auto c = std::make_unique<RecipeCategorySO>();
  c->recordName = recordName;
  c->id = r.Int("id");
  c->recipes = r.IntArray("recipes");
  // Must be written out even when false, as the reader has no default for an absent field.
  c->defaultUnlocked = r.Bool("defaultUnlocked");
  r.RefuseUnknownFields();
  return c;
}

std::unique_ptr<TechSO> ParseTech(const nlohmann::json& object, const std::string& recordName) {
  RecordReader r(object);
  auto t = std::make_unique<TechSO>();
  t->recordName = recordName;
  t->id = r.Int("id");
  t->description = r.String("description");
  t->cost = r.Double("cost");
  t->defaultUnlocked = r.Bool("defaultUnlocked");
  t->dependors = r.IntArray("dependors");
  t->dependencies = r.IntArray("dependencies");
  r.RefuseUnknownFields();
  // A cost of 0 is allowed.
  if (t->cost < 0) throw RecordError("cost", "must not be negative");
  return t;
}

}  // namespace game
