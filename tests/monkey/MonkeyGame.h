#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessDriver.h"
#include "game/core/Session.h"
#include "support/TempDir.h"

namespace monkey {

// One step of the monkey: driver lines played one after another (a drag is
// a finger down, its moves and its lift).
using Step = std::vector<nlohmann::json>;

// The seconds a new game runs before the monkey's first step.
inline constexpr double kFirstMoment = 0.5;

// Even seeds start on a small working factory, odd ones on an empty floor.
inline constexpr const char* kStarterLayout = QS_SOURCE_DIR "/tests/data/layouts/starter.json";
inline bool StartsWithLayout(std::uint64_t seed) { return seed % 2 == 0; }

// What broke, and after which step.
struct Broken {
  std::size_t step = 0;
  std::string invariant;  // a short name, the same each time the fault shows
  std::string detail;
};

// A new game in a data folder of its own, played through the headless
// driver as a player's phone would, with the checks the game must pass
// after every step.
class MonkeyGame {
 public:
  // A check of a test's own, run after the game's, named by the text before
  // its first colon.
  using Check = std::function<std::optional<std::string>(MonkeyGame&)>;

  explicit MonkeyGame(std::uint64_t seed, Check extra = {});
  ~MonkeyGame();
  // The game's hooks hold on to this one.
  MonkeyGame(const MonkeyGame&) = delete;
  MonkeyGame& operator=(const MonkeyGame&) = delete;

  nlohmann::json Ask(const nlohmann::json& line);
  game::Session& session() { return *session_; }
  const std::filesystem::path& DataDir() const { return dir_.Path(); }
  // The last text a command answered (a copied blueprint's), to use again.
  const std::string& LastText() const { return lastText_; }

  // Plays one step; the first invariant it breaks, if any.
  std::optional<Broken> Play(const Step& step, std::size_t index);

 private:
  std::optional<std::string> CheckPower();
  std::optional<std::string> CheckItems();
  double ItemsEverywhere();
  void Rebase();
  std::optional<std::string> CheckScreens();
  std::optional<std::string> CheckErrorText();

  testing_support::TempDir dir_;
  std::unique_ptr<game::Session> session_;
  std::unique_ptr<app::HeadlessDriver> driver_;
  // How long the error pop-up has shown the same text, in game seconds.
  std::string errorShown_;
  double errorSince_ = 0;
  Check extra_;
  bool touched_ = false;   // the step held more than time passing
  bool replaced_ = false;  // a save brought in replaced the game
  std::string lastText_;
  double itemsAtStart_ = 0;
  std::int64_t madeAtStart_ = 0, contractsAtStart_ = 0;
};

}  // namespace monkey
