#pragma once
#include <string>

#include "engine/Node.h"
#include "game/services/ErrorPopup.h"
#include "game/simulation/GameLoop.h"

namespace game {

class Session;

// The running game as the main scene sees it: the start sequence, which
// wires every subsystem once, and the per-frame step. The clockwork itself
// is the model's (GameLoopTimers, StepGameLoop); the error pop-up is the services' (ErrorPopup).
class GameManager {
 public:
  static constexpr float kSaveInterval = GameLoopTimers::kSaveInterval;
  static constexpr float kResourceInterval = GameLoopTimers::kResourceInterval;
  static constexpr double kErrorSeconds = ErrorPopup::kErrorSeconds;
  static constexpr double kNoticeSeconds = 15;

  explicit GameManager(Session& session) : session_(session) {}

  static GameManager* Instance();

  // Binds the pop-up that tells the player at start which save was used
  // or what was mended (may be null: the layout lacks it). A tap closes it.
  void BindStartNotice(engine::Node* menu, engine::Node* text);

  // Once, when the main screen starts.
  void Start();
  // Every frame, with the frame's elapsed seconds.
  void Update(float dt);

  void HandleOffline();
  void Save();
  int GetSecondsSinceLastCloudSave() const;
  // The application goes to the background (a phone puts the page away,
  // the window is minimised) or comes back. Going away saves at once.
  void OnApplicationPause(bool paused);
  // Saves now and waits until the file is written, so that a page or
  // process ended right after keeps everything; the offline time of the
  // next start counts from here. True when the save was written.
  bool SaveBeforeLeaving();

  static void ShowErrorMessage(const std::string& message);
  // Shows the start notice, when there is one, for 15 seconds.
  void ShowStartNotice(const std::string& text);

  bool paused = false;
  engine::Node* noticeMenu = nullptr;
  engine::Node* noticeText = nullptr;

 private:
  Session& session_;
};

}  // namespace game
