// The belt loop of BeltWorkload on the game's own belts (GameBeltLoop): a
// new game with a tier-1 conveyor on every tile of the 64 x 64 factory and
// N items from the session's pool. One iteration is one fixed physics step
// of the session's BeltWorld, called directly: every item's step with its
// spacing ray and centre checks, the trigger world's step, the tile and
// centre events (merge queues and turn-taking at the 128 corners), and the
// fly-in pictures.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BeltCounters.h"
#include "bench/GameBeltLoop.h"

namespace {

using namespace belt_workload;

// Builds the loop and warms it up, checking every step after it has
// settled (CheckBeltStep: 50 s of play), so the figure measures the real
// workload. The loop is kept for the timing runs of the same count that
// follow. `fault` is empty, or the first broken rule and how often.
GameBeltLoop* CheckedLoop(int itemCount, std::string& fault) {
  static std::unique_ptr<GameBeltLoop> loop;
  static int builtFor = -1;
  static std::string builtFault;
  if (builtFor != itemCount) {
    loop.reset();  // one game at a time
    loop = GameBeltLoop::Make(MakeBeltWorkload(itemCount), builtFault);
    builtFor = itemCount;
    if (!loop) return nullptr;
    for (int s = 0; s < GameBeltLoop::kSettleSteps; ++s) loop->Step();
    constexpr int kChecked = GameBeltLoop::kWarmUpSteps - GameBeltLoop::kSettleSteps;
    int broken = 0;
    std::string first;
    for (int s = 0; s < kChecked; ++s) {
      const BeltStepResult step = loop->StepAndCheck();
      if (!step.fault.empty() && broken++ == 0) first = step.fault;
    }
    if (!first.empty()) {
      builtFault = std::to_string(broken) + " of " + std::to_string(kChecked) + " steps, first: " + first;
    } else {
      builtFault = loop->CheckConveyorListings();
    }
  }
  fault = builtFault;
  return loop.get();
}

void BM_BeltStep(benchmark::State& state) {
  const int itemCount = static_cast<int>(state.range(0));
  std::string fault;
  GameBeltLoop* loop = CheckedLoop(itemCount, fault);
  if (loop == nullptr) {
    state.SkipWithError(("the game's belt loop was not built: " + fault).c_str());
    return;
  }
  // A broken rule is shown on the row, not hidden by skipping it: the
  // figure is the game's step as it is.
  if (!fault.empty()) state.SetLabel("belt rules broken: " + fault);
  for (auto _ : state) loop->Step();
  ReportBeltCounters(state, itemCount);
}
BENCHMARK(BM_BeltStep)->Arg(1000)->Arg(4000)->Arg(12288)->Unit(benchmark::kMillisecond);

}  // namespace
