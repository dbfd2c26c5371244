// The production statistics of a big game: every source the store keeps
// (the main warehouse and factories) with every item of the content in
// every bucket. What one figure costs to record, what a bucket boundary
// costs, and what the file costs to write and read; the store's memory
// and the file's size are reported as counters.
#include <benchmark/benchmark.h>

#include <random>

#include "game/statistics/StatisticsFile.h"

namespace {

using namespace game;

constexpr int kContentItems = 42;  // the items of assets/Items

// `sources` sources (the main warehouse first) with every item made and
// used in every bucket of every window: nothing left for the file's
// deflate to squeeze out of zeros.
ProductionStatistics BigGame(int sources) {
  ProductionStatistics statistics;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> amount(0.5, 500);
  // 48 hours in steps of 10 s, with one figure per source and item in
  // every bucket of each window (its bucket's width apart, over its span).
  const int steps = kBucketsPerWindow * 576;
  for (int step = 0; step < steps; ++step) {
    const int left = steps - step;
    if (step % 576 == 0 || (left <= 3600 && step % 120 == 0) || (left <= 360 && step % 12 == 0) || left <= 30) {
      for (int s = 0; s < sources; ++s) {
        for (int item = 0; item < kContentItems; ++item) {
          statistics.Record(s - 1, item, Figure::Made, amount(random));
          statistics.Record(s - 1, item, Figure::Used, amount(random));
        }
      }
    }
    statistics.Advance(10);
  }
  return statistics;
}

std::size_t MemoryOf(const ProductionStatistics& statistics) {
  std::size_t bytes = sizeof(ProductionStatistics) + statistics.Sources().capacity() * sizeof(StatisticsSource);
  for (const StatisticsSource& source : statistics.Sources()) bytes += source.items.capacity() * sizeof(ItemSeries);
  return bytes;
}

// 11: ten active factories (the most slots) and the main warehouse; the
// most the store keeps.
const int kSizes[] = {11, static_cast<int>(ProductionStatistics::kMaxSources)};

void BM_StatisticsRecord(benchmark::State& state) {
  ProductionStatistics statistics = BigGame(static_cast<int>(state.range(0)));
  int item = 0;
  for (auto _ : state) {
    statistics.Record(3, item, Figure::Made, 1);
    item = (item + 1) % kContentItems;
  }
  state.counters["memoryBytes"] = static_cast<double>(MemoryOf(statistics));
}
BENCHMARK(BM_StatisticsRecord)->Arg(kSizes[0])->Arg(kSizes[1]);

// The frame that crosses into a new bucket of every window clears one
// bucket of every ring (the store refilled untimed, so that nothing falls
// quiet and is dropped).
void BM_StatisticsBucketRollover(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  ProductionStatistics statistics = BigGame(sources);
  for (auto _ : state) {
    state.PauseTiming();
    for (int s = 0; s < sources; ++s) {
      for (int item = 0; item < kContentItems; ++item) statistics.Record(s - 1, item, Figure::Made, 1);
    }
    state.ResumeTiming();
    statistics.Advance(5760);
  }
}
BENCHMARK(BM_StatisticsBucketRollover)->Arg(kSizes[0])->Arg(kSizes[1]);

void BM_StatisticsEncode(benchmark::State& state) {
  const ProductionStatistics statistics = BigGame(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> bytes = EncodeStatistics(statistics);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["fileBytes"] = static_cast<double>(size);
  state.counters["memoryBytes"] = static_cast<double>(MemoryOf(statistics));
}
BENCHMARK(BM_StatisticsEncode)->Arg(kSizes[0])->Arg(kSizes[1])->Unit(benchmark::kMillisecond);

void BM_StatisticsDecode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = EncodeStatistics(BigGame(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto decoded = DecodeStatistics(bytes);
    if (!decoded) state.SkipWithError("the file did not read back");
    benchmark::DoNotOptimize(decoded);
  }
  state.counters["fileBytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_StatisticsDecode)->Arg(kSizes[0])->Arg(kSizes[1])->Unit(benchmark::kMillisecond);

}  // namespace
