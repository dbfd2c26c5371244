// A monkey plays a new game through the driver: taps on whatever shows,
// taps anywhere, drags, pinches, typing and commands with fields good and
// bad, and time. After every step the game must still hold together; a
// failing seed prints the shortest run of steps that still fails, as the
// headless driver's input.
//
// QS_MONKEY_FIRST_SEED, QS_MONKEY_SEEDS (how many seeds from the first) and
// QS_MONKEY_STEPS set a longer run than the suite's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "MonkeyRun.h"
#include "engine/Node.h"

namespace monkey {
namespace {

std::size_t FromEnvironment(const char* name, std::size_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? static_cast<std::size_t>(std::stoull(value)) : fallback;
}

TEST(Monkey, EveryStepLeavesTheGameWhole) {
  const std::size_t first = FromEnvironment("QS_MONKEY_FIRST_SEED", 1);
  const std::size_t seeds = FromEnvironment("QS_MONKEY_SEEDS", 1);
  const std::size_t count = FromEnvironment("QS_MONKEY_STEPS", 1000);
  for (std::uint64_t seed = first; seed < first + seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Written as the steps are played, so that a crash leaves the lines
    // that led to it; kept only when the run fails.
    const std::filesystem::path replayFile =
        std::filesystem::temp_directory_path() /
        ("monkey-" + std::to_string(seed) + "-" + std::to_string(::getpid()) + ".jsonl");
    const MonkeyRun run = PlayMonkey(seed, count, replayFile.string());
    if (!run.broken) {
      EXPECT_EQ(run.steps.size(), count);
      std::filesystem::remove(replayFile);
      continue;
    }
    const std::vector<Step> shortest = Shrink(seed, run.steps, run.broken->invariant);
    ADD_FAILURE() << "step " << run.broken->step << ": " << run.broken->detail << "\nthe shortest run that still fails ("
                  << shortest.size() << " of " << run.steps.size() << " steps; quillspark --headless --seed " << seed
                  << (StartsWithLayout(seed) ? " --layout tests/data/layouts/starter.json" : "") << "):\n"
                  << ReplayLines(shortest);
  }
}

// The shrinking finds the few steps that matter among many: a check of the
// test's own calls "the options menu is open" a fault, which a tap on the
// welcome menu's Play, then one on the Options button, bring about; a
// hundred moments of time and stray taps stand around them.
TEST(Monkey, AFailingRunShrinksToTheStepsThatMatter) {
  const MonkeyGame::Check optionsOpen = [](MonkeyGame& game) -> std::optional<std::string> {
    const engine::Node* menu = game.session().scene.Root().FindPath("Main/OptionsMenu/Menu");
    if (menu && menu->IsActiveInHierarchy()) return std::string("options open: the options menu shows");
    return std::nullopt;
  };
  auto tapOn = [](MonkeyGame& game, const char* path) {
    const engine::Node* node = game.session().scene.Root().FindPath(path);
    const engine::Rect r = game.session().scene.RectOf(*node);
    return Step{{{"cmd", "tap"}, {"x", r.x + r.w / 2}, {"y", r.y + r.h / 2}}, {{"cmd", "advance"}, {"seconds", 0.3}}};
  };
  MonkeyGame layout(1);
  const Step play = tapOn(layout, "Main/WelcomeMenu/Menu/Box/PlayButton");
  const Step options = tapOn(layout, "Main/HUD/MainButtons/OptionsButton");
  std::vector<Step> steps;
  for (int i = 0; i < 100; ++i) {
    if (i == 37) steps.push_back(play);
    if (i == 81) steps.push_back(options);
    // Time, and taps on the grid's empty floor above the buttons.
    if (i % 3 == 0) {
      steps.push_back({{{"cmd", "tap"}, {"x", 60 + i}, {"y", 300}}});
    } else {
      steps.push_back({{{"cmd", "advance"}, {"seconds", 0.1}}});
    }
  }
  ASSERT_TRUE(StillBreaks(1, steps, "options open", optionsOpen));
  const std::vector<Step> shortest = Shrink(1, steps, "options open", optionsOpen);
  EXPECT_TRUE(StillBreaks(1, shortest, "options open", optionsOpen));
  EXPECT_EQ(shortest, (std::vector<Step>{play, options})) << ReplayLines(shortest);
}

}  // namespace
}  // namespace monkey
