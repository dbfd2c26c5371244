// The build menu's entries and pages, over a small fixture of buildings
// and categories made in code: how families gather their tiers, which tier
// a family shows first, the rows of the category page, the "LOCKED"
// overlay and tier cycling.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "game/content/BuildingInfo.h"
#include "game/content/CategoryInfo.h"
#include "game/editing/AvailableBuildingsUI.h"
#include "game/editing/BuildMenuEntries.h"
#include "game/research/TechTreeEffects.h"
#include "support/GameFixture.h"

namespace game {
namespace {

// Builds small building and category records in code and checks the build menu at two levels. The
// lower tests hand id lists straight to the family functions and compare the entries, default tier
// and next position that come back. The page tests load the menu layout into the session's scene,
// press its buttons and read the node texts and visibility, while a callback collects the picked
// ids. Records go into the shared BuildingInfo and CategoryInfo tables, so ids must not collide
// within a test. Categories must be added before the menu is set up, as both page fixtures do.
class BuildMenuFixture : public testing_support::GameTest {
 protected:
  // A building record made in code; ids from 900 up stay clear of the
  // real content.
  static void AddBuilding(int id, const std::string& name, int tier, bool unlocked, double power = 2,
                          int width = 1, int height = 1) {
    auto building = std::make_unique<WarehouseSO>();
    building->id = id;
    building->recordName = name + " " + std::to_string(tier);
    building->baseName = name;
    building->tier = tier;
    building->unlocked = unlocked;
    building->power = power;
    building->width = width;
    building->height = height;
    BuildingInfo::SetBuilding(std::move(building));
  }
  static void AddCategory(int id, const std::string& name, std::vector<int> buildings) {
    auto category = std::make_unique<CategorySO>();
    category->id = id;
    category->recordName = name;
    category->buildingsInCategory = std::move(buildings);
    // The pointer is taken before the move, since the unique_ptr is empty afterwards and
    // AddToSorted still needs the record. It relies on SetCategory keeping that same object alive.
    const CategorySO* filed = category.get();
    // As loading does: filed by id, then placed in ascending id order.
    CategoryInfo::SetCategory(std::move(category));
    CategoryInfo::AddToSorted(filed);
  }
  // Reduces the entries to nested id lists, so one comparison checks both the order of the
  // families and the order of the tiers inside each.
  static std::vector<std::vector<int>> IdsOf(const FamilyEntries& entries) {
    std::vector<std::vector<int>> ids;
    for (const auto& entry : entries) ids.push_back(entry.ids);
    return ids;
  }
};

TEST_F(BuildMenuFixture, FamiliesGatherTheirTiersInTierOrder) {
  AddBuilding(901, "Belt", 2, true);
  AddBuilding(902, "Belt", 1, true);
  AddBuilding(903, "Belt", 3, true);
  AddBuilding(904, "Hut", 0, true);
  AddBuilding(905, "Hut", 0, true);
  AddBuilding(906, "Mill", 1, true);
  AddBuilding(907, "Mill", 2, true);
  AddBuilding(908, "Mill", 1, true);  // a second tier 1 of the family
  const struct {
    const char* what;
    std::vector<int> listed;
    std::vector<std::vector<int>> entries;
    std::vector<std::string> names;
  } cases[] = {
      {"tiers listed 2, 1, 3 form one entry in tier order", {901, 902, 903}, {{902, 901, 903}}, {"Belt"}},
      {"two tier-0 buildings of one name stand alone", {904, 905}, {{904}, {905}}, {"Hut", "Hut"}},
      {"families keep the place of their first building", {906, 904, 901, 907, 902},
       {{906, 907}, {904}, {902, 901}}, {"Mill", "Hut", "Belt"}},
      {"equal tiers keep their menu order", {906, 907, 908}, {{906, 908, 907}}, {"Mill"}},
      {"an id without a record is left out", {9999, 904}, {{904}}, {"Hut"}},
      {"an empty category has no entries", {}, {}, {}},
  };
  // In the Mill, Hut, Belt case, 906, 904 and 901 each start an entry in that order. Then 907
  // joins Mill behind 906, and 902, being tier 1, goes in front of 901, which is tier 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FamilyEntries entries = MakeFamilyEntries(c.listed);
    EXPECT_EQ(IdsOf(entries), c.entries);
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.baseName);
    EXPECT_EQ(names, c.names);
  }
}

