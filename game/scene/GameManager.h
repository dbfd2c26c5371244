#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class Session;

// The running game as the main scene sees it: the start sequence, which
// wires every subsystem once, and the per-frame step. The clockwork itself
// is the model's (GameLoopTimers, StepGameLoop); the error pop-up is the services' (ErrorPopup).
class GameManager {
 public:
  static constexpr float kSaveInterval = 60;
  static constexpr float kResourceInterval = 5;
  static constexpr double kErrorSeconds = 5;

  explicit GameManager(Session& session) : session_(session) {}

  static GameManager* Instance();

  // Once, when the main screen starts.
  void Start();
  // Every frame, with the frame's elapsed seconds.
  void Update(float dt);

  void HandleOffline();
  void Save();
  int GetSecondsSinceLastCloudSave() const;
  void OnApplicationPause(bool paused);

  static void ShowErrorMessage(const std::string& message);

  bool paused = false;

 private:
  Session& session_;
};

}  // namespace game
