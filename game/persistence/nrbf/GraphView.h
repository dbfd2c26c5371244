#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/persistence/nrbf/Graph.h"
#include "game/persistence/nrbf/Result.h"

// Checked reading of a decoded graph: every accessor says what was wrong
// instead of assuming the stream held what we wrote. Containers are
// recognised by their members, not their type names, so files of other
// .NET runtimes read as well.
namespace game::nrbf {

// A member of a class object by name.
Result<Value> MemberOf(const Value& object, std::string_view member);

Result<bool> ToBool(const Value& v);
Result<std::int32_t> ToInt32(const Value& v);
Result<std::int64_t> ToInt64(const Value& v);
Result<float> ToSingle(const Value& v);
Result<double> ToDouble(const Value& v);
// Null for a null string.
Result<std::optional<std::string>> ToString(const Value& v);

// The `_size` first items of a List's backing array; a null list fails
// (test IsNull() first where null means empty).
Result<std::vector<Value>> ListItems(const Value& list);
// A Dictionary's entries in stored order.
Result<std::vector<std::pair<Value, Value>>> DictionaryEntries(const Value& dictionary);
// A HashSet's elements in stored order.
Result<std::vector<Value>> HashSetElements(const Value& set);
// The items of a tuple, held in place: a save reads tuples by the
// hundred thousand.
class TupleValues {
 public:
  static constexpr int kMaxItems = 7;  // a ValueTuple's own; an eighth is its Rest
  void push_back(const Value& v) { items_[size_++] = v; }
  std::size_t size() const { return size_; }
  const Value& operator[](std::size_t i) const { return items_[i]; }
  const Value* begin() const { return items_.data(); }
  const Value* end() const { return items_.data() + size_; }

 private:
  std::array<Value, kMaxItems> items_{};
  std::size_t size_ = 0;
};

// Item1..ItemN of a ValueTuple with exactly `arity` (at most seven) items.
Result<TupleValues> TupleItems(const Value& tuple, int arity);

}  // namespace game::nrbf
