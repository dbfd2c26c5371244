#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Node.h"
#include "game/core/Command.h"
#include "game/core/GridSize.h"
#include "game/editing/EditMode.h"
#include "game/services/ErrorPopup.h"

namespace game {

class MainUIHandler;
class Session;
class TapRecogniser;
class Tile;

// What every editing panel does alike as it opens and closes, and its
// undo and redo controls.
namespace EditPanel {

// A mode's panel from its own layout file under the main screen, below
// the pop-ups so that a refusal shows over it, hidden until the mode
// opens. Null, with why in `fault`, when the file is broken.
engine::Node* LoadPanel(Session& session, engine::Node& main, std::string_view path, std::string& fault);

// Posts a command of the mode; a refusal shows its reason on the error
// pop-up. Whether it was done.
template <typename C>
bool Post(Session& session, const C& command) {
  CommandResult result = DoCommand(session, command);
  if (!result) ErrorPopup::Show(session, result.reason);
  return result.done;
}

// A panel's power figure: the sign ('-' what placing costs, '+' what
// removing frees), the number as the HUD shows it, the power glyph.
std::string PowerText(char sign, double power);

// The click of a tap on the map that did something.
void PlayClick(Session& session);

// The mode takes the screen: main buttons away, the outline in the mode's
// colour, its panel up, the animation paused.
void Open(Session& session, MainUIHandler* hud, engine::Node* panel, EditMode mode, engine::Color outline);
// The mode leaves: every mark goes (the buildings stay), the HUD comes
// back, and the open factory's whole layout is stored and the game saved,
// even when nothing was done.
void Close(Session& session, MainUIHandler* hud, engine::Node* panel);

// Binds the panel's UndoButton and RedoButton: each posts its command,
// looks refused while there is nothing to undo or redo, shows a refusal
// on the error pop-up, and after a done one calls `refresh`, for the mode
// to show again what stands on the grid.
void BindUndoRedo(Session& session, engine::Node* panel, std::function<void()> refresh);

// This frame's tap on the map through the mode's recogniser: the tile
// tapped, or null.
Tile* TappedTile(Session& session, TapRecogniser& tap);

// Whether `first` is the first tile of a building with this id.
bool HoldsFirstTile(TileKey first, int buildingId);

}  // namespace EditPanel

}  // namespace game
