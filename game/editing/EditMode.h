#pragma once

namespace game {

// Which editing mode is open on the main screen; one at a time, while the
// main buttons are hidden.
enum class EditMode { None, Placing, Removing, Moving, Rotating, Blueprint };

// The session's open editing mode, set by each mode as it starts and
// closes, for the screens and the state report to read.
struct OpenEditMode {
  EditMode mode = EditMode::None;
};

inline const char* EditModeName(EditMode mode) {
  switch (mode) {
    case EditMode::Placing: return "placing";
    case EditMode::Removing: return "removing";
    case EditMode::Moving: return "moving";
    case EditMode::Rotating: return "rotating";
    case EditMode::Blueprint: return "blueprint";
    case EditMode::None: break;
  }
  return "none";
}

}  // namespace game
