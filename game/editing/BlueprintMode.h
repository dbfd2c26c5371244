#pragma once
#include <string>

#include "engine/Node.h"
#include "game/core/GridSize.h"
#include "game/editing/Blueprint.h"

namespace game {

class MainUIHandler;
class Session;

// The blueprint mode: a finger dragged over the map draws a box (marked
// blue, the view holding still; two fingers still move it), Copy reads the
// buildings inside out as a text, shown in the panel's field. Paste sets
// the copied blueprint, or the one whose text is in the field, to be put
// down: a tap on the map puts its lowest corner there and shows its
// buildings' pictures see-through where they would stand (the tiles marked
// green where free, red where not) and the power it would cost; Place
// posts the paste. Every change goes through the
// blueprint commands, so undo and redo reach it.
class BlueprintMode {
 public:
  enum class Stage { Selecting, Pasting };

  BlueprintMode(Session& session, MainUIHandler* hud, engine::Node* panel);

  void Start();
  // Copies what lies in the box and goes on to pasting it.
  void Copy();
  // Reads the field's text as the blueprint to paste; a text that is none
  // says why on the error pop-up.
  void PasteText();
  // Puts the text of the blueprint being pasted on the clipboard, for
  // another player.
  void CopyText();
  // Posts the paste at the chosen corner.
  void Place();
  // From pasting back to drawing a box; from drawing, out of the mode.
  void Back();
  void Close();
  // After an undo or redo: the marks follow what stands now.
  void ShowWhatStands();
  // Once a frame: the finger on the map.
  void Update();

  bool open = false;
  Stage stage = Stage::Selecting;
  // The box's corners as drawn (kNoTile before one is drawn).
  TileKey boxFrom = kNoTile, boxTo = kNoTile;
  // Where the blueprint's lowest corner goes (kNoTile before a tap).
  TileKey corner = kNoTile;
  Blueprint blueprint;
  // The text copied last, or read from the field.
  std::string text;
  // Whether the paste at `corner` would be done, for Place's look.
  bool fits = false;

 private:
  void Mark();
  void ShowPanel();

  Session& session_;
  MainUIHandler* hud_ = nullptr;
  engine::Node* panel_ = nullptr;
  engine::Node* field_ = nullptr;
  engine::Node* hint_ = nullptr;
  engine::Node* powerText_ = nullptr;
  int finger_ = -1;  // the finger drawing the box
};

}  // namespace game
