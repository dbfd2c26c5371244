#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Session.h"

namespace engine {
class Node;
}

namespace game {

// Starts the game in a session at once: makes the game state (which loads
// the save file), counts the launch, builds the main scene from its
// layout, binds the HUD and the game loop to it, and runs the start
// sequence. Returns an empty text, or why the game could not start (a
// broken layout or content file), in which case nothing was changed on
// disk. The apps start through the loading screen instead
// (StartWithLoadingScreen); tests and tools that want the main scene up
// when the call returns use this.
std::string StartGame(Session& session);

// What comes before any scene: the content (a broken file stops the start
// before anything is loaded or saved), the settings, the game-services
// platform they name, and the game state with its save loaded.
std::string PrepareStart(Session& session);

// The main scene alone, for a game state that already exists, built at once.
std::string CreateMainScene(Session& session);

// The main scene's set-ups in order, one a step, so that the loading
// screen can spread them over frames. The load steps build the screens;
// the start steps (the first contracts and the start sequence) must wait
// until the sign-in and the cloud check have ended, as the cloud copy may
// replace the state they start from.
class MainSceneBuild {
 public:
  explicit MainSceneBuild(Session& session);
  ~MainSceneBuild();
  MainSceneBuild(const MainSceneBuild&) = delete;
  MainSceneBuild& operator=(const MainSceneBuild&) = delete;

  std::size_t StepCount() const { return steps_.size(); }
  std::size_t LoadStepCount() const { return loadSteps_; }
  std::size_t StepsDone() const { return done_; }
  bool LoadDone() const { return done_ >= loadSteps_; }
  bool Done() const { return done_ >= steps_.size(); }
  // The first fault of a step; once there is one no step runs.
  const std::string& Fault() const { return fault_; }

  // Runs the next step; false when there was none to run or it failed.
  bool RunNext();
  // The main scene's root once its layout is loaded (the first step).
  engine::Node* Root() const;

 private:
  struct Parts;
  using Step = std::function<std::string(Parts&)>;
  Session& session_;
  std::unique_ptr<Parts> parts_;
  std::vector<Step> steps_;
  std::size_t loadSteps_ = 0, done_ = 0;
  std::string fault_;
};

}  // namespace game
