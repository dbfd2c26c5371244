/*
 * Runs the content checks on the shipped asset pack, which must come out without faults, and on
 * packs broken on purpose, whose fault messages are compared as text. A test first opens a session
 * on a directory and then calls the checks; these take no path, so the session has to come first
 * and stay in scope. Broken packs are built in temporary directories, either as a copy of the
 * shipped pack with something changed or as a few records written by hand for a single check.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "game/content/BuildingInfo.h"
#include "game/content/ContentCheck.h"
#include "game/content/ContentLoader.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/ResearchEffectTable.h"
#include "game/research/TechTreeEffects.h"

namespace {

using namespace game;

// Ends each message with a newline, the last one too, so a test that compares the whole text must
// include that final newline.
std::string Messages(const ContentFaults& faults) {
  std::string text;
  for (const auto& f : faults) text += f.Message() + "\n";
  return text;
}

TEST(ContentPack, IsSound) {
  auto session = content_test::SessionOn(QS_ASSETS_DIR);
  auto faults = CheckContent();
  EXPECT_TRUE(faults.empty()) << Messages(faults);
  // An empty string from LoadAll means that nothing stopped the start.
  EXPECT_EQ(content::LoadAll(), "");
}

TEST(ContentPack, ResearchUnlocksRealContentOfTheRightKind) {
  auto session = content_test::SessionOn(QS_ASSETS_DIR);
  // Node 32 brings three crafters, each with three recipe categories.
  for (auto [crafter, first] : {std::pair{16, 16}, std::pair{17, 31}, std::pair{15, 37}}) {
    auto b = BuildingInfo::GetBuildingInfo(crafter);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->GetBuildingType(), BuildingKind::Crafter);
    // The downcast relies on the Crafter kind asserted just above.
    const auto& ids = static_cast<const CrafterSO&>(*b).GetCategoryIds();
    // Each pair gives a crafter and the first of three consecutive category ids: {17, 31} looks
    // for 31, 32 and 33 on building 17.
    for (int c = first; c < first + 3; ++c) EXPECT_NE(std::find(ids.begin(), ids.end(), c), ids.end()) << crafter << " " << c;
    EXPECT_FALSE(TechTreeEffects::IsBuildingUnlocked(crafter));
  }
  // Nodes 1 and 2 bring the faster belts; tier 1 is there from the start.
  EXPECT_EQ(BuildingInfo::GetBuildingInfo(4)->GetTierNum(), 1);
  EXPECT_TRUE(TechTreeEffects::IsBuildingUnlocked(4));
  EXPECT_FALSE(TechTreeEffects::IsBuildingUnlocked(5));
  auto item = ItemInfo::GetItemInfo(kTutorialItemId);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetItemType(), ItemType::Raw);
  EXPECT_FALSE(BuildingInfo::GetCreatorsThatSpawnItem(kTutorialItemId).empty());
}

struct BrokenCase {
  const char* name;
  std::string message;  // the first fault the start reports
  // 0 leaves the count unchecked, though at least one fault is still required.
  size_t faults;        // how many the validator finds in all
  bool stopsTheStart = true;  // else the game starts with stand-ins and tells the player
};

TEST(ContentCheck, EachBrokenPackIsRefusedWithAClearMessage) {
  const BrokenCase cases[] = {
      {"missing-field", "Items/ItemSO/Iron Ore.json: field \"value\": is missing", 0},
      {"dangling-id", "Buildings/CategorySO/Logistics.json: field \"buildingsInCategory[2]\": no building has id 99", 1},
      {"duplicate-id",
       "Items/ItemSO/Tin Ore.json: field \"id\": id 3 is also used by \"Copper Ore\"; ids of items must be unique", 1},
      {"missing-picture",
       "Buildings/BuildingSO/Drill 1.json: \"Buildings/BuildingSprites/Drill 1\" holds 0 pictures, expected 1 (one per "
       "footprint tile, numbered from 0)",
       1, false},
      {"unlocked-by-research",
       "Buildings/BuildingSO/Drill 2.json: field \"unlocked\": research node 3 unlocks this building, so it must not be "
       "unlocked from the start",
       1},
  };
  for (const auto& c : cases) {
    // A new directory for each case keeps one fixture's damage out of the next.
    content_test::TempDir dir;
    content_test::CopyPackWithFixture(c.name, dir.Path());
    auto session = content_test::SessionOn(dir.Path());
    auto faults = CheckContent();
    ASSERT_FALSE(faults.empty()) << c.name;
    EXPECT_EQ(faults.front().Message(), c.message) << c.name << "\n" << Messages(faults);
    // A missing record also leaves the ids that name it dangling.
    if (c.faults) {
      EXPECT_EQ(faults.size(), c.faults) << c.name << "\n" << Messages(faults);
    }
    std::string pictures;
    const std::string stop = content::LoadAll(&pictures);
    if (c.stopsTheStart) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test: the stop text may go on after the first fault.
      EXPECT_EQ(stop.rfind(c.message, 0), 0u) << c.name;
    } else {
      EXPECT_EQ(stop, "") << c.name;
      EXPECT_EQ(pictures, "Pictures are missing from the game's files: stand-ins are shown (for Drill 1.json).") << c.name;
    }
  }
}

TEST(ContentCheck, ResearchRowsMustPairTiersOfOneFamily) {
  // A small pack with only the rows' content would fail everywhere; swap
  // two tiers in the real pack instead.
  content_test::TempDir dir;
  namespace fs = std::filesystem;
  fs::copy(QS_ASSETS_DIR, dir.Path(), fs::copy_options::recursive);
  auto swapTier = [&](const char* name, int tier) {
    auto file = dir.Path() / "Buildings/BuildingSO" / (std::string(name) + ".json");
    // The temporary input stream is closed at the end of this statement, before the same file is
    // opened for writing below.
    auto json = nlohmann::json::parse(std::ifstream(file));
    json["tier"] = tier;
    // This temporary stream is flushed and closed at the semicolon, so the edit is on disk before
    // the session opens.
    std::ofstream(file) << json.dump(2);
  };
  // Both files are changed so that the family still has one building for each tier; changing just
  // one would leave two with the same tier.
  swapTier("Drill 2", 3);
  swapTier("Drill 3", 2);
  auto session = content_test::SessionOn(dir.Path());
  auto faults = CheckResearchUnlocks();
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front().Message(),
            "Buildings/BuildingSO/Drill 2.json: field \"tier\": research node 2 must unlock tier 2 of \"Drill\"");
}

TEST(ContentCheck, TreeLoopsAndOneSidedLinksAreFound) {
  content_test::TempDir dir;
  const char* node = R"({"id": %d, "description": "", "cost": 1, "defaultUnlocked": %s, "dependors": %s, "dependencies": %s})";
  char text[300];
  std::snprintf(text, sizeof text, node, 0, "true", "[1]", "[]");
  dir.Write("Research/TechTreeSO/A.json", text);
  // Node 1 names node 2 as dependor and node 2 names node 1, which closes the loop 1, 2, 1. Node 0
  // leads into it but is not part of it. Each dependor link has its matching dependency, so the
  // loop is the only thing wrong with the links.
  std::snprintf(text, sizeof text, node, 1, "false", "[2]", "[0, 2]");
  dir.Write("Research/TechTreeSO/B.json", text);
  std::snprintf(text, sizeof text, node, 2, "false", "[1]", "[1]");
  dir.Write("Research/TechTreeSO/C.json", text);
  auto session = content_test::SessionOn(dir.Path());
  const std::string all = Messages(CheckRecords());
  EXPECT_NE(all.find("Research/TechTreeSO/C.json: field \"dependors\": node 1 leads back to this node: the tree has a loop"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("does not list this node"), std::string::npos) << all;  // the links are mirrored
}

TEST(ContentCheck, RecipeTiersComeInThrees) {
  content_test::TempDir dir;
  const char* recipe = R"({"id": %d, "inputItemIds": [], "inputItemAmounts": [], "outputItemIds": [%d], "outputItemAmounts": [1], "seconds": 1})";
  char text[300];
  // The arguments are the recipe's id and the item it makes: Gear 1 makes item 1 and Gear 2 makes
  // item 2, which breaks the rule of equal outputs.
  std::snprintf(text, sizeof text, recipe, 0, 1);
  dir.Write("Items/RecipeSO/Gear 1.json", text);
  std::snprintf(text, sizeof text, recipe, 1, 2);
  dir.Write("Items/RecipeSO/Gear 2.json", text);
  std::snprintf(text, sizeof text, recipe, 2, 1);
  // Without a tier number this file does not count as the third tier, so it is reported for its
  // name and "Gear 3" is still reported missing.
  dir.Write("Items/RecipeSO/Gear.json", text);
  auto session = content_test::SessionOn(dir.Path());
  // The whole text is compared, so the order of the faults matters as well, and any extra fault
  // fails the test.
  EXPECT_EQ(Messages(CheckRecipeTiers()),
            "Items/RecipeSO/Gear.json: a recipe is named \"<base> 1\", \"<base> 2\" or \"<base> 3\" by its tier\n"
            "Items/RecipeSO/Gear 2.json: field \"outputItemIds\": the three tiers of \"Gear\" must make the same items\n"
            "Items/RecipeSO/Gear 1.json: recipes come in three tiers; \"Gear 3\" is missing\n");
}

}  // namespace