// The expected value is a zero-based position in the entry, not a tier number: tiers 1 and 2
// unlocked give position 1. A locked first tier still gives position 0, so there is a record to
// show in every case.
TEST_F(BuildMenuFixture, TheDefaultTierFollowsTheLeadingRecordsUnlockedFromTheStart) {
  const struct {
    const char* what;
    std::vector<bool> unlocked;  // by tier, from tier 1
    int shown;
  } cases[] = {
      {"tiers 1 and 2 unlocked, 3 not: tier 2", {true, true, false}, 1},
      {"every tier unlocked: the highest", {true, true, true}, 2},
      {"tier 1 locked: tier 1, whatever follows", {false, true, true}, 0},
      {"a gap ends the run", {true, false, true}, 0},
      {"a family of one, locked", {false}, 0},
      {"a family of one, unlocked", {true}, 0},
  };
  // Runs on across the cases, because records of earlier cases stay filed. The first family takes
  // 920 to 922 and is named Family920, the next starts at 923, so neither ids nor names meet.
  int next = 920;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Family" + std::to_string(next);
    std::vector<int> ids;
    for (std::size_t tier = 0; tier < c.unlocked.size(); ++tier) {
      // Tiers start at 1 because tier-0 buildings stand alone even under one name; starting at 0
      // would split the family and fail the single-entry check below.
      AddBuilding(next, name, static_cast<int>(tier) + 1, c.unlocked[tier]);
      ids.push_back(next++);
    }
    const FamilyEntries entries = MakeFamilyEntries(ids);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(GetHighestUnlockedTierIndex(entries[0]), c.shown);
  }
}

TEST_F(BuildMenuFixture, TierCyclingWraps) {
  const FamilyEntry three{"Belt", {1, 2, 3}}, one{"Hut", {4}};
  const struct {
    const FamilyEntry& entry;
    int from, to;
  } cases[] = {{three, 0, 1}, {three, 1, 2}, {three, 2, 0}, {one, 0, 0}, {three, -1, 0}, {three, 7, 0}};
  // The positions outside the entry must also land on 0. Adding one and taking the remainder would
  // not do for 7 in a family of three: 8 % 3 is 2.
  for (const auto& c : cases) EXPECT_EQ(NextTierPosition(c.entry, c.from), c.to) << c.entry.baseName << " " << c.from;
}

// The real menu layout over the fixture, built as the main scene builds it.
class BuildMenuPages : public BuildMenuFixture {
 protected:
  // Call it once the categories are filed. The layout's root moves into the scene, which owns it
  // from then on, and the pick callback is in place before the menu is set up. It returns void
  // because the ASSERT macros need that, so a constructor can call it but not hold the assertion
  // itself.
  void Build() {
    engine::LayoutResult layout = engine::LoadLayout(session().content, "UI/BuildMenu");
    ASSERT_TRUE(layout.root) << layout.error;
    root = session().scene.Root().AddChild(std::move(layout.root));
    menu = std::make_unique<AvailableBuildingsUI>(session(), root, nullptr);
    menu->startPlacingBuilding = [this](int id) { picks.push_back(id); };
    menu->InitialSetUp();
  }
  // A missing path is recorded as a failure and answered with a shared blank node, so the test can
  // go on to its other checks without following a null pointer.
  engine::Node& At(const std::string& path) {
    engine::Node* node = root->FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    static engine::Node none;
    return node ? *node : none;
  }
  bool Shown(const std::string& path) { return At(path).IsActiveInHierarchy(); }
  std::string Text(const std::string& path) { return At(path).GetText(); }
  // Opens the page of the category in the given row and half.
  void OpenCategoryAt(int row, const char* half) {
    menu->OpenCategoryMenu();
    ASSERT_TRUE(session().scene.Press(At("CategoryMenu/Scroller/Row" + std::to_string(row) + "/" + half + "/Button")));
  }

  // Not owned: it points into the scene, and each Build sets it anew.
  engine::Node* root = nullptr;
  std::unique_ptr<AvailableBuildingsUI> menu;
  std::vector<int> picks;
};

