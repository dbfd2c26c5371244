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
  // Settings: a building's wires or what it makes changed in place.
  // Paste: a blueprint's buildings set down together, with their settings
  // and wires.
  enum class Kind { Place, Remove, Move, Rotate, Settings, Paste };
  Kind kind = Kind::Place;
  int buildingId = -1;
  // First tile before and after: a placed building has only `to`, a
  // removed one only `from`; a turned tile is `from` = `to`.
  TileKey from = kNoTile, to = kNoTile;
  int rotationBefore = 0, rotationAfter = 0;
  // Each footprint tile's rotation before (a removed building's).
  std::vector<int> tileRotations;
  EditSnapshot before, after;
  // A paste's buildings in the order set down: id, first tile and each
  // footprint tile's facing.
  struct Piece {
    int building = -1;
    TileKey first = kNoTile;
    std::vector<int> rotations;
  };
  std::vector<Piece> pieces;
};

// What one undo takes back: the edits of one confirmed step of the
// player's, in the order they were made (several when a removing mode's
// confirm took away several buildings, or one turn press turned several
// tiles).
using EditStep = std::vector<Edit>;

// The last confirmed edits of each factory, for undo and redo. Kept for
// the session only: a restart starts with no history.
class EditHistory {
 public:
  static constexpr std::size_t kLimit = 50;

  static EditHistory& Of(Session& session);

  // A new edit: the oldest step falls away beyond the limit, and what was
  // undone can no longer be redone. Inside a group it joins the group's step.
  void Record(int factoryId, Edit edit);
  const EditStep* NextUndo(int factoryId) const;
  const EditStep* NextRedo(int factoryId) const;
  // The edit recorded last, or null.
  const Edit* LastEdit(int factoryId) const;

  // While one lives, the edits recorded make one step for undo and redo.
  class Group {
   public:
    explicit Group(EditHistory& history) : history_(history) { history_.grouping_ = true; }
    ~Group() {
      history_.grouping_ = false;
      history_.groupStarted_ = false;
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    EditHistory& history_;
  };
  // The edit was undone (redone): it moves to the other list.
  void Undone(int factoryId);
  void Redone(int factoryId);
  std::size_t UndoCount(int factoryId) const;
  std::size_t RedoCount(int factoryId) const;
  // The game these edits were made in has been replaced (another save
  // brought in): none of them may be undone on the new one.
  void Clear() { factories_.clear(); }

 private:
  struct Lists {
    std::deque<EditStep> undo;
    std::vector<EditStep> redo;
  };
  std::map<int, Lists> factories_;
  bool grouping_ = false;
  bool groupStarted_ = false;
};

}  // namespace game
