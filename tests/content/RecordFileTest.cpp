/*
 * Feeds broken record files through ReadRecordFolder and the record parsers, and checks that each
 * comes back as a fault naming its file, its field and the problem. The tests write their files
 * into a TempDir of their own, and Read picks the parser from the folder's name. Building and the
 * two record strings put building records together, so that a case shows just the part it breaks.
 * The last test goes through a whole Session instead: ItemInfo keeps the faults there, and
 * content::LoadAll returns them as a message.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "game/content/ContentLoader.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecordFolder.h"
#include "game/content/RecordParsers.h"

namespace {

using namespace game;
using content_test::TempDir;

// The fields shared by the building cases, without braces and without "kind". A case adds the kind
// itself, or wraps this text alone in braces to get a record whose kind is missing.
const char* kBuilding = R"("id": 1, "baseName": "Drill", "tier": 1, "unlocked": true, "power": 4, "width": 1, "height": 1,
  "rotatable": false, "hasAlternateConveyor": false, "hasNotWorkingSprite": false, "hasWorkingSprite": false,
  "hasLackingInputSprite": false, "hasNoOutputRoomSprite": false)";

// Joins the shared fields and the kind's own fields into one object, then lets `override` replace
// a field in place, so the key does not appear twice. The override is one `"key": value` pair with
// a plain value.
std::string Building(const std::string& kindAndExtra, const std::string& override = "") {
  std::string text = std::string("{") + kBuilding + ", " + kindAndExtra + "}";
  if (!override.empty()) {
    // Looks for the key with its quotes and colon: `"width": 0` searches for `"width":`. The key
    // must already be in the text and be spelled the same, because a failed search makes replace
    // throw std::out_of_range.
    auto at = text.find(override.substr(0, override.find(':') + 1));
    // The old value ends at the next comma or closing brace, which stays: `"width": 1,` becomes
    // `"width": 0,`. An old value that holds a comma itself, such as a list of two, would be cut
    // at that comma.
    text.replace(at, text.find_first_of(",}", at) - at, override);
  }
  return text;
}

// A complete set of spawner fields, for the cases that break one of the shared fields and need the
// rest to be valid.
const char* kSpawner = R"("kind": "Spawner", "itemIds": [2], "amountProduced": 1, "secondsToProduce": 2, "isMiner": true)";

// One row of the table below. An empty `field` means the fault concerns the file as a whole, and
// an empty `problem` means the record must be accepted.
struct BadRecord {
  const char* folder;
  std::string text;
  std::string field;
  std::string problem;  // a part of the message
};

// Drops the parsed records and returns just the faults. A folder that matches none of the names is
// parsed as recipe categories, so a new kind of record needs its own branch here.
ContentFaults Read(const TempDir& dir, const char* folder) {
  engine::ContentStore store(dir.Path());
  // As a std::string, so that the comparisons below compare text and not pointers.
  const std::string f = folder;
  return ReadRecordFolder(store, folder, [&](const nlohmann::json& object, const std::string& name) {
    if (f == RecordFolders::Items) ParseItem(object, name);
    else if (f == RecordFolders::Recipes) ParseRecipe(object, name);
    else if (f == RecordFolders::Buildings) ParseBuilding(object, name);
    else if (f == RecordFolders::TechNodes) ParseTech(object, name);
    else if (f == RecordFolders::Categories) ParseCategory(object, name);
    else ParseRecipeCategory(object, name);
  });
}

TEST(RecordFile, BadRecordsAreRefusedNamingFileFieldAndProblem) {
  const char* items = RecordFolders::Items;
  const char* recipes = RecordFolders::Recipes;
  const char* buildings = RecordFolders::Buildings;
  // The number rows sit just outside what each type can hold: an id of 3000000000 is over the
  // 32-bit limit of 2147483647, and 1e39 seconds is over the float limit of about 3.4e38. The same
  // kind of size is fine for an item's value, which is a double, so 1e300 is the row that expects
  // no fault.
  const BadRecord cases[] = {
      {items, R"({"id": 1, "type": "Raw"})", "value", "is missing"},
      {items, R"({"id": 1, "type": "Raw", "value": "5"})", "value", "expected a number, found a string"},
      {items, R"({"id": 1.5, "type": "Raw", "value": 5})", "id", "expected a whole number, found a number with a fraction"},
      {items, R"({"id": 3000000000, "type": "Raw", "value": 5})", "id", "too large for a 32-bit whole number"},
      {items, R"({"id": 1, "type": "Gas", "value": 5})", "type", "\"Gas\" is not an item class"},
      {items, R"({"id": 1, "type": "raw", "value": 5})", "type", "is not an item class"},
      {items, R"({"id": 1, "type": "Raw", "value": 0})", "value", "must be greater than 0"},
      {items, R"({"id": 1, "type": "Raw", "value": 5, "colour": "red"})", "colour", "is not a field of this kind"},
      {items, R"({"id": 1, "type": "Raw", "value": 1e300})", "", ""},  // a double may be large: accepted
      {recipes, R"({"id": 0, "inputItemIds": [1, 2], "inputItemAmounts": [1], "outputItemIds": [3], "outputItemAmounts": [1], "seconds": 2})",
       "inputItemAmounts", "has 1 entries but \"inputItemIds\" has 2"},
      {recipes, R"({"id": 0, "inputItemIds": [], "inputItemAmounts": [], "outputItemIds": [3], "outputItemAmounts": [1], "seconds": 0})",
       "seconds", "must be greater than 0"},
      {recipes, R"({"id": 0, "inputItemIds": ["a"], "inputItemAmounts": [1], "outputItemIds": [3], "outputItemAmounts": [1], "seconds": 1})",
       "inputItemIds[0]", "expected a whole number, found a string"},
      {recipes, R"({"id": 0, "inputItemIds": [], "inputItemAmounts": [], "outputItemIds": [], "outputItemAmounts": [], "seconds": 1})",
       "outputItemIds", "must make at least one item"},
      {recipes, R"({"id": 0, "inputItemIds": [], "inputItemAmounts": [], "outputItemIds": [3], "outputItemAmounts": [1], "seconds": 1e39})",
       "seconds", "too large for a 32-bit float"},
      {buildings, Building(R"("kind": "Teleporter")"), "kind", "\"Teleporter\" is not a building kind"},
      {buildings, std::string("{") + kBuilding + "}", "kind", "is missing"},
      {buildings, Building(kSpawner, R"("width": 0)"), "width", "must be from 1 to 8 tiles"},
      {buildings, Building(kSpawner, R"("unlocked": "yes")"), "unlocked", "expected true or false, found a string"},
      {buildings, Building(R"("kind": "Spawner", "itemIds": [2], "amountProduced": 1, "secondsToProduce": 0, "isMiner": true)"),
       "secondsToProduce", "must be greater than 0"},
      {buildings, Building(R"("kind": "Spawner", "itemIds": [], "amountProduced": 1, "secondsToProduce": 1, "isMiner": true)"),
       "itemIds", "at least one item"},
      {buildings, Building(R"("kind": "Crafter", "categoryIds": [])"), "categoryIds", "at least one recipe category"},
      {buildings, Building(R"("kind": "Conveyor", "itemsPerSecond": 0)"), "itemsPerSecond", "must be greater than 0"},
      {buildings, Building(R"("kind": "Warehouse", "itemsPerSecond": 2)"), "itemsPerSecond", "is not a field of this kind"},
      {RecordFolders::TechNodes, R"({"id": 1, "description": "", "cost": -1, "defaultUnlocked": false, "dependors": [], "dependencies": []})",
       "cost", "must not be negative"},
      {items, "{ \"id\": 1,", "", "is not valid JSON (at byte"},
      {items, "[1, 2]", "", "expected a JSON object, found a list"},
      {items, "", "", "is not valid JSON (at byte 1)"},
      {items, R"({"id": null, "type": "Raw", "value": 5})", "id", "expected a whole number, found null"},
      {items, R"({"id": 1, "type": {"class": "Raw"}, "value": 5})", "type", "expected a string, found an object"},
  };
  for (const auto& c : cases) {
    // A new directory for each row, so that the folder holds a single file and the fault count
    // belongs to that row alone.
    TempDir dir;
    dir.Write(std::string(c.folder) + "/Thing.json", c.text);
    auto faults = Read(dir, c.folder);
    if (c.problem.empty()) {
      EXPECT_TRUE(faults.empty()) << c.text;
      continue;
    }
    // ASSERT and not EXPECT, because the lines below index faults[0].
    ASSERT_EQ(faults.size(), 1u) << c.text;
    EXPECT_EQ(faults[0].file, std::string(c.folder) + "/Thing.json");
    EXPECT_EQ(faults[0].field, c.field) << c.text;
    // Matches a part of the text, so a row can leave out details such as the exact byte of a JSON
    // error.
    EXPECT_NE(faults[0].problem.find(c.problem), std::string::npos) << faults[0].Message();
  }
}

// The field part, with its quotes and colon, is left out when the field is empty.
TEST(RecordFile, TheMessageNamesFileFieldAndProblem) {
  ContentFault fault{"Items/ItemSO/Iron Ore.json", "value", "is missing"};
  EXPECT_EQ(fault.Message(), "Items/ItemSO/Iron Ore.json: field \"value\": is missing");
  ContentFault whole{"Items/ItemSO/Iron Ore.json", "", "is not valid JSON (at byte 3)"};
  EXPECT_EQ(whole.Message(), "Items/ItemSO/Iron Ore.json: is not valid JSON (at byte 3)");
}

// Ore.json is valid, so the single fault must come from the text file. A stray file counts as a
// fault even though its contents are not what is complained about.
TEST(RecordFile, AFileThatIsNotARecordIsReportedNotSkipped) {
  TempDir dir;
  dir.Write("Items/ItemSO/Ore.json", R"({"id": 1, "type": "Raw", "value": 5})");
  dir.Write("Items/ItemSO/notes.txt", "remember the milk");
  auto faults = Read(dir, RecordFolders::Items);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].Message(), "Items/ItemSO/notes.txt: is not a record file (record files end in .json)");
}

// A bad record does not keep its good neighbour from loading: the item list holds one entry and
// the fault list the other.
TEST(RecordFile, ABadRecordStopsTheStartWithOneMessage) {
  TempDir dir;
  dir.Write("Items/ItemSO/A Good.json", R"({"id": 1, "type": "Raw", "value": 5})");
  dir.Write("Items/ItemSO/B Bad.json", R"({"id": 2, "type": "Raw", "value": true})");
  auto session = content_test::SessionOn(dir.Path());
  EXPECT_EQ(ItemInfo::GetAllItems().size(), 1u);  // the good one is there, the bad one is reported
  ASSERT_EQ(ItemInfo::GetLoadFaults().size(), 1u);
  const std::string message = content::LoadAll();
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test. Any text after the fault is left open.
  EXPECT_EQ(message.rfind("Items/ItemSO/B Bad.json: field \"value\": expected a number, found true/false", 0), 0u) << message;
}

}  // namespace
