/*
 * Keeps a tile's building, facing, highlight and label, and carries changes on to the chain
 * element at its position and to its animated record. Placing a building fills the chain element
 * and makes a record; turning a conveyor rebuilds its links from the facings of its neighbours;
 * clearing drops the record and resets the facing. The load variants leave the chain element's
 * building alone and keep stored wire lengths. The building id must be set before the rotation,
 * because only a conveyor already on the tile is relinked.
 */
#include "game/grid/Tile.h"

#include <cstdlib>

#include "game/content/BuildingInfo.h"
#include "game/content/TileSpriteLoader.h"
#include "game/core/Session.h"
#include "game/grid/GridData.h"
#include "game/grid/TileAnimation.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/BuildingFunction.h"
#include "game/simulation/ChainTracker.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

namespace game {

namespace {
constexpr std::uint8_t kHighlightAlpha = 34;

// Null when there is no current session, so callers test the result before using it.
TileAnimation* Animation() { return Session::HasCurrent() ? TileAnimation::Of(Session::Current()) : nullptr; }
}  // namespace

void Tile::Init(bool isOffset, TileKey position) {
  // The anchors start relative to the tile and are shifted by its position, so a second Init would
  // shift them twice.
  for (WorldPoint* anchor : {&center, &front, &right, &back, &left}) {
    anchor->x += static_cast<float>(position.first);
    anchor->y += static_cast<float>(position.second);
  }
  isColor1 = isOffset;
  pos = position;
  buildingId = kEmptyTile;
  GenericClearSprite();
}

WorldPoint Tile::GetItemPos(int num) const {
  switch (num) {
    case 0: return center;
    case 1: return front;
    case 2: return right;
    case 3: return back;
    case 4: return left;
    default: return {};
  }
}

ChainTracker* Tile::GetChainElement() const { return BuildingFunction::GetChainElement(pos); }

bool Tile::IsConveyorHere() const { return BuildingInfo::GetBuildingTypeOf(buildingId.id) == BuildingKind::Conveyor; }

// Chain element and record are set up only when an empty tile receives a building's first tile.
// AssignBuilding comes before HandleDependors, which does nothing for an element without a
// building. The id is stored last because the test needs the old one.
void Tile::SetBuildingID(TileBuilding id) {
  if (id.IsFirstTile() && buildingId.IsEmpty()) {
    if (ChainTracker* element = GetChainElement()) {
      element->AssignBuilding(id.id);
      const BuildingSO* def = BuildingInfo::GetBuildingInfo(id.id);
      if (def && def->GetBuildingType() == BuildingKind::Conveyor) HandleDependors(def->GetBuildingName(), false);
    }
    if (TileAnimation* animation = Animation()) visualData = animation->MakeRecord(*this);
  }
  buildingId = id;
}

void Tile::LoadBuilding(TileBuilding id) {
  // The chain graph comes back with the save; only the animated record is new.
  if (id.IsFirstTile() && buildingId.IsEmpty()) {
    if (TileAnimation* animation = Animation()) visualData = animation->MakeRecord(*this);
  }
  buildingId = id;
}

void Tile::SetBuildingVisualData(std::shared_ptr<BuildingVisualData> record, int state) {
  TileAnimation* animation = Animation();
  // The old record is dropped unless the same one is being set again. A null record therefore just
  // detaches the tile from its animation.
  if (animation && visualData && visualData != record) animation->DropRecord(*visualData);
  visualData = std::move(record);
  if (!visualData || !animation) return;
  animation->AttachRecord(visualData, *this, state);
  if (IsConveyorHere()) animation->ConveyorTurned(*visualData);
}

void Tile::Rotate() { SetRotation(rotation == 3 ? 0 : rotation + 1); }

void Tile::SetRotation(int num) {
  rotation = num;
  HandleRotation();
}

void Tile::LoadRotation(int num) {
  rotation = num;
  HandleRotation(true);
}

// An empty tile only turns its picture, and a building other than a conveyor keeps its drawn angle
// although `rotation` has changed. For a conveyor the links are rebuilt before the animation is
// told of the turn.
void Tile::HandleRotation(bool keepWireLengths) {
  if (buildingId.IsEmpty()) {
    drawnRotationDegrees = -90.0f * static_cast<float>(rotation);
    return;
  }
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(buildingId.id);
  if (!def || def->GetBuildingType() != BuildingKind::Conveyor) return;
  HandleDependors(def->GetBuildingName(), true, keepWireLengths);
  drawnRotationDegrees = -90.0f * static_cast<float>(rotation);
  if (TileAnimation* animation = Animation(); animation && visualData) animation->ConveyorTurned(*visualData);
}

// Returns outputs first, then inputs, by facing alone; the keys may lie off the grid and are
// checked later by ConveyorTileAt. At (5,5) with rotation 1 the front is (6,5), the sides are
// (5,6) and (5,4), and the back is (4,5). A splitter sends to front and sides and takes from the
// back; any other name sends to the front and takes from the other three.
std::pair<std::vector<TileKey>, std::vector<TileKey>> Tile::GetConveyorDependorsAndDependencies(
    const std::string& name) const {
  const int x = pos.first, y = pos.second;
  TileKey frontKey = kNoTile, sideA = kNoTile, sideB = kNoTile, backKey = kNoTile;
  switch (rotation) {
    case 0: frontKey = {x, y + 1}, sideA = {x + 1, y}, sideB = {x - 1, y}, backKey = {x, y - 1}; break;
    case 1: frontKey = {x + 1, y}, sideA = {x, y + 1}, sideB = {x, y - 1}, backKey = {x - 1, y}; break;
    case 2: frontKey = {x, y - 1}, sideA = {x + 1, y}, sideB = {x - 1, y}, backKey = {x, y + 1}; break;
    case 3: frontKey = {x - 1, y}, sideA = {x, y + 1}, sideB = {x, y - 1}, backKey = {x + 1, y}; break;
    default: break;
  }
  if (name == "Splitter") return {{frontKey, sideA, sideB}, {backKey}};
  return {{frontKey}, {sideA, sideB, backKey}};
}

// Rebuilds this conveyor's links in three steps: copy the old ones, clear and relink to
// neighbouring conveyors, then restore those to other buildings. The last step runs only for a
// turn, not for a fresh placement.
void Tile::HandleDependors(const std::string& name, bool rotated, bool keepWireLengths) {
  ChainTracker* element = GetChainElement();
  if (element == nullptr || !element->HasBuilding()) return;
  // These are copies, since the element's own lists are cleared below.
  const std::vector<TileKey> oldInputs = element->GetDependencies();
  const std::vector<TileKey> oldOutputs = element->GetDependors();
  // The length each building's wire to this conveyor was made with.
  auto storedLength = [this](TileKey building) {
    ChainTracker* other = BuildingFunction::GetChainElement(building);
    const BuildingFunctionSaveData* record = other ? other->GetData() : nullptr;
    return record ? record->GetPowerConsumptionForPos(pos) : 0;
  };
  std::vector<int> inputLengths, outputLengths;
  // Lengths are read before the links are cleared and in the same order as the old lists, so index
  // i matches in the loops below. A building without a record counts as 0.
  if (keepWireLengths) {
    for (TileKey p : oldInputs) inputLengths.push_back(storedLength(p));
    for (TileKey p : oldOutputs) outputLengths.push_back(storedLength(p));
  }
  element->ClearDependorsAndDependencies();
  auto [outputs, inputs] = GetConveyorDependorsAndDependencies(name);
  for (TileKey p : outputs) AssignDependor(p);
  for (TileKey p : inputs) AssignDependency(p);
  if (!rotated) return;
  // Links wired by hand to crafters, spawners and warehouses survive the
  // turn; links between conveyors follow the new facing.
  auto isHandWired = [](TileKey p) {
    ChainTracker* other = BuildingFunction::GetChainElement(p);
    return other != nullptr && other->HasBuilding() && other->GetBuildingType() != BuildingKind::Conveyor;
  };
  // Directions swap at the other end: an input of this conveyor is an output of the building,
  // hence AddDependor there, and the reverse for outputs.
  for (std::size_t i = 0; i < oldInputs.size(); ++i) {
    if (!isHandWired(oldInputs[i])) continue;
    // Made from the building's end, a wire can carry its stored length;
    // from this end it is measured as the straight line again.
    if (keepWireLengths) BuildingFunction::GetChainElement(oldInputs[i])->AddDependor(pos, inputLengths[i]);
    else AssignNonConveyorDependency(oldInputs[i]);
  }
  for (std::size_t i = 0; i < oldOutputs.size(); ++i) {
    if (!isHandWired(oldOutputs[i])) continue;
    if (keepWireLengths) BuildingFunction::GetChainElement(oldOutputs[i])->AddDependency(pos, outputLengths[i]);
    else AssignNonConveyorDependor(oldOutputs[i]);
  }
}

namespace {

// The conveyor-type building at a grid position, with its tile.
const Tile* ConveyorTileAt(TileKey position) {
  // Stops neighbours beyond the edge, and kNoTile, before the chain lookup. A non-null result also
  // assures the callers that the chain element exists and has a building.
  if (!IsOnGrid(position)) return nullptr;
  ChainTracker* other = BuildingFunction::GetChainElement(position);
  if (other == nullptr || !other->HasBuilding() || other->GetBuildingType() != BuildingKind::Conveyor) return nullptr;
  return GridData::GetTile(position);
}

}  // namespace

void Tile::AssignDependor(TileKey position) {
  const Tile* target = ConveyorTileAt(position);
  if (target == nullptr) return;
  ChainTracker* other = BuildingFunction::GetChainElement(position);
  if (other->IsSplitter()) {
    // A splitter takes items only from behind.
    auto [outs, ins] = target->GetConveyorDependorsAndDependencies("Splitter");
    // A splitter at (5,6) with rotation 0 has its back at (5,5), so only a conveyor on (5,5) may
    // feed it.
    if (ins.empty() || ins.front() != pos) return;
  }
  if (ChainTracker* element = GetChainElement()) element->AddDependor(position);
}

void Tile::AssignDependency(TileKey position) {
  const Tile* source = ConveyorTileAt(position);
  if (source == nullptr) return;
  const BuildingSO* def = BuildingFunction::GetChainElement(position)->GetBuilding();
  auto [outs, ins] = source->GetConveyorDependorsAndDependencies(def->GetBuildingName());
  // The neighbour's own facing decides: it becomes an input only if this tile is among its
  // outputs.
  if (std::find(outs.begin(), outs.end(), pos) == outs.end()) return;  // it does not face this tile
  if (ChainTracker* element = GetChainElement()) element->AddDependency(position);
}

void Tile::AssignNonConveyorDependor(TileKey position) {
  if (ChainTracker* element = GetChainElement()) element->AddDependor(position);
}

void Tile::AssignNonConveyorDependency(TileKey position) {
  if (ChainTracker* element = GetChainElement()) element->AddDependency(position);
}

// Clears the tile but leaves the chain element's building in place; SetEmptySprite removes that as
// well. The id is emptied before HandleRotation so that it merely resets the drawn angle and
// relinks nothing.
void Tile::GenericClearSprite() {
  sprite = isColor1 ? TileSpriteLoader::GetBlankTileColor1() : TileSpriteLoader::GetBlankTileColor2();
  SetBuildingID(kEmptyTile);
  if (visualData) {
    if (TileAnimation* animation = Animation()) animation->DropRecord(*visualData);
    visualData.reset();
  }
  rotation = 0;
  HandleRotation();
}

void Tile::SetEmptySprite() {
  if (ChainTracker* element = GetChainElement()) element->RemoveBuilding();
  GenericClearSprite();
}

void Tile::ReturnItemsToWarehouse() {
  TileAnimation* animation = Animation();
  if (!visualData || !animation) return;
  if (FactoryData* open = FactoryManager::GetOpenFactoryData()) animation->ReturnItems(*visualData, open->inventory);
}

// Items are returned while the record still exists, as clearing the sprite drops it.
void Tile::OnNewGrid() {
  ReturnItemsToWarehouse();
  GenericClearSprite();
}

// The name is more than a label: the wiring screen compares it with "Green", "Blue" and "Orange"
// to choose what a tap does, so the spellings must match.
void Tile::SetHighlight(engine::Color color, const char* name) {
  highlightColor = color;
  highlightName = name;
  highlighted = true;
}

void Tile::SetGreenHighLight() { SetHighlight({0, 255, 0, kHighlightAlpha}, "Green"); }
void Tile::SetRedHighLight() { SetHighlight({255, 0, 0, kHighlightAlpha}, "Red"); }
void Tile::SetBlueHighLight() { SetHighlight({0, 0, 255, kHighlightAlpha}, "Blue"); }
void Tile::SetOrangeHighLight() { SetHighlight({255, 155, 0, kHighlightAlpha}, "Orange"); }

// The label text stays as it is; callers that showed one hide it separately.
void Tile::RemoveHighLight() {
  highlightColor = {0, 0, 0, 0};
  highlightName = "NONE";
  highlighted = false;
}

void Tile::ShowText(const std::string& t) {
  labelText = "<sprite=1>" + t;
  labelShown = true;
}

// Recovers the distance from the power shown on the label. The text after '>' is parsed, which
// skips the 1 in the "<sprite=1>" prefix that ShowText adds. Text without a number, or a power
// matching neither the one-tile nor the two-tile value, counts as 3.
int Tile::GetDistanceBasedOnText() const {
  auto close = labelText.find('>');
  std::string number = close == std::string::npos ? labelText : labelText.substr(close + 1);
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  if (end == number.c_str()) return 3;
  if (value == static_cast<double>(BalanceVariables::oneTileAwayPower)) return 1;
  if (value == static_cast<double>(BalanceVariables::twoTileAwayPower)) return 2;
  return 3;
}

}  // namespace game
