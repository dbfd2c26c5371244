/*
 * Checks that the pictures the content needs exist in the session's store. Paths are built from
 * record names and SpritePaths, and only presence and number are tested; no picture is opened.
 * Faults about a record's picture name the record's file, while those about fixed pictures and
 * glyphs name the picture itself.
 */
#include <string>

#include "game/content/BuildingInfo.h"
#include "game/content/CategoryInfo.h"
#include "game/content/ContentCheck.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/RecordFolder.h"
#include "game/content/TechNodeInfo.h"
#include "game/content/TileSpriteLoader.h"
#include "game/core/Session.h"

namespace game {

namespace {

// Pictures the screens load by fixed paths.
constexpr const char* kFixedPictures[] = {
    SpritePaths::BlankTile1, SpritePaths::BlankTile2, SpritePaths::DefaultItemIcon,
    "Research/NodeBGs/Unlocked", "Research/NodeBGs/Locked", "Research/NodeBGs/CanUnlock",
};
// The inline glyphs of "<sprite=N>" texts: 0 star, 1 power, 2-5 facings.
constexpr int kGlyphCount = 6;
constexpr const char* kGlyphFolder = "Icons/Glyphs/";
constexpr int kConveyorFrames = 3;

bool HasPicture(const std::string& path) { return Session::Current().content.Exists(path + ".png"); }

int CountPictures(const std::string& folder) {
  int count = 0;
  // Adds 1 for each match; the extension must be exactly ".png".
  for (const auto& asset : Session::Current().content.ListFolder(folder)) count += asset.file.extension() == ".png";
  return count;
}

std::string Missing(const std::string& path) { return "the picture \"" + path + "\" is missing"; }

void CheckTileSet(const std::string& file, const char* field, const std::string& folder, int expected,
                  ContentFaults& faults) {
  const int found = CountPictures(folder);
  // A wrong count is reported once and ends the check, instead of adding a fault for each absent
  // tile.
  if (found != expected) {
    faults.push_back({file, field, "\"" + folder + "\" holds " + std::to_string(found) + " pictures, expected " +
                                       std::to_string(expected) + " (one per footprint tile, numbered from 0)"});
    return;
  }
  // The right count can still hide wrong names: for 4 tiles, files 0, 1, 2 and 4 pass the count,
  // but 3 is missing.
  for (int i = 0; i < expected; ++i) {
    if (!HasPicture(folder + "/" + std::to_string(i))) faults.push_back({file, field, Missing(folder + "/" + std::to_string(i))});
  }
}

}  // namespace

ContentFaults CheckPictures() {
  ContentFaults faults;
  for (const char* path : kFixedPictures) {
    if (!HasPicture(path)) faults.push_back({std::string(path) + ".png", "", "the picture is missing"});
  }
  for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
    const std::string path = kGlyphFolder + std::to_string(glyph);
    if (!HasPicture(path)) faults.push_back({path + ".png", "", "the picture of glyph <sprite=" + std::to_string(glyph) + "> is missing"});
  }
  for (const auto& b : BuildingInfo::GetAllBuildings()) {
    const std::string file = std::string(RecordFolders::Buildings) + "/" + b->GetSpriteName() + kRecordExtension;
    const std::string& name = b->GetSpriteName();
    CheckTileSet(file, "", SpritePaths::BuildingTiles + name, b->GetTileSize(), faults);
    const std::string entire = SpritePaths::EntireBuildings + name;
    // Either a single picture or a folder with at least one picture will do; categories below
    // follow the same rule.
    if (!HasPicture(entire) && CountPictures(entire) == 0) faults.push_back({file, "", Missing(entire)});
    // The order must match SpritePaths::StateFolders, because one index picks both the flag and
    // the folder.
    const std::pair<bool, const char*> sets[5] = {
        {b->HasNotWorkingSprite(), "hasNotWorkingSprite"}, {b->HasWorkingSprite(), "hasWorkingSprite"},
        {b->HasLackingInputSprite(), "hasLackingInputSprite"}, {b->HasNoOutputRoomSprite(), "hasNoOutputRoomSprite"},
        {b->HasAlternateConveyor(), "hasAlternateConveyor"}};
    for (int s = 0; s < 5; ++s) {
      if (!sets[s].first) continue;
      // Index 4 is the alternate conveyor set, which holds 3 frames whatever the footprint; the
      // other sets need one picture per tile.
      const int expected = s == 4 ? kConveyorFrames : b->GetTileSize();
      CheckTileSet(file, sets[s].second, SpritePaths::StateFolders[s] + name, expected, faults);
    }
  }
  for (const auto& item : ItemInfo::GetAllItems()) {
    // The item's type is part of the path, so changing an item from "Raw" to "Refined" means its
    // picture must move too.
    const std::string path = SpritePaths::Items + item->GetItemType() + "/" + item->GetName();
    if (!HasPicture(path)) faults.push_back({std::string(RecordFolders::Items) + "/" + item->GetName() + kRecordExtension, "", Missing(path)});
  }
  for (const auto& c : CategoryInfo::GetAllCategories()) {
    const std::string path = SpritePaths::Categories + c->GetName();
    if (!HasPicture(path) && CountPictures(path) == 0) {
      faults.push_back({std::string(RecordFolders::Categories) + "/" + c->GetName() + kRecordExtension, "", Missing(path)});
    }
  }
  for (const auto& c : RecipeCategoryInfo::GetAllRecipeCategories()) {
    // The picture goes by the stem TileSpriteLoader derives from the category name, while the
    // fault names the record by its full name.
    const std::string path = SpritePaths::RecipeCategories + TileSpriteLoader::GetRecipeCategoryStem(c->GetCategoryName());
    if (!HasPicture(path)) {
      faults.push_back({std::string(RecordFolders::RecipeCategories) + "/" + c->GetCategoryName() + kRecordExtension, "", Missing(path)});
    }
  }
  for (const auto& t : TechNodeInfo::GetAllNodes()) {
    const std::string path = SpritePaths::TechNodes + t->GetTechName();
    if (!HasPicture(path)) faults.push_back({std::string(RecordFolders::TechNodes) + "/" + t->GetTechName() + kRecordExtension, "", Missing(path)});
  }
  return faults;
}

}  // namespace game
