#pragma once
#include <benchmark/benchmark.h>

// The counters both belt-step benchmarks print, so their rows read side by
// side: the item count and the time per item per step, shown with its unit
// (for example "4.5us"; in JSON output, seconds).
inline void ReportBeltCounters(benchmark::State& state, int itemCount) {
  state.counters["items"] = itemCount;
  state.counters["per_item"] =
      benchmark::Counter(itemCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
