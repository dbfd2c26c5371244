/*
 * Collects buildings to take away and removes them together on confirm. A tap only changes the
 * marks, held as a map from first tile to building id, along with the red highlights and the power
 * figure; the buildings stay until confirm posts one remove command per entry. The highlight
 * decides whether a tap marks or unmarks, so it must stay in step with the map, and an undo or
 * redo rebuilds both.
 */
#include "game/editing/RemoveBuilding.h"

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/editing/EditCommands.h"
#include "game/editing/EditHistory.h"
#include "game/editing/EditPanel.h"
#include "game/editing/GridEdits.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"

namespace game {

namespace {

constexpr engine::Color kRemovingOutline{255, 0, 0, 255};

double PowerOf(int buildingId) {
  const BuildingSO* def = BuildingInfo::GetBuildingInfo(buildingId);
  return def ? def->GetPower() : 0;
}

}  // namespace

RemoveBuilding::RemoveBuilding(Session& session, MainUIHandler* mainUIHandler, engine::Node* removingUI)
    : removingUI(removingUI), session_(session), mainUIHandler_(mainUIHandler) {
  if (removingUI == nullptr) return;
  moneyText = removingUI->FindChild("PowerText");
  removingUI->Hide();
}

void RemoveBuilding::StartRemoving() {
  if (session_.Get<OpenEditMode>().mode != EditMode::None) return;
  removing = true;
  power = 0;
  marked_.clear();
  tap = TapRecogniser{};  // the press that opened the mode is no tap on the map
  if (moneyText) moneyText->SetText("+0<sprite=1>");
  EditPanel::Open(session_, mainUIHandler_, removingUI, EditMode::Removing, kRemovingOutline);
}

void RemoveBuilding::ConfirmRemove() {
  if (!removing) return;
  {
    // The buildings taken away by one confirm come back with one undo.
    EditHistory::Group group(EditHistory::Of(session_));
    // The group ends with this inner scope, before the marks are cleared and the panel closes.
    for (const auto& [first, id] : marked_) EditPanel::Post(session_, RemoveCommand{first});
  }
  marked_.clear();
  power = 0;
  removing = false;
  EditPanel::Close(session_, mainUIHandler_, removingUI);
}

void RemoveBuilding::Remove(Tile& tile) {
  if (tile.GetBuildingID().IsEmpty()) {
    ShowPower();
    return;
  }
  const bool wasMarked = tile.IsHighlighted();
  EditPanel::PlayClick(session_);
  const int id = tile.GetBuildingID().id;
  // Whichever tile of a building is tapped, its first tile is the key, so a large building is
  // counted once.
  const TileKey first = GridEdits::FirstTileOf(tile);
  if (wasMarked) {
    for (Tile* t : GridEdits::TilesOf(tile)) {
      if (t) t->RemoveHighLight();
    }
    marked_.erase(first);
    power -= PowerOf(id);
  } else {
    Mark(first, id);
    power += PowerOf(id);
  }
  ShowPower();
}

void RemoveBuilding::Mark(TileKey first, int buildingId) {
  marked_[first] = buildingId;
  // The tile is used unchecked: both callers pass the first tile of a building that stands.
  for (Tile* t : GridEdits::TilesOf(*GridData::GetTile(first))) {
    if (t) t->SetRedHighLight();
  }
}

void RemoveBuilding::ShowWhatStands() {
  if (!removing) return;
  GridTools::RemoveAllHighlights(false);
  // The old marks are moved out because Mark fills the map again during the loop; the clear is
  // needed as a moved-from map has no guaranteed content.
  const std::map<TileKey, int> before = std::move(marked_);
  marked_.clear();
  power = 0;
  for (const auto& [first, id] : before) {
    if (!EditPanel::HoldsFirstTile(first, id)) continue;
    Mark(first, id);
    power += PowerOf(id);
  }
  ShowPower();
}

void RemoveBuilding::Update() {
  if (!removing) return;
  if (Tile* tile = EditPanel::TappedTile(session_, tap)) Remove(*tile);
}

void RemoveBuilding::ShowPower() {
  if (moneyText) moneyText->SetText(EditPanel::PowerText('+', power));
}

}  // namespace game
