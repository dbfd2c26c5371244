/*
 * Groups the open factory's records by kind so that the frame step can walk one kind at a time.
 * The lists live in the current session and hold plain pointers, so a record has to be taken off
 * before it is destroyed. Adding appends and removing keeps the order of the rest, which is the
 * order in which the records are advanced.
 */
#include "game/animation/VisualDataHandler.h"

#include <algorithm>

#include "game/core/Session.h"

namespace game {

namespace {

struct VisualLists {
  VisualDataHandler::List t1Conveyors, t2Conveyors, t3Conveyors, splitters, spawners, crafters, warehouses;
};

// Looked up anew on each call, so the lists follow whichever session is current.
VisualLists& Lists() { return Session::Current().Get<VisualLists>(); }

// Does not look for duplicates: a record added twice is walked twice in a frame.
void Append(VisualDataHandler::List& list, BuildingVisualData* record) { list.push_back(record); }

// Takes off one entry and ignores a record that is not listed, so removing twice does no harm.
// Later entries move down one place, so a walk by index that removed its own record would skip the
// next.
void RemoveFirst(VisualDataHandler::List& list, BuildingVisualData* record) {
  auto it = std::find(list.begin(), list.end(), record);
  if (it != list.end()) list.erase(it);
}

}  // namespace

VisualDataHandler::List* VisualDataHandler::GetConveyorTierList(int tier) {
  VisualLists& lists = Lists();
  switch (tier) {
    case 1: return &lists.t1Conveyors;
    case 2: return &lists.t2Conveyors;
    case 3: return &lists.t3Conveyors;
    // Null makes AddConveyor and RemoveConveyor pass over such a tier without an error.
    default: return nullptr;
  }
}

void VisualDataHandler::AddConveyor(BuildingVisualData* record, int tier) {
  if (List* list = GetConveyorTierList(tier)) Append(*list, record);
}
// The tier has to be the one the record was added with; under another tier it is not found and
// stays listed.
void VisualDataHandler::RemoveConveyor(BuildingVisualData* record, int tier) {
  if (List* list = GetConveyorTierList(tier)) RemoveFirst(*list, record);
}
void VisualDataHandler::AddSplitter(BuildingVisualData* record) { Append(Lists().splitters, record); }
void VisualDataHandler::RemoveSplitter(BuildingVisualData* record) { RemoveFirst(Lists().splitters, record); }
void VisualDataHandler::AddSpawner(BuildingVisualData* record) { Append(Lists().spawners, record); }
void VisualDataHandler::RemoveSpawner(BuildingVisualData* record) { RemoveFirst(Lists().spawners, record); }
void VisualDataHandler::AddCrafter(BuildingVisualData* record) { Append(Lists().crafters, record); }
void VisualDataHandler::RemoveCrafter(BuildingVisualData* record) { RemoveFirst(Lists().crafters, record); }
void VisualDataHandler::AddWarehouse(BuildingVisualData* record) { Append(Lists().warehouses, record); }
void VisualDataHandler::RemoveWarehouse(BuildingVisualData* record) { RemoveFirst(Lists().warehouses, record); }

VisualDataHandler::List& VisualDataHandler::GetSplitters() { return Lists().splitters; }
VisualDataHandler::List& VisualDataHandler::GetSpawners() { return Lists().spawners; }
VisualDataHandler::List& VisualDataHandler::GetCrafters() { return Lists().crafters; }
VisualDataHandler::List& VisualDataHandler::GetWarehouses() { return Lists().warehouses; }

std::size_t VisualDataHandler::Count() {
  const VisualLists& l = Lists();
  return l.t1Conveyors.size() + l.t2Conveyors.size() + l.t3Conveyors.size() + l.splitters.size() + l.spawners.size() +
         l.crafters.size() + l.warehouses.size();
}

// Only the pointers go; the records themselves are untouched.
void VisualDataHandler::NewFactory() {
  VisualLists& l = Lists();
  for (List* list : {&l.t1Conveyors, &l.t2Conveyors, &l.t3Conveyors, &l.splitters, &l.spawners, &l.crafters, &l.warehouses}) {
    list->clear();
  }
}

}  // namespace game
