/*
 * Hands out stamp numbers for the whole run and keeps the mark at or below which they are stale.
 * Relaxed ordering is enough for unique numbers, but it orders no other data between threads.
 */
#include "game/simulation/SaveStamp.h"

#include <atomic>

namespace game {

namespace {
std::atomic<std::uint64_t> last{0};
std::atomic<std::uint64_t> forgotten{0};
}  // namespace

// fetch_add gives the value before the addition, so the first stamp is 1 and 0 is left free.
std::uint64_t SaveStamp::Next() { return last.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint64_t SaveStamp::Forgotten() { return forgotten.load(std::memory_order_relaxed); }

void SaveStamp::ForgetAll() {
  // Only ever upwards: a stamp once stale stays stale.
  const std::uint64_t now = last.load(std::memory_order_relaxed);
  std::uint64_t before = forgotten.load(std::memory_order_relaxed);
  // A failed exchange reloads before, so the loop also ends when another thread has stored an
  // equal or higher mark.
  while (before < now && !forgotten.compare_exchange_weak(before, now, std::memory_order_relaxed)) {
  }
}

}  // namespace game
