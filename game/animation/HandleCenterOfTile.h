#pragma once
#include <utility>
#include <vector>

#include "game/grid/Tile.h"

namespace game {

class BeltWorld;
class BuildingVisualData;
class CappedInventory;
class ConveyorInventory;
class Inventory;
class MovableItem;

// An item waiting at a tile centre to be re-created there heading the
// conveyor's way: an item that arrived from another direction (stopped
// where it is, still listed on the conveyor), or one a building made.
struct MergeQueueEntry {
  ConveyorInventory* inventory = nullptr;  // this tile's conveyor slots
  WorldPoint spawnPos{};                   // where its fly-in picture starts
  int id = -1;
  MovableItem* current = nullptr;             // the stopped item, or none for a made one
  BuildingVisualData* spawnedFrom = nullptr;  // the maker of a made item, or none
};

// What happens to items at the centre point of one tile: straight traffic
// passes, items turning in or made by a building wait in the merge queue
// and are re-created at the centre, the two take turns; a splitter sends
// items to its outputs in strict rotation; at the end of a line items stop
// and the building the line feeds pulls them in from here. Every decision
// is this tile's own.
class HandleCenterOfTile {
 public:
  // What an item does on reaching the centre point.
  enum Kind : int { Straight = 0, EndOfLine = 1, Split = 2, WaitForOutput = 3 };

  HandleCenterOfTile(BeltWorld& world, Tile* tile);

  // The item volume entered or left the centre volume.
  void Entered(MovableItem& item);
  void Exited(MovableItem& exited);
  void ManualTriggerEnter(MovableItem& item);
  void AddToQueue(ConveyorInventory& inventory, WorldPoint spawnPos, int id, MovableItem* current,
                  BuildingVisualData* spawnedFrom);
  // Serves the queue's head if the centre lets it through (one a call).
  void SpawnInItem();
  // (kind, direction) for an item reaching or passing the centre point.
  std::pair<int, int> ItemReachedCenter(MovableItem& item);
  // The direction of the next free splitter output, or -1.
  int GetSplitterDirection(MovableItem& item);
  // No item but `centerItem` in the 0.3 square round `origin`.
  bool PositionClear(WorldPoint origin, const MovableItem* centerItem) const;
  // The edge anchor on that side: 0 front, 1 right, 2 back, 3 left.
  WorldPoint PositionOnTileRelativeToRotation(int direction) const;
  // A building takes items waiting here: all of them when `id` is -1,
  // otherwise the first of that id.
  void AskForInput(int id, ConveyorInventory& current, Inventory* transferTo, CappedInventory* alternateTransferTo,
                   WorldPoint targetPos);
  void HandleRemoveForInput(MovableItem& item, ConveyorInventory& current, Inventory* transferTo,
                            CappedInventory* alternateTransferTo, WorldPoint targetPos);
  // The tile's conveyor went away, turned or moved: forget everything.
  void Cleared();
  // A building's record is going: its made items waiting here are
  // forgotten without touching its count (it hands its stock back itself).
  void ForgetProducer(const BuildingVisualData& producer);

  bool InCenter(const MovableItem& item) const;

 private:
  BeltWorld* world_;

 public:
  Tile* tile;
  std::vector<MergeQueueEntry> queue;  // oldest first
  std::vector<MovableItem*> inCenter;  // in the order they came
  std::vector<MovableItem*> activated;
  bool stopPriority = false;
  MovableItem* priority = nullptr;
  int splitterSplit = 0;
};

}  // namespace game