TEST_F(BuildMenuPages, AnOddNumberOfCategoriesHidesTheLastHalfRow) {
  const int real = static_cast<int>(CategoryInfo::GetSortedCategories().size());
  const struct {
    // Three consecutive counts cover both an even and an odd total, however many categories the
    // real content has.
    int added;
  } cases[] = {{0}, {1}, {2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << real + c.added << " categories");
    // The real count was taken once before the loop, so each case must start again without the
    // categories an earlier case added.
    Restart();
    for (int i = 0; i < c.added; ++i) AddCategory(60 + i, "Extra" + std::to_string(i), {});
    Build();
    menu->OpenCategoryMenu();
    // Rounded up, so an odd category gets a row of its own: 5 categories need 3 rows, 4 need 2.
    const int count = real + c.added, rows = (count + 1) / 2;
    // Runs to the category count, past the rows in use, to check that the spare rows are hidden.
    // With 5 categories, Row0 to Row2 show while Row3 and Row4 must exist but stay hidden.
    for (int row = 0; row < count; ++row) {
      const std::string path = "CategoryMenu/Scroller/Row" + std::to_string(row);
      EXPECT_EQ(Shown(path), row < rows) << path;
    }
    const std::string last = "CategoryMenu/Scroller/Row" + std::to_string(rows - 1);
    EXPECT_EQ(Shown(last + "/Right"), count % 2 == 0);
    // Ascending ids: the added categories come last.
    const int lastIndex = count - 1;
    // Two categories share a row, even indexes on the left: index 4 is the left half of Row2,
    // index 5 its right half.
    const std::string lastHalf = "CategoryMenu/Scroller/Row" + std::to_string(lastIndex / 2) +
                                 (lastIndex % 2 ? "/Right" : "/Left");
    EXPECT_EQ(Text(lastHalf + "/Id"), std::to_string(CategoryInfo::GetSortedCategories().back()->GetId()));
  }
}

class BuildMenuFamilies : public BuildMenuPages {
 protected:
  BuildMenuFamilies() {
    AddBuilding(941, "Belt", 1, true, 1.5, 1, 1);
    AddBuilding(942, "Belt", 2, true, 2.5, 2, 1);
    AddBuilding(943, "Belt", 3, false, 5, 2, 3);
    AddBuilding(944, "Hut", 0, false);
    AddBuilding(945, "Shed", 0, true);
    // The scrambled order fixes the paths below. Hut comes first, Belt takes second place through
    // 943 although that is its tier 3, and Shed is third, which gives Row0 left, Row0 right and
    // Row1 left.
    AddCategory(70, "Fixture", {944, 943, 941, 945, 942});
    Build();
    // The fixture category has the highest id: the last of the page.
    const int index = static_cast<int>(CategoryInfo::GetSortedCategories().size()) - 1;
    OpenCategoryAt(index / 2, index % 2 ? "Right" : "Left");
  }
  static constexpr const char* kHut = "Menu/Pages/Page70/Row0/Left/";
  static constexpr const char* kBelt = "Menu/Pages/Page70/Row0/Right/";
  static constexpr const char* kShed = "Menu/Pages/Page70/Row1/Left/";
};

TEST_F(BuildMenuFamilies, EntriesShowTheirDefaultTierAndLock) {
  EXPECT_EQ(menu->selectedCategory, 70);
  EXPECT_TRUE(Shown("Menu/Pages/Page70"));
  EXPECT_EQ(Text("Menu/Header/Title"), "Fixture");
  // Three entries: two rows, the second half of the second hidden.
  EXPECT_EQ(At("Menu/Pages/Page70").ChildCount(), 2u);
  EXPECT_FALSE(Shown("Menu/Pages/Page70/Row1/Right"));

  EXPECT_EQ(Text(std::string(kHut) + "Name"), "Hut");
  EXPECT_FALSE(Shown(std::string(kHut) + "CycleTierButton")) << "tier 0 has no tiers to cycle";
  EXPECT_FALSE(Shown(std::string(kHut) + "TierIndicator"));
  EXPECT_TRUE(Shown(std::string(kHut) + "LockedImage"));
  EXPECT_EQ(Text(std::string(kHut) + "LockedImage/Text"), "LOCKED");

  EXPECT_EQ(Text(std::string(kBelt) + "Name"), "Belt");
  // Tiers 1 and 2 are unlocked and 3 is not, so the page starts on 942, whose power of 2.5 and
  // size of 2x1 appear below.
  EXPECT_EQ(Text(std::string(kBelt) + "TierIndicator"), "T2");
  EXPECT_EQ(Text(std::string(kBelt) + "StatsBG/Power"), "<sprite=1>2.5");
  EXPECT_EQ(Text(std::string(kBelt) + "StatsBG/Size"), "2x1");
  EXPECT_FALSE(Shown(std::string(kBelt) + "LockedImage"));
  EXPECT_TRUE(Shown(std::string(kBelt) + "CycleTierButton"));
  EXPECT_EQ(Text(std::string(kShed) + "Name"), "Shed");
}

