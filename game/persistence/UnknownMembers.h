#pragma once
#include <string>
#include <vector>

#include "game/persistence/nrbf/Graph.h"

namespace game::persistence {

// The members of the save's own classes that this build does not know, as
// "Class.member", in file order: the save was written by a newer build.
// The reader passes over them, so the game plays on without them; whoever
// saves over such a file must keep it first, or the newer build's progress
// is gone.
std::vector<std::string> UnknownMembers(const nrbf::Graph& graph);

}  // namespace game::persistence
