#pragma once
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Node.h"
#include "game/scene/MainScene.h"
#include "game/screens/LoadingGraphic.h"

namespace game {

class Session;

// The loading screen: shown from the start's first frame, it signs the
// player in and builds the main scene a step a frame behind it. Like a
// scene loaded in the background with its activation held back, the build
// stops short of the start sequence at 0.9; the main scene takes over only
// once that much is done, the sign-in has ended and the cloud check has
// ended. Until then the main scene's clock stands still, and the loading
// screen's blinking text and moving belt run on a clock of their own.
class LoadInitializer {
 public:
  static constexpr float kReadyProgress = 0.9f;
  static constexpr float kBlinkPeak = 0.35f;  // the loading text's opacity swings 0 to this and back
  static constexpr float kBlinkPeriod = 0.7f;

  LoadInitializer(Session& session, engine::Node* root);
  ~LoadInitializer();

  static LoadInitializer* loadInitializer();
  // What the start is doing, for the status line.
  static std::string GetStatusText();

  // Whether the main scene may take over.
  static bool MayActivate(float progress, bool loginCompleted, bool initialLoadDone);
  // The loading text's opacity `t` seconds into the loading screen.
  static float LoadingTextOpacity(double t);

  // One frame of the loading screen: the build's next step, the gate, the texts.
  void Update(float dt);
  // The build's progress: 0.9 x the load steps done, then 1 once the main
  // scene has started.
  float Progress() const;
  bool Finished() const { return finished_; }
  // Why the main scene could not be built; empty while all goes well.
  const std::string& Fault() const { return build_.Fault(); }

  engine::Node* loadingText = nullptr;
  engine::Node* status = nullptr;
  engine::Node* progressFill = nullptr;
  LoadingGraphic graphic;
  double time = 0;

 private:
  void Finish();
  Session& session_;
  engine::Node* root_;
  MainSceneBuild build_;
  engine::Clock clock_;  // the loading screen's own time
  bool finished_ = false;
};

// Starts the game as the apps do: what comes before any scene, then the
// loading screen, which takes over the session's frames until the main
// scene is up. An empty text, or why the game could not start.
std::string StartWithLoadingScreen(Session& session);
// The loading screen alone, after PrepareStart: it starts the sign-in.
std::string ShowLoadingScreen(Session& session);

// Whether the loading screen is still up; and for the front ends, which
// run frames until it is gone: why the main scene could not be built.
bool IsLoading(Session& session);
std::string LoadingFault(Session& session);

}  // namespace game
