/*
 * Runs an editing screen with two stages: a box is dragged over the grid to copy from, then a
 * corner is tapped to paste at. Copy and PasteText each set the text and the blueprint together
 * and move on to pasting, and Place posts a command made from that blueprint and corner. The
 * button methods change the stage or corner and call ShowPanel, which refreshes the controls and
 * ends in Mark; Update calls Mark directly while a finger draws. Mark works out the highlights,
 * the ghost pictures and fits from the stage, box and corner.
 */
#include "game/editing/BlueprintMode.h"

#include <algorithm>
#include <vector>

#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/editing/BlueprintCommands.h"
#include "game/editing/BlueprintContent.h"
#include "game/editing/BlueprintFieldText.h"
#include "game/editing/BlueprintText.h"
#include "game/editing/EditPanel.h"
#include "game/grid/CameraView.h"
#include "game/grid/FingerPos.h"
#include "game/grid/GhostPictures.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/services/Clipboard.h"
#include "game/services/ErrorPopup.h"

namespace game {

namespace {

constexpr engine::Color kBlueprintOutline{0, 160, 220, 255};

// A footprint tile's picture as the placed building will show it: the
// footprint's own part, turned only where the tile is drawn turned (belts).
GhostPictures::Picture GhostOf(const BuildingSO& building, std::size_t part, const std::vector<int>& rotations,
                               TileKey tile) {
  // A one-tile building asks for sprite -1, a larger one for the tile's index in the footprint.
  const int number = building.GetTileSize() == 1 ? -1 : static_cast<int>(part);
  const int rotation = part < rotations.size() ? rotations[part] : 0;
  const bool turns = building.GetBuildingType() == BuildingKind::Conveyor;
  // Each rotation step is a quarter turn, so a belt with rotation 3 is drawn at -270 degrees.
  return {building.GetSprite(number), tile, turns ? -90.0f * static_cast<float>(rotation) : 0.0f};
}

}  // namespace

// The nodes are looked up once here; one that is not found stays null, so each use tests it first.
BlueprintMode::BlueprintMode(Session& session, MainUIHandler* hud, engine::Node* panel)
    : session_(session), hud_(hud), panel_(panel) {
  if (panel_ == nullptr) return;
  field_ = panel_->FindPath("TextField/Input");
  hint_ = panel_->FindChild("Hint");
  powerText_ = panel_->FindChild("PowerText");
}

void BlueprintMode::Start() {
  if (session_.Get<OpenEditMode>().mode != EditMode::None) return;
  open = true;
  stage = Stage::Selecting;
  boxFrom = boxTo = corner = kNoTile;
  // With no finger held, a touch already down when the mode opens draws nothing until a new one
  // begins.
  finger_ = -1;
  EditPanel::Open(session_, hud_, panel_, EditMode::Blueprint, kBlueprintOutline);
  // One finger now draws instead of moving the view; Close must turn this back on.
  session_.Get<CameraView>().oneFingerPans = false;
  ShowPanel();
}

void BlueprintMode::Copy() {
  if (!open) return;
  if (boxFrom == kNoTile) {
    ErrorPopup::Show(session_, "Drag a box around buildings first!");
    return;
  }
  const CommandResult result = DoCommand(session_, CopyBlueprintCommand{boxFrom, boxTo});
  if (!result) {
    ErrorPopup::Show(session_, result.reason);
    return;
  }
  // Text and blueprint change together, so CopyText hands out the same blueprint that Place puts
  // down.
  text = result.text;
  blueprint = *BlueprintText::Decode(text);
  if (field_) field_->SetText(BlueprintFieldText(text));
  stage = Stage::Pasting;
  corner = kNoTile;
  ShowPanel();
}

void BlueprintMode::PasteText() {
  if (!open) return;
  // The field may hold the line breaks BlueprintFieldText put in; Decode skips them.
  const std::string typed = field_ ? field_->GetText() : text;
  Result<Blueprint> read = BlueprintText::Decode(typed);
  if (!read) {
    ErrorPopup::Show(session_, read.error());
    return;
  }
  // Decode vouches only for the form of the text, so the content is checked as well. Both refusals
  // come before any member changes, leaving the previous blueprint and stage as they were.
  if (const char* damaged = BlueprintContent::Check(*read)) {
    ErrorPopup::Show(session_, damaged);
    return;
  }
  text = typed;
  blueprint = std::move(*read);
  stage = Stage::Pasting;
  corner = kNoTile;
  ShowPanel();
}

void BlueprintMode::CopyText() {
  if (!open || stage != Stage::Pasting) return;
  Clipboard::Copy(session_, text);
  if (hint_) hint_->SetText("Copied: another player can paste the text");
}

void BlueprintMode::Place() {
  if (!open || stage != Stage::Pasting) return;
  if (corner == kNoTile) {
    ErrorPopup::Show(session_, "Tap where it goes first!");
    return;
  }
  // A posted paste forgets its corner, so the next one needs a new tap; a refused one keeps it for
  // another try.
  if (EditPanel::Post(session_, PasteBlueprintCommand{blueprint, corner})) corner = kNoTile;
  ShowPanel();
}

void BlueprintMode::Back() {
  if (!open) return;
  if (stage == Stage::Selecting) {
    Close();
    return;
  }
  // The box is kept, so its marks come back and Copy works again without a new drag.
  stage = Stage::Selecting;
  corner = kNoTile;
  ShowPanel();
}

void BlueprintMode::Close() {
  if (!open) return;
  open = false;
  session_.Get<GhostPictures>().pictures.clear();
  session_.Get<CameraView>().oneFingerPans = true;
  EditPanel::Close(session_, hud_, panel_);
}

void BlueprintMode::ShowWhatStands() {
  if (open) ShowPanel();
}

void BlueprintMode::Update() {
  if (!open || session_.touches.empty()) return;
  const engine::Touch& touch = session_.touches[0];
  const TileKey tile = FingerPos::TileKeyUnder(touch.x, touch.y);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      // A finger that lands on a control or off the grid draws nothing.
      finger_ = tile == kNoTile ? -1 : touch.fingerId;
      if (finger_ == -1) return;
      if (stage == Stage::Selecting) boxFrom = boxTo = tile;
      else corner = tile;
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      // Only the finger that began on the grid goes on drawing; while it is off the grid the last
      // tile stands.
      if (touch.fingerId != finger_ || tile == kNoTile) return;
      if (stage == Stage::Selecting) {
        // Within the same tile nothing changed, so the marks are not worked out again.
        if (tile == boxTo) return;
        boxTo = tile;
      } else {
        if (tile == corner) return;
        corner = tile;
      }
      break;
    default:
      // Lifting the finger ends the drawing but leaves the box or corner for the buttons to use.
      if (touch.fingerId == finger_) finger_ = -1;
      return;
  }
  // Two fingers pinch the view; only the first draws.
  if (session_.touches.size() > 1) return;
  Mark();
}

