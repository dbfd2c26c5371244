#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/Sprite.h"

namespace game {

// Picture folders of the content store.
namespace SpritePaths {
inline constexpr const char* BlankTile1 = "Tiles/Tile1";
inline constexpr const char* BlankTile2 = "Tiles/Tile2";
inline constexpr const char* BuildingTiles = "Buildings/BuildingSprites/";
inline constexpr const char* EntireBuildings = "Buildings/EntireBuildingSprites/";
inline constexpr const char* Categories = "Buildings/CategorySprites/";
inline constexpr const char* Items = "Items/ItemSprites/";
inline constexpr const char* TechNodes = "Research/NodeSprites/";
inline constexpr const char* RecipeCategories = "Items/RecipeCategorySprites/";
inline constexpr const char* DefaultItemIcon = "Icons/DefaultItemIcon";
// Folders of sprite states 1 to 5, by state.
inline constexpr const char* StateFolders[5] = {
    "Buildings/AlternateSprites/NotWorking/", "Buildings/AlternateSprites/Working/",
    "Buildings/AlternateSprites/LackingInput/", "Buildings/AlternateSprites/NoRoomInOutput/",
    "Buildings/AlternateSprites/Conveyors/"};
}  // namespace SpritePaths

// Sprite states of a building's tiles.
namespace SpriteState {
inline constexpr int Plain = 0;
inline constexpr int NotWorking = 1;
inline constexpr int Working = 2;
inline constexpr int LackingInput = 3;
inline constexpr int NoRoomInOutput = 4;
inline constexpr int Conveyor = 5;  // the three frames of a moving belt
}  // namespace SpriteState

// Finds the pictures of the content by paths built from record names,
// loads each on first request and keeps it for the run. A missing picture
// is a null SpriteRef.
class TileSpriteLoader {
 public:
  static engine::SpriteRef GetBlankTileColor1();
  static engine::SpriteRef GetBlankTileColor2();
  // Footprint tile `subId` (-1 for a one-tile building counts as 0) in a
  // sprite state; -1 or 0 is the plain picture.
  static engine::SpriteRef GetSprite(int id, int subId, int state);
  static engine::SpriteRef GetEntireBuildingSprite(int buildingId);
  static engine::SpriteRef GetCategorySprite(const std::string& category);
  static engine::SpriteRef GetItemSprite(int id);
  static engine::SpriteRef GetTechSprite(int id);
  static engine::SpriteRef GetRecipeCategorySprite(int id);
  static std::string GetDefaultSelectIcon() { return SpritePaths::DefaultItemIcon; }
  // The first picture stored under the path: the file itself, or the first
  // picture of the folder of that name.
  static engine::SpriteRef GetIcon(const std::string& path);

  static void LoadSprites(int buildingId);
  static void LoadAlternateSprites(int buildingId, const std::vector<int>& states, const std::string& name);
  static void LoadCategorySprite(const std::string& category);
  static void LoadItemSprite(int id);
  static void LoadTechSprite(int id);
  static void LoadRecipeCategorySprites(int id);

  // Every picture directly in a store folder, in footprint order: names
  // that are numbers sort by value ("2" before "10"), others by name.
  static std::vector<engine::SpriteRef> GetPicturesIn(const std::string& folder);
  // The store paths of the pictures directly in a folder, in name order.
  static std::vector<std::string> GetPicturePathsIn(const engine::ContentStore& store, const std::string& folder);
  // The icon stem of a recipe category name: cut at the last capital "T"
  // so that "SmeltingT1" and "SmeltingT2" share "Smelting".
  static std::string GetRecipeCategoryStem(const std::string& name);
};

struct BuildingSprites {
  std::vector<engine::SpriteRef> tiles;
  engine::SpriteRef entire = nullptr;
};

struct TileSpriteState {
  // One Sprite per store path, so handles stay put and compare equal.
  std::map<std::string, std::unique_ptr<engine::Sprite>> pictures;
  engine::SpriteRef blankTileColor1 = nullptr;
  engine::SpriteRef blankTileColor2 = nullptr;
  std::unordered_map<int, BuildingSprites> buildingSprites;
  // States 1 to 5 at index 0 to 4; absent where the building has no set.
  std::unordered_map<int, std::array<std::optional<std::vector<engine::SpriteRef>>, 5>> alternateSprites;
  std::unordered_map<std::string, engine::SpriteRef> categorySprites;
  std::unordered_map<int, engine::SpriteRef> itemSprites;
  std::unordered_map<int, engine::SpriteRef> techSprites;
  std::unordered_map<int, engine::SpriteRef> recipeCategorySprites;
};

}  // namespace game
