#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "game/persistence/nrbf/Graph.h"

namespace game::nrbf {

// The objects of a stream by their ids. A serializer numbers objects from
// 1 up (structs from -1 down), so ids are kept in two arrays indexed by
// their magnitude; only ids past what the input could number densely go
// to a hash map, which keeps a hostile id from sizing the arrays.
class ObjectIds {
 public:
  // Each record with an id takes at least six bytes of input.
  explicit ObjectIds(std::size_t inputBytes) : denseBound_(inputBytes / 6 + 64) {}

  // False when the id is already taken.
  bool Add(std::int32_t id, Object* object) {
    if (Object** slot = Dense(id, true)) {
      if (*slot) return false;
      *slot = object;
      return true;
    }
    return sparse_.emplace(id, object).second;
  }

  Object* Find(std::int32_t id) {
    if (Magnitude(id) < denseBound_) {
      Object** slot = Dense(id, false);
      return slot ? *slot : nullptr;
    }
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
  }

 private:
  static std::uint64_t Magnitude(std::int32_t id) {
    return id < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(id)) : static_cast<std::uint64_t>(id);
  }

  // The array slot of a dense id (null for a sparse one, or with `grow`
  // false for one past the array's end).
  Object** Dense(std::int32_t id, bool grow) {
    const std::uint64_t at = Magnitude(id);
    if (at >= denseBound_) return nullptr;
    std::vector<Object*>& table = id < 0 ? negative_ : positive_;
    if (at >= table.size()) {
      if (!grow) return nullptr;
      table.resize(std::min<std::uint64_t>(denseBound_, std::max<std::uint64_t>(at + 1, 2 * table.size() + 64)), nullptr);
    }
    return &table[at];
  }

  std::uint64_t denseBound_;
  std::vector<Object*> positive_, negative_;
  std::unordered_map<std::int32_t, Object*> sparse_;
};

}  // namespace game::nrbf
