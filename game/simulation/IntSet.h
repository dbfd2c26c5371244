#pragma once
#include <algorithm>
#include <vector>

namespace game {

// A set of ids that remembers the order in which they were added (the
// order in which they are written to the save file).
class IntSet {
 public:
  bool Add(int value) {
    if (Contains(value)) return false;
    values_.push_back(value);
    return true;
  }
  bool Remove(int value) { return std::erase(values_, value) > 0; }
  bool Contains(int value) const { return std::find(values_.begin(), values_.end(), value) != values_.end(); }
  void Clear() { values_.clear(); }
  std::size_t Count() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }
  const std::vector<int>& Values() const { return values_; }
  bool operator==(const IntSet&) const = default;

 private:
  std::vector<int> values_;
};

}  // namespace game
