#pragma once
#include <string>

#include "game/persistence/nrbf/Graph.h"

namespace game::nrbf {

// One line of JSON that shows every value of a graph, for tests, dumps and
// comparing with what the .NET side read:
//  - class objects as {"$id":N, members in order}, N counting objects in
//    the order first met; meeting one again prints {"$ref":N}, so shared
//    objects and cycles show; structs print without an id;
//  - List as an array of its _size items, Dictionary as [[key,value],...]
//    in stored order, HashSet as an array (integers sorted), ValueTuple as
//    [Item1,Item2,...];
//  - floating values as "d:" and the hex bits of the value widened to a
//    double, so that no printing of decimals can hide a difference;
//  - strings escaped to ASCII (\uXXXX for UTF-16 code units).
std::string CanonicalJson(const Graph& graph);
std::string CanonicalJson(const Value& value);

}  // namespace game::nrbf