TEST_F(BuildMenuFamilies, CyclingWrapsAndALockedTierTakesNoPress) {
  engine::Scene& scene = session().scene;
  ASSERT_TRUE(scene.Press(At(std::string(kBelt) + "CycleTierButton")));
  EXPECT_EQ(Text(std::string(kBelt) + "TierIndicator"), "T3");
  EXPECT_EQ(Text(std::string(kBelt) + "StatsBG/Size"), "2x3");
  EXPECT_EQ(Text(std::string(kBelt) + "Name"), "Belt");
  EXPECT_TRUE(Shown(std::string(kBelt) + "LockedImage"));

  // A press on the locked tier changes nothing: no pick, the pages stay.
  EXPECT_FALSE(scene.Press(At(std::string(kBelt) + "Button")));
  const engine::Rect r = scene.RectOf(At(std::string(kBelt) + "Button"));
  // Press names the button node directly, while Tap goes by position and so meets whatever lies on
  // top; the lock has to stop both.
  EXPECT_EQ(scene.Tap(r.x + r.w / 2, r.y + r.h - 4), nullptr) << "the overlay covers the button";
  EXPECT_TRUE(picks.empty());
  EXPECT_TRUE(Shown("Menu/Pages/Page70"));
  EXPECT_EQ(Text(std::string(kBelt) + "TierIndicator"), "T3");

  // Cycling must still work while a locked tier shows, or the player could not get back to an
  // unlocked one.
  ASSERT_TRUE(scene.Press(At(std::string(kBelt) + "CycleTierButton")));
  EXPECT_EQ(Text(std::string(kBelt) + "TierIndicator"), "T1") << "from the last tier back to the first";
  EXPECT_EQ(Text(std::string(kBelt) + "StatsBG/Power"), "<sprite=1>1.5");
  EXPECT_FALSE(Shown(std::string(kBelt) + "LockedImage"));

  ASSERT_TRUE(scene.Press(At(std::string(kBelt) + "Button")));
  // The pick is the id of the tier on show, 941, not the default 942 the page opened with.
  EXPECT_EQ(picks, std::vector<int>{941});
  EXPECT_FALSE(menu->IsOpen()) << "a pick closes both pages";
}

TEST_F(BuildMenuFamilies, ResearchLiftsTheLockWhenThePageOpensAgainAndKeepsTheTier) {
  session().scene.Press(At(std::string(kBelt) + "CycleTierButton"));  // T3, locked
  // The unlocks happen while the menu is closed, so the checks after reopening show that opening a
  // page reads the lock state afresh. The same menu object is used throughout, which lets the
  // chosen T3 last.
  menu->CloseAndExitMenu();
  TechTreeEffects::UnlockBuilding(943);
  TechTreeEffects::UnlockBuilding(944);
  const int index = static_cast<int>(CategoryInfo::GetSortedCategories().size()) - 1;
  OpenCategoryAt(index / 2, index % 2 ? "Right" : "Left");
  EXPECT_EQ(Text(std::string(kBelt) + "TierIndicator"), "T3");
  EXPECT_FALSE(Shown(std::string(kBelt) + "LockedImage"));
  EXPECT_FALSE(Shown(std::string(kHut) + "LockedImage"));
  // A hidden overlay alone would not prove the entry usable, so the press must also deliver Hut's
  // id.
  ASSERT_TRUE(session().scene.Press(At(std::string(kHut) + "Button")));
  EXPECT_EQ(picks, std::vector<int>{944});
}

}  // namespace
}  // namespace game
