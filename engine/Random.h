#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's uniform random integers. Seeded from the system at start;
// tests and the driver seed it to replay a run.
class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed) { Seed(seed); }
  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // A whole number in [minInclusive, maxExclusive); minInclusive when the
  // range is empty.
  int Range(int minInclusive, int maxExclusive);

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
