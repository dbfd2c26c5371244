#pragma once
#include <deque>
#include <map>
#include <vector>

#include "game/core/GridSize.h"
#include "game/editing/EditSnapshot.h"

namespace game {

class Session;

// One confirmed edit of a factory, with what it takes to undo and redo it.
struct Edit {
  enum class Kind { Place, Remove, Move, Rotate };
  Kind kind = Kind::Place;
  int buildingId = -1;
  // First tile before and after: a placed building has only `to`, a
  // removed one only `from`; a turned tile is `from` = `to`.
  TileKey from = kNoTile, to = kNoTile;
  int rotationBefore = 0, rotationAfter = 0;
  // Each footprint tile's rotation before (a removed building's).
  std::vector<int> tileRotations;
  EditSnapshot before, after;
};

// The last confirmed edits of each factory, for undo and redo. Kept for
// the session only: a restart starts with no history.
class EditHistory {
 public:
  static constexpr std::size_t kLimit = 50;

  static EditHistory& Of(Session& session);

  // A new edit: the oldest falls away beyond the limit, and what was
  // undone can no longer be redone.
  void Record(int factoryId, Edit edit);
  const Edit* NextUndo(int factoryId) const;
  const Edit* NextRedo(int factoryId) const;
  // The edit was undone (redone): it moves to the other list.
  void Undone(int factoryId);
  void Redone(int factoryId);
  std::size_t UndoCount(int factoryId) const;
  std::size_t RedoCount(int factoryId) const;

 private:
  struct Lists {
    std::deque<Edit> undo;
    std::vector<Edit> redo;
  };
  std::map<int, Lists> factories_;
};

}  // namespace game
