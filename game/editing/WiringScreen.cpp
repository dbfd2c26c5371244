// The wiring screen: every belt the inspected building reaches is marked,
// green when free, blue as an input, orange as the output, each labelled
// with what a wire to it costs in power; a tap wires or unwires it.
#include <algorithm>
#include <set>
#include <string>

#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/services/UiText.h"
#include "game/editing/TapBuilding.h"
#include "game/editing/WiringCommands.h"
#include "game/editing/WiringScan.h"
#include "game/grid/CameraView.h"
#include "game/grid/GridData.h"
#include "game/grid/Tile.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/BuildingFunctionSaveData.h"

namespace game {

namespace {

constexpr engine::Color kInputOutline{0, 0, 255, 255};
constexpr engine::Color kOutputOutline{255, 135, 66, 255};
// The view the wiring screen opens with at most: near enough that every
// belt within reach and its label can be read and tapped.
constexpr float kWiringViewSize = 11;
// The screen's panel at the bottom, in points, which the view keeps clear of.
constexpr float kWiringPanelHeight = 116;

}  // namespace

void TapBuilding::IOButton() {
  both = maxInputs > 0 && maxOutputs == 1;
  SlideBack();
  Fire(inspector, "Close");
  UiText::SetActive(ioScreen, true);
  UiText::SetText(ioTitle, building ? building->GetBuildingName() : "");
  inAction = false;
  inIOScreen = true;
  tap = TapRecogniser{};  // the press that opened the screen is no tap on the map
  FocusOnBuilding();
  if (maxInputs <= 0) {
    OutputButton();
  } else {
    InputButton();
  }
}

void TapBuilding::FocusOnBuilding() {
  CameraView* found = session_.Find<CameraView>();
  if (building == nullptr || found == nullptr) return;
  CameraView& view = *found;
  savedView_ = view;
  const float w = session_.scene.Width(), h = session_.scene.Height();
  view.viewSize = std::min(view.viewSize, kWiringViewSize);
  view.FitTo(w, h);
  // The building in the middle of what the panel leaves open.
  const float perTile = h / view.camera.ViewHeight();
  view.camera.x = centralTile.first + (building->GetTileWidth() - 1) / 2.0f;
  view.camera.y = centralTile.second + (building->GetTileHeight() - 1) / 2.0f - kWiringPanelHeight / 2 / perTile;
}

void TapBuilding::InputButton() {
  if (mainUIHandler_) mainUIHandler_->ShowOutline(kInputOutline);
  input = true;
  SetMaxIODisplayForInput();
  HighlightValidConveyors();
  UiText::SetActive(outputButton, both);
  UiText::SetActive(inputButton, false);
}

void TapBuilding::OutputButton() {
  if (mainUIHandler_) mainUIHandler_->ShowOutline(kOutputOutline);
  input = false;
  SetMaxIODisplayForOutputs();
  HighlightValidConveyors();
  UiText::SetActive(inputButton, both);
  UiText::SetActive(outputButton, false);
}

void TapBuilding::SetMaxIODisplayForInput() {
  const BuildingFunctionSaveData* data = Data();
  const double wired = data ? static_cast<double>(data->GetInputTiles().size()) : 0;
  UiText::SetText(maxIODisplay, "Input: " + NumberHandler::GetDisplay(wired, 1) + "/" +
                                           NumberHandler::GetDisplay(maxInputs, 1));
}

void TapBuilding::SetMaxIODisplayForOutputs() {
  const BuildingFunctionSaveData* data = Data();
  const bool wired = data && data->GetOutputTile() != kNoTile;
  UiText::SetText(maxIODisplay, std::string("Output: ") + (wired ? "1" : "0") + "/1");
}

void TapBuilding::HighlightValidConveyors() {
  highlightedIOTiles.clear();
  const BuildingFunctionSaveData* data = Data();
  if (data == nullptr) return;
  for (const ReachableConveyor& reached : ReachableConveyors(centralTile)) {
    Tile* tile = GridData::GetTile(reached.tile);
    if (tile == nullptr) continue;
    if (data->IsInputTile(reached.tile)) {
      tile->SetBlueHighLight();
    } else if (data->GetOutputTile() == reached.tile) {
      tile->SetOrangeHighLight();
    } else {
      tile->SetGreenHighLight();
    }
    tile->ShowText(UiText::General(BalanceVariables::GetTileAwayPower(reached.distance)));
    highlightedIOTiles.push_back(reached.tile);
  }
}

void TapBuilding::IOTileTapped(Tile& tile) {
  if (!tile.IsHighlighted()) return;
  const TileKey at = tile.GetTilePosition();
  const std::string& colour = tile.GetHighlightName();
  bool posted = false;
  if (colour == "Green") {
    posted = input ? EditPanel::Post(session_, WireInputCommand{centralTile, at})
                   : EditPanel::Post(session_, WireOutputCommand{centralTile, at});
  } else if (colour == "Blue" && input) {
    posted = EditPanel::Post(session_, UnwireInputCommand{centralTile, at});
  } else if (colour == "Orange" && !input) {
    posted = EditPanel::Post(session_, UnwireOutputCommand{centralTile});
  }
  if (!posted) return;
  // The marks and the count follow the building's wires as they now stand.
  HighlightValidConveyors();
  if (input) {
    SetMaxIODisplayForInput();
  } else {
    SetMaxIODisplayForOutputs();
  }
}

void TapBuilding::ClearIOHighlights() {
  for (TileKey key : highlightedIOTiles) {
    if (Tile* tile = GridData::Exists() ? GridData::GetTile(key) : nullptr) {
      tile->RemoveHighLight();
      tile->HideText();
    }
  }
}

void TapBuilding::ConfirmIOButton() {
  ClearIOHighlights();
  highlightedIOTiles.clear();
  if (labelHolder) {
    for (const auto& label : labelHolder->Children()) label->Hide();
  }
  inAction = true;
  inIOScreen = false;
  if (CameraView* view = session_.Find<CameraView>(); view && savedView_) *view = *savedView_;
  savedView_.reset();
  if (mainUIHandler_) mainUIHandler_->HideOutline();
  UiText::SetActive(ioScreen, false);
  Fire(inspector, "Open");
  KeepInView();
}

void TapBuilding::PlaceLabels() {
  if (labelHolder == nullptr || labelTemplate == nullptr || !GridData::Exists()) return;
  const engine::WorldCamera& camera = session_.Get<CameraView>().camera;
  const float w = session_.scene.Width(), h = session_.scene.Height();
  // A label spans the upper part of its tile, so the tile's colour shows
  // below it.
  const float perTile = h / camera.ViewHeight();
  const float halfW = perTile * 0.46f, halfH = perTile * 0.22f;
  std::set<TileKey> placed;
  std::size_t used = 0;
  for (TileKey key : highlightedIOTiles) {
    const Tile* tile = GridData::GetTile(key);
    if (tile == nullptr || !tile->IsLabelShown() || !placed.insert(key).second) continue;
    if (used == labelHolder->ChildCount()) {
      labelHolder->AddChild(labelTemplate->Clone());
    }
    engine::Node& label = *labelHolder->Child(used++);
    const engine::Point at = camera.WorldToScreen({static_cast<float>(key.first), static_cast<float>(key.second)}, w, h);
    label.rect.anchorMinX = label.rect.anchorMaxX = 0;
    label.rect.anchorMinY = label.rect.anchorMaxY = 0;
    label.rect.offsetMinX = at.x - halfW;
    label.rect.offsetMaxX = at.x + halfW;
    label.rect.offsetMinY = at.y - perTile * 0.24f - halfH;
    label.rect.offsetMaxY = at.y - perTile * 0.24f + halfH;
    if (engine::Node* text = label.Child(0)) {
      text->SetText(tile->GetText());
      if (text->text) text->text->size = halfH * 1.6f;
    }
    label.Show();
  }
  for (std::size_t i = used; i < labelHolder->ChildCount(); ++i) labelHolder->Child(i)->Hide();
}

}  // namespace game
