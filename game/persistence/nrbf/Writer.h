#pragma once
#include <cstdint>
#include <vector>

#include "game/persistence/nrbf/Graph.h"
#include "game/persistence/nrbf/Result.h"

namespace game::nrbf {

// Encodes a graph as one [MS-NRBF] stream, in the order the reference
// serializer uses: the root first, then every object the first time it is
// reached, breadth first; each object is written once and referenced by id
// after that. Strings are written where first met, structs (value-type
// classes) inline wherever they sit. Libraries are announced just before
// the first class record that names them, among its own or its members'.
//
// Fails (writes nothing) when the graph does not fit the types it declares,
// e.g. a string in an Int32 member or a null in a primitive member.
Result<std::vector<std::uint8_t>> Write(const Graph& graph);

}  // namespace game::nrbf
