#include "game/content/TileSpriteLoader.h"

#include <algorithm>

#include "game/content/BuildingInfo.h"
#include "game/content/ItemInfo.h"
#include "game/content/RecipeCategoryInfo.h"
#include "game/content/TechNodeInfo.h"
#include "game/core/Session.h"

namespace game {

namespace {

constexpr const char* kPictureExtension = ".png";
constexpr std::size_t kConveyorFrames = 3;  // a belt's frames, whatever its tile count

// Makes the handle without asking whether the store holds the picture, so a non-null SpriteRef is
// no proof that the file exists.
engine::SpriteRef Remember(TileSpriteState& state, const std::string& path) {
  auto& slot = state.pictures[path];
  if (!slot) slot = std::make_unique<engine::Sprite>(engine::Sprite{path});
  return slot.get();
}

// The picture stored at exactly this path, or null.
engine::SpriteRef PictureAt(TileSpriteState& state, const std::string& path) {
  auto asset = Session::Current().content.Find(path + kPictureExtension);
  if (!asset) return nullptr;
  return Remember(state, path);
}

// A picture the content should hold but lacks (the start's picture check
// told the player): a handle all the same, for which the renderer draws its
// stand-in, so the game plays on with something in the missing one's place.
engine::SpriteRef PictureOrStandIn(TileSpriteState& state, const std::string& path) {
  if (auto picture = PictureAt(state, path)) return picture;
  return Remember(state, path);
}

TileSpriteState& State() {
  Session& session = Session::Current();
  if (auto* state = session.Find<TileSpriteState>()) return *state;
  // The state is filled through the local reference, and the blank tiles are set before anyone
  // else sees it, so their getters need no check of their own.
  auto& state = session.Emplace<TileSpriteState>();
  state.blankTileColor1 = PictureOrStandIn(state, SpritePaths::BlankTile1);
  state.blankTileColor2 = PictureOrStandIn(state, SpritePaths::BlankTile2);
  return state;
}

// At most nine digits, so the largest value, 999999999, fits a 32-bit int and std::stoi cannot
// overflow. The empty name is refused explicitly because all_of accepts it.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.size() < 10 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A file at the path wins over a folder of that name; null when there is neither.
engine::SpriteRef FirstPictureUnder(const std::string& path) {
  if (auto picture = PictureAt(State(), path)) return picture;
  auto pictures = TileSpriteLoader::GetPicturesIn(path);
  return pictures.empty() ? nullptr : pictures.front();
}

// `load` must write `key` into this same map. It may write nothing (unknown id), hence the second
// look-up; the next request then tries again. A stored null counts as a hit and is not loaded
// again.
template <typename Map, typename Key, typename Load>
engine::SpriteRef Cached(Map& map, const Key& key, Load load) {
  auto it = map.find(key);
  if (it == map.end()) {
    load();
    it = map.find(key);
  }
  return it == map.end() ? nullptr : it->second;
}

}  // namespace

namespace {
std::vector<engine::ContentStore::Asset> PictureAssetsIn(const engine::ContentStore& store, const std::string& folder) {
  auto assets = store.ListFolder(folder);
  std::erase_if(assets, [](const auto& a) { return a.file.extension() != kPictureExtension; });
  return assets;
}
}  // namespace

// Works on the store it is given and makes no handles. Numbers are not sorted by value here,
// unlike in GetPicturesIn.
std::vector<std::string> TileSpriteLoader::GetPicturePathsIn(const engine::ContentStore& store,
                                                             const std::string& folder) {
  std::vector<std::string> paths;
  for (const auto& asset : PictureAssetsIn(store, folder)) paths.push_back(asset.path);
  return paths;
}

std::vector<engine::SpriteRef> TileSpriteLoader::GetPicturesIn(const std::string& folder) {
  auto assets = PictureAssetsIn(Session::Current().content, folder);
  // GetSprite uses positions in this list as tile numbers, so "0", "1", "10", "2" must become 0,
  // 1, 2, 10.
  std::stable_sort(assets.begin(), assets.end(), [](const auto& a, const auto& b) {
    if (IsNumber(a.name) && IsNumber(b.name)) return std::stoi(a.name) < std::stoi(b.name);
    return false;  // otherwise keep the store's name order
  });
  std::vector<engine::SpriteRef> pictures;
  auto& state = State();
  for (const auto& asset : assets) pictures.push_back(Remember(state, asset.path));
  return pictures;
}

// A name without a capital "T" comes back whole. What follows the "T" is not looked at.
std::string TileSpriteLoader::GetRecipeCategoryStem(const std::string& name) {
  auto cut = name.rfind('T');
  return cut == std::string::npos ? name : name.substr(0, cut);
}

engine::SpriteRef TileSpriteLoader::GetBlankTileColor1() { return State().blankTileColor1; }
engine::SpriteRef TileSpriteLoader::GetBlankTileColor2() { return State().blankTileColor2; }

void TileSpriteLoader::LoadSprites(int buildingId) {
  auto building = BuildingInfo::GetBuildingInfo(buildingId);
  // No entry is left for an unknown id; GetSprite and GetEntireBuildingSprite read that absence as
  // "no such building".
  if (!building) return;
  const std::string& name = building->GetSpriteName();
  BuildingSprites sprites;
  sprites.tiles = GetPicturesIn(SpritePaths::BuildingTiles + name);
  sprites.entire = FirstPictureUnder(SpritePaths::EntireBuildings + name);
  if (!sprites.entire) sprites.entire = PictureOrStandIn(State(), SpritePaths::EntireBuildings + name);
  State().buildingSprites[buildingId] = std::move(sprites);

  std::vector<int> states;
  // The order must match SpriteState and StateFolders: flags[s - 1] stands for state s. A building
  // with only a working sprite and an alternate conveyor gives states {2, 5}.
  const bool flags[5] = {building->HasNotWorkingSprite(), building->HasWorkingSprite(), building->HasLackingInputSprite(),
                         building->HasNoOutputRoomSprite(), building->HasAlternateConveyor()};
  for (int s = 1; s <= 5; ++s) {
    if (flags[s - 1]) states.push_back(s);
  }
  if (!states.empty()) LoadAlternateSprites(buildingId, states, name);
}

void TileSpriteLoader::LoadAlternateSprites(int buildingId, const std::vector<int>& states, const std::string& name) {
  auto& sets = State().alternateSprites[buildingId];
  for (int s : states) {
    if (s < 1 || s > 5) continue;
    sets[s - 1] = GetPicturesIn(SpritePaths::StateFolders[s - 1] + name);
  }
}

engine::SpriteRef TileSpriteLoader::GetSprite(int id, int subId, int state) {
  auto& cache = State();
  // LoadSprites fills the plain tiles and the alternate sets together, so this one check covers
  // both.
  if (!cache.buildingSprites.count(id)) LoadSprites(id);
  auto found = cache.buildingSprites.find(id);
  if (found == cache.buildingSprites.end()) return nullptr;  // no such building
  const std::size_t index = subId < 0 ? 0 : static_cast<std::size_t>(subId);
  const std::vector<engine::SpriteRef>* list = nullptr;
  if (state <= 0) {
    list = &found->second.tiles;
  } else if (state <= 5) {
    auto sets = cache.alternateSprites.find(id);
    if (sets == cache.alternateSprites.end() || !sets->second[state - 1]) return nullptr;  // content fault: no such set
    list = &*sets->second[state - 1];
  } else {
    return nullptr;
  }
  if (index < list->size()) return (*list)[index];
  // A picture the set should hold but lacks gets a stand-in; a tile number
  // beyond what the building has is no picture at all, not a crash.
  auto building = BuildingInfo::GetBuildingInfo(id);
  if (!building) return nullptr;
  const std::size_t holds = state == 5 ? kConveyorFrames : static_cast<std::size_t>(building->GetTileSize());
  if (index >= holds) return nullptr;
  const std::string set = state <= 0 ? SpritePaths::BuildingTiles : SpritePaths::StateFolders[state - 1];
  return PictureOrStandIn(cache, set + building->GetSpriteName() + "/" + std::to_string(index));
}

engine::SpriteRef TileSpriteLoader::GetEntireBuildingSprite(int buildingId) {
  auto& cache = State();
  if (!cache.buildingSprites.count(buildingId)) LoadSprites(buildingId);
  auto found = cache.buildingSprites.find(buildingId);
  return found == cache.buildingSprites.end() ? nullptr : found->second.entire;
}

void TileSpriteLoader::LoadCategorySprite(const std::string& category) {
  State().categorySprites[category] = FirstPictureUnder(SpritePaths::Categories + category);
}

engine::SpriteRef TileSpriteLoader::GetCategorySprite(const std::string& category) {
  return Cached(State().categorySprites, category, [&] { LoadCategorySprite(category); });
}

void TileSpriteLoader::LoadItemSprite(int id) {
  auto item = ItemInfo::GetItemInfo(id);
  if (!item) return;
  // The path follows the record: an item "Iron Ore" of type "Raw" is looked for at
  // "Items/ItemSprites/Raw/Iron Ore", so changing its name or type means moving its picture.
  State().itemSprites[id] = PictureOrStandIn(State(), SpritePaths::Items + item->GetItemType() + "/" + item->GetName());
}

engine::SpriteRef TileSpriteLoader::GetItemSprite(int id) {
  return Cached(State().itemSprites, id, [&] { LoadItemSprite(id); });
}

void TileSpriteLoader::LoadTechSprite(int id) {
  auto node = TechNodeInfo::GetTechNodeInfo(id);
  if (!node) return;
  // The node's title is the file name, so retitling a node means renaming its picture.
  State().techSprites[id] = PictureOrStandIn(State(), SpritePaths::TechNodes + node->GetTechName());
}

engine::SpriteRef TileSpriteLoader::GetTechSprite(int id) {
  return Cached(State().techSprites, id, [&] { LoadTechSprite(id); });
}

void TileSpriteLoader::LoadRecipeCategorySprites(int id) {
  auto category = RecipeCategoryInfo::GetRecipeCategoryInfo(id);
  if (!category) return;
  const std::string stem = GetRecipeCategoryStem(category->GetCategoryName());
  // Cached by id but found by stem, so the ids of "SmeltingT1" and "SmeltingT2" hold the same
  // handle.
  State().recipeCategorySprites[id] = PictureOrStandIn(State(), SpritePaths::RecipeCategories + stem);
}

engine::SpriteRef TileSpriteLoader::GetRecipeCategorySprite(int id) {
  return Cached(State().recipeCategorySprites, id, [&] { LoadRecipeCategorySprites(id); });
}

// The result has no cache of its own, so each call searches the store again, though the handle for
// a path stays the same.
engine::SpriteRef TileSpriteLoader::GetIcon(const std::string& path) { return FirstPictureUnder(path); }

}  // namespace game
