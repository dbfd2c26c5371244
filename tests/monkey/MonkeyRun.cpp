/*
 * Plays made-up steps on a fresh game until one breaks an invariant, then cuts a failing list down
 * by playing shorter lists from the start. Each try builds a new MonkeyGame from the same seed, so
 * lists are compared from the same beginning. Steps are plain recorded lines once made, which is
 * why replays need no StepMaker.
 */
#include "MonkeyRun.h"

#include <chrono>
#include <fstream>

#include "MonkeySteps.h"

namespace monkey {

MonkeyRun PlayMonkey(std::uint64_t seed, std::size_t count, const std::string& replayFile,
                     const MonkeyGame::Check& extra) {
  MonkeyGame game(seed, extra);
  StepMaker maker(seed);
  std::ofstream replay;
  if (!replayFile.empty()) replay.open(replayFile, std::ios::trunc);
  MonkeyRun run;
  for (std::size_t i = 0; i < count; ++i) {
    // Made only after the previous step has been played, since the maker looks at the game as it
    // stands.
    Step step = maker.Next(game);
    if (replay.is_open()) {
      for (const auto& line : step) replay << line.dump() << '\n';
      replay.flush();
    }
    // Kept before playing, so the step that breaks is the last of run.steps.
    run.steps.push_back(step);
    if ((run.broken = game.Play(step, i))) break;
  }
  return run;
}

bool StillBreaks(std::uint64_t seed, const std::vector<Step>& steps, const std::string& invariant,
                 const MonkeyGame::Check& extra) {
  MonkeyGame game(seed, extra);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The first fault decides: if another invariant breaks earlier, the answer is false, which
    // keeps Shrink from drifting to a different fault.
    if (std::optional<Broken> broken = game.Play(steps[i], i)) return broken->invariant == invariant;
  }
  return false;
}

std::vector<Step> Shrink(std::uint64_t seed, std::vector<Step> steps, const std::string& invariant,
                         const MonkeyGame::Check& extra, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::size_t chunk = std::max<std::size_t>(1, steps.size() / 2);
  while (true) {
    bool removed = false;
    for (std::size_t start = 0; start < steps.size();) {
      // A fault that needs a long history makes every try long: past the
      // time given, the shortest run found so far will do.
      if (std::chrono::steady_clock::now() > deadline) return steps;
      std::vector<Step> without(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
      const std::size_t end = std::min(steps.size(), start + chunk);
      without.insert(without.end(), steps.begin() + static_cast<std::ptrdiff_t>(end), steps.end());
      if (!without.empty() && StillBreaks(seed, without, invariant, extra)) {
        // start stays where it is, as the steps after the cut have moved into its place.
        steps = std::move(without);
        removed = true;
      } else {
        start += chunk;
      }
    }
    // A pass that removed something is repeated at the same size, because one removal can make an
    // earlier step needless.
    if (chunk == 1 && !removed) return steps;
    if (!removed) chunk = std::max<std::size_t>(1, chunk / 2);
  }
}

std::string ReplayLines(const std::vector<Step>& steps) {
  // The moment a new game is given before the first step.
  std::string out = nlohmann::json{{"cmd", "advance"}, {"seconds", kFirstMoment}}.dump() + '\n';
  for (const Step& step : steps) {
    for (const auto& line : step) out += line.dump() + '\n';
  }
  return out;
}

}  // namespace monkey
