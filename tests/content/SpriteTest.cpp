/*
 * Checks which picture TileSpriteLoader returns for a building tile, recipe category, item or icon
 * path. The tests compare either the path of the returned sprite, read through PathOf, or the
 * returned references themselves where two lookups must agree. The lookups are static calls that
 * take no session, so the fixture starts one on the "catalogue" content before each test body
 * runs, and the ids used here belong to that content.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/TileSpriteLoader.h"

namespace {

using namespace game;

class Sprites : public ::testing::Test {
 protected:
  std::unique_ptr<Session> session = content_test::SessionOn(content_test::Fixture("catalogue"));
};

// A null sprite becomes "(none)", so a missing picture can sit in the same table as real paths and
// a failed check prints text instead of dereferencing null.
std::string PathOf(engine::SpriteRef sprite) { return sprite ? sprite->path : "(none)"; }

TEST_F(Sprites, TilePicturesFollowTheFootprintAndStates) {
  // The sub id picks a tile of the footprint and -1 falls back to tile 0; state -1 or 0 means the
  // plain set. So (5, 2, NotWorking) ends in "NotWorking/E Smelter/2", while an unknown state or
  // tile gives null.
  const int smelter = 5, belt = 9, drill = 1;  // belt 9: the later record "G Belt Again" has no pictures
  struct Case {
    int id, subId, state;
    std::string path;
  } cases[] = {
      {smelter, -1, -1, "Buildings/BuildingSprites/E Smelter/0"},
      {smelter, 0, -1, "Buildings/BuildingSprites/E Smelter/0"},
      {smelter, 0, 0, "Buildings/BuildingSprites/E Smelter/0"},
      {smelter, 3, -1, "Buildings/BuildingSprites/E Smelter/3"},
      {smelter, 2, SpriteState::NotWorking, "Buildings/AlternateSprites/NotWorking/E Smelter/2"},
      {smelter, -1, SpriteState::Working, "Buildings/AlternateSprites/Working/E Smelter/0"},
      {smelter, 0, SpriteState::LackingInput, "(none)"},  // no such set: a content fault, not a crash
      {smelter, 0, 7, "(none)"},
      {smelter, 4, -1, "(none)"},  // past the last tile
      // No picture files: a stand-in of the picture's own name, which the
      // renderer draws as its picture for a missing one.
      {drill, 0, -1, "Buildings/BuildingSprites/A Drill/0"},
      {belt, 0, -1, "Buildings/BuildingSprites/G Belt Again/0"},
      {1234, 0, -1, "(none)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathOf(TileSpriteLoader::GetSprite(c.id, c.subId, c.state)), c.path) << c.id << " " << c.subId << " " << c.state;
  }
  // Compares the references, as equal paths alone would not show that both calls return the same
  // sprite.
  EXPECT_EQ(TileSpriteLoader::GetSprite(smelter, -1, -1), TileSpriteLoader::GetSprite(smelter, 0, -1));
  EXPECT_EQ(PathOf(BuildingInfo::GetBuildingInfo(smelter)->GetEntireBuildingSprite()), "Buildings/EntireBuildingSprites/E Smelter");
  EXPECT_EQ(BuildingInfo::GetBuildingInfo(smelter)->GetSprite(1), TileSpriteLoader::GetSprite(smelter, 1, -1));
}

TEST_F(Sprites, RecipeCategoryIconsShareTheStemBeforeTheLastT) {
  EXPECT_EQ(PathOf(TileSpriteLoader::GetRecipeCategorySprite(7)), "Items/RecipeCategorySprites/Smelting");
  EXPECT_EQ(TileSpriteLoader::GetRecipeCategorySprite(8), TileSpriteLoader::GetRecipeCategorySprite(7));
  EXPECT_EQ(PathOf(TileSpriteLoader::GetRecipeCategorySprite(9)), "Items/RecipeCategorySprites/Plain");
  struct Case {
    const char* name;
    const char* stem;
  } stems[] = {{"SmeltingT1", "Smelting"}, {"HighTechT3", "HighTech"}, {"Plain", "Plain"}, {"Tools", ""}, {"", ""}};
  // The cut falls at the last T: "HighTechT3" keeps its first eight characters, where the first T
  // would leave "High". "Tools" starts with its only T, so nothing remains, and a name without one
  // stays whole.
  for (auto c : stems) EXPECT_EQ(TileSpriteLoader::GetRecipeCategoryStem(c.name), c.stem) << c.name;
}

TEST_F(Sprites, OtherIconsAndFixedPictures) {
  EXPECT_EQ(PathOf(TileSpriteLoader::GetItemSprite(5)), "Items/ItemSprites/Raw/Ore");
  EXPECT_EQ(TileSpriteLoader::GetItemSprite(5), ItemInfo::GetItemInfo(5)->GetSprite());
  EXPECT_EQ(TileSpriteLoader::GetItemSprite(99), nullptr);
  EXPECT_EQ(TileSpriteLoader::GetCategorySprite("Nothing"), nullptr);
  EXPECT_EQ(PathOf(TileSpriteLoader::GetBlankTileColor1()), "Tiles/Tile1");
  EXPECT_EQ(PathOf(TileSpriteLoader::GetBlankTileColor2()), "Tiles/Tile2");
  EXPECT_EQ(TileSpriteLoader::GetDefaultSelectIcon(), "Icons/DefaultItemIcon");
  // A folder path yields a picture inside it, a picture path the picture itself.
  EXPECT_EQ(PathOf(TileSpriteLoader::GetIcon("Icons/Folder")), "Icons/Folder/a");
  EXPECT_EQ(PathOf(TileSpriteLoader::GetIcon("Items/ItemSprites/Raw/Ore")), "Items/ItemSprites/Raw/Ore");
  EXPECT_EQ(TileSpriteLoader::GetIcon("Icons/DefaultItemIcon"), nullptr);
}

TEST_F(Sprites, NumberedPicturesSortByNumber) {
  std::vector<std::string> paths;
  for (auto s : TileSpriteLoader::GetPicturesIn("Numbered")) paths.push_back(PathOf(s));
  // Plain text order would put "10" before "2". Callers that index the list by tile number rely on
  // this order.
  EXPECT_EQ(paths, (std::vector<std::string>{"Numbered/0", "Numbered/1", "Numbered/2", "Numbered/10"}));
}

TEST_F(Sprites, ConveyorFramesAreStateFive) {
  for (int frame = 0; frame < 3; ++frame) {
    // The frame number travels as the sub id. Frames do not wrap: 0 to 2 exist and 3 gives null.
    EXPECT_EQ(PathOf(TileSpriteLoader::GetSprite(9, frame, SpriteState::Conveyor)),
              "Buildings/AlternateSprites/Conveyors/G Belt Again/" + std::to_string(frame));
  }
  EXPECT_EQ(TileSpriteLoader::GetSprite(9, 3, SpriteState::Conveyor), nullptr);
}

TEST_F(Sprites, APictureIsLoadedOnceAndKept) {
  auto first = TileSpriteLoader::GetSprite(5, 1, -1);
  auto again = TileSpriteLoader::GetSprite(5, 1, -1);
  EXPECT_EQ(first, again);
  // Index 1 of the folder's list is the sprite that the tile lookup returned, so both routes share
  // one loaded picture.
  EXPECT_EQ(first, TileSpriteLoader::GetPicturesIn("Buildings/BuildingSprites/E Smelter")[1]);
}

}  // namespace
