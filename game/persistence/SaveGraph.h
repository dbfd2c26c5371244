#pragma once
#include <string>

#include "game/core/Result.h"
#include "game/persistence/SavedData.h"
#include "game/persistence/nrbf/Graph.h"

namespace game::persistence {

// The library our classes are recorded under in the file.
inline const std::string kSaveAssembly = "Quillspark, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The save as an [MS-NRBF] object graph rooted at a `SavedData` object:
// class records with our member names, types and order; each node, wiring
// record and graph written once and referenced after, so the nodes in
// heads, tails and allActiveLinks are the ones of allLinks and each rate
// model points back at its graph. Reads only `saved`: safe on a worker.
nrbf::Graph BuildSaveGraph(const SavedData& saved);

// The save held by a decoded graph, or why there is none: a root of
// another class, a member missing or of the wrong type, a reference to an
// object of the wrong class, two nodes at one position, a node listed
// under another position than its own, an index or count out of range.
// Null factories, contracts and tech nodes read as empty, as do a null
// inventory, layout, node list or link list inside a factory.
Result<SavedData> ReadSaveGraph(const nrbf::Graph& graph);

}  // namespace game::persistence
