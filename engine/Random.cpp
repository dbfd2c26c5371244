/*
 * Seeds one engine and draws bounded integers from it; an empty range returns before using any
 * engine state.
 */
#include "engine/Random.h"

namespace engine {

Random::Random() { Seed(std::random_device{}()); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<long long> dist(minInclusive, static_cast<long long>(maxExclusive) - 1);
  return static_cast<int>(dist(engine_));
}

}  // namespace engine
