// The arena hands out memory that is aligned as asked and never shared
// between two requests, whether a request fits the current block, opens
// a new one or is big enough for a block of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/persistence/nrbf/Arena.h"

namespace {

using game::nrbf::Arena;
using game::nrbf::ArenaAllocator;

TEST(NrbfArena, RequestsAreAlignedAndApart) {
  const struct {
    std::size_t size, align;
  } requests[] = {{1, 1},     {0, 8},    {15, 16},  {32, 8},   {5000, 8}, {3, 2},      {4000, 16},
                  {16000, 8}, {7, 4},    {40000, 16}, {1, 1},  {24, 8},   {300000, 8}, {48, 16}};
  Arena arena;
  struct Given {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
  };
  std::vector<Given> given;
  // Many rounds, so that blocks fill up and new ones open between requests.
  for (int round = 0; round < 40; ++round) {
    for (const auto& r : requests) {
      auto* at = static_cast<unsigned char*>(arena.Allocate(r.size, r.align));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % r.align, 0u) << r.size << " aligned " << r.align;
      const auto mark = static_cast<unsigned char>(given.size() * 37 + 1);
      std::memset(at, mark, r.size);
      given.push_back({at, r.size, mark});
    }
  }
  // Every request still holds what was written to it: none overlapped.
  for (const Given& g : given)
    for (std::size_t i = 0; i < g.size; ++i) ASSERT_EQ(g.at[i], g.mark) << "request of " << g.size << " bytes";
}

TEST(NrbfArena, ContainersGrowInIt) {
  Arena arena;
  std::vector<std::int64_t, ArenaAllocator<std::int64_t>> numbers{ArenaAllocator<std::int64_t>(&arena)};
  for (std::int64_t i = 0; i < 100000; ++i) numbers.push_back(i * 3);
  for (std::int64_t i = 0; i < 100000; ++i) ASSERT_EQ(numbers[static_cast<std::size_t>(i)], i * 3);
}

}  // namespace
