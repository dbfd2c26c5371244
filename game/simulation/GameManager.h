#pragma once
#include <string>

#include "engine/Clock.h"
#include "engine/Node.h"

namespace game {

class PowerMenuHandler;

// The running game: the start sequence, the per-frame step (star counter,
// autosave every 60 s, background production every 5 s) and the error
// pop-up every screen uses for refusals.
class GameManager {
 public:
  static constexpr float kSaveInterval = 60;
  static constexpr float kResourceInterval = 5;
  static constexpr double kErrorSeconds = 5;

  // Binds to the star counter text and the error pop-up of the main scene.
  GameManager(engine::Node* starCounter, engine::Node* errorMenu, engine::Node* errorText);

  static GameManager* Instance();

  // Once, when the main screen starts.
  void Start();
  // Every frame, with the frame's elapsed seconds.
  void Update(float dt);

  void HandleOffline();
  void Save();
  int GetSecondsSinceLastCloudSave() const { return static_cast<int>(time); }
  void OnApplicationPause(bool paused);

  // Shows a refusal on the error pop-up for 5 seconds of game time. Each
  // call has its own timer, so an earlier timer may hide a later message.
  static void ShowErrorMessage(const std::string& message);

  PowerMenuHandler* powerMenuHandler = nullptr;
  engine::Node* contractStars = nullptr;
  float time = 0;
  float resourceLoop = 0;
  engine::Node* errorMenu = nullptr;
  engine::Node* errorText = nullptr;
  bool paused = false;
};

}  // namespace game
