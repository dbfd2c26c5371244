#pragma once

namespace game {

// One item travelling on the open factory's belts. Items are pooled: they
// are handed out, carried along, and returned, never made or destroyed in
// play. The buildings only read which item it is; the belts move it.
class MovableItem {
 public:
  MovableItem() = default;
  explicit MovableItem(int id) : id(id) {}
  int GetId() const { return id; }

  int id = -1;
};

}  // namespace game
