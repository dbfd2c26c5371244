/*
 * Plays one pinned script in two separate headless sessions and compares the hashes they report,
 * first with each other, then with the stored one. The first check catches play that varies
 * between runs, the second play that repeats but has changed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "game/scene/MainScene.h"
#include "support/GameFixture.h"

namespace app {
namespace {

const std::string kPin = std::string(QS_SOURCE_DIR) + "/tests/data/determinism/";

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Plays the pinned script in a fresh session on a fresh data folder and
// answers the hash it reports.
std::string Play() {
  // Declared before the session, so the folder outlives it.
  testing_support::TempDir dir;
  game::SessionOptions options = testing_support::TestOptions(dir.Path());
  options.seed = 1234;
  options.utcTicks = 638700000000000000;
  game::Session session(options);
  EXPECT_EQ(game::StartGame(session), "");
  Options start;
  start.layout = std::string(QS_SOURCE_DIR) + "/tests/data/layouts/starter.json";
  EXPECT_EQ(ApplyStartOptions(start), "");
  HeadlessDriver driver(session);
  std::istringstream script(ReadFile(kPin + "script.jsonl"));
  std::ostringstream answers;
  driver.Run(script, answers);
  std::istringstream lines(answers.str());
  std::string line, hash;
  while (std::getline(lines, line)) {
    nlohmann::json answer = nlohmann::json::parse(line);
    // A later hash replaces an earlier one; with none reported, the result stays empty.
    if (answer.contains("hash")) hash = answer["hash"];
  }
  return hash;
}

TEST(Determinism, TheScriptPlaysTheSameGameTwiceAndAsPinned) {
  const std::string first = Play();
  const std::string second = Play();
  EXPECT_EQ(first, second);
  std::string expected = ReadFile(kPin + "expected-hash.txt");
  // Drops trailing blanks and line ends: "ab\r\n" is cut from index 2. For all-blank text npos + 1
  // wraps to 0, erasing everything.
  expected.erase(expected.find_last_not_of(" \n\r") + 1);
  EXPECT_EQ(first, expected) << "the game played differs from the pin: see tests/data/determinism/README.md";
}

}  // namespace
}  // namespace app
