#pragma once
#include <cstdint>

namespace game {

// Tells a save whether a part of the live state still stands as the save
// copied it last time, so that the copy of a large part that did not
// change can be kept rather than taken again.
//
// The owner calls Changed() on every change of what it saves; Current()
// then hands out a new number, one never handed out before in this run,
// and keeps it until the next change. A saved copy that remembers the
// number it was taken under is therefore up to date exactly when the
// numbers match. A copy or a move of the owner starts unknown on both
// sides: the number belongs to one object's history.
class SaveStamp {
 public:
  SaveStamp() = default;
  SaveStamp(const SaveStamp&) noexcept {}
  SaveStamp(SaveStamp&& other) noexcept { other.value_ = 0; }
  SaveStamp& operator=(const SaveStamp&) noexcept {
    value_ = 0;
    return *this;
  }
  SaveStamp& operator=(SaveStamp&& other) noexcept {
    value_ = 0;
    other.value_ = 0;
    return *this;
  }

  void Changed() { value_ = 0; }
  // For a change whose owner cannot be told (a wiring record that lost its
  // node): every stamp handed out so far stops matching.
  static void ForgetAll();
  // Never 0, which a copy taken under no stamp keeps.
  std::uint64_t Current() const {
    if (value_ <= Forgotten()) value_ = Next();
    return value_;
  }

 private:
  // Numbered across the whole run rather than per session: a save taken in
  // one session must never match an object of another.
  static std::uint64_t Next();
  // The last number ForgetAll made stale (0: none).
  static std::uint64_t Forgotten();

  mutable std::uint64_t value_ = 0;
};

}  // namespace game