void BlueprintMode::Mark() {
  std::vector<GhostPictures::Picture>& ghost = session_.Get<GhostPictures>().pictures;
  // Cleared before the early returns, so old pictures go even when nothing new is drawn.
  ghost.clear();
  if (!GridData::Exists()) return;
  GridTools::RemoveAllHighlights(false);
  fits = false;
  if (stage == Stage::Selecting) {
    if (boxFrom == kNoTile) return;
    // The corners come in drag order, so each axis is sorted, ends included: (5,2) to (3,4) marks
    // x 3 to 5 and y 2 to 4, nine tiles.
    for (int x = std::min(boxFrom.first, boxTo.first); x <= std::max(boxFrom.first, boxTo.first); ++x) {
      for (int y = std::min(boxFrom.second, boxTo.second); y <= std::max(boxFrom.second, boxTo.second); ++y) {
        GridData::GetTile({x, y})->SetBlueHighLight();
      }
    }
    return;
  }
  if (corner == kNoTile) return;
  // Asks about the same command that Place posts, so the button's look and the paste follow one
  // rule.
  fits = CanDoCommand(session_, PasteBlueprintCommand{blueprint, corner});
  for (const Blueprint::Piece& p : blueprint.pieces) {
    const BuildingSO* def = BuildingInfo::GetBuildingInfo(p.building);
    if (def == nullptr) continue;
    const std::vector<TileKey> footprint =
        BlueprintContent::FootprintAt(*def, {corner.first + p.offset.first, corner.second + p.offset.second});
    for (std::size_t i = 0; i < footprint.size(); ++i) {
      Tile* tile = GridData::GetTile(footprint[i]);
      // A footprint may hang over the grid's edge; only its tiles on the grid are shown.
      if (tile == nullptr) continue;
      ghost.push_back(GhostOf(*def, i, p.rotations, footprint[i]));
      // The colour tells only whether this tile is taken; the verdict on the whole paste is in
      // fits.
      if (tile->GetBuildingID().IsEmpty()) tile->SetGreenHighLight();
      else tile->SetRedHighLight();
    }
  }
}

void BlueprintMode::ShowPanel() {
  const bool pasting = stage == Stage::Pasting;
  if (hint_) {
    hint_->SetText(pasting ? "Tap where its lowest corner goes, then Place"
                           : "Drag a box around buildings, then Copy; or paste a text");
  }
  if (powerText_) powerText_->SetText(pasting ? EditPanel::PowerText('-', BlueprintContent::PowerCost(blueprint)) : "");
  if (panel_) {
    for (const char* name : {"CopyButton", "PasteButton"}) {
      if (engine::Node* b = panel_->FindPath(std::string("Buttons/") + name)) b->SetActive(!pasting);
    }
    for (const char* name : {"PlaceButton", "CopyTextButton"}) {
      if (engine::Node* b = panel_->FindPath(std::string("Buttons/") + name)) b->SetActive(pasting);
    }
    if (engine::Node* label = panel_->FindPath("Buttons/BackButton/Label")) label->SetText(pasting ? "Back" : "Done");
  }
  Mark();
}

}  // namespace game
