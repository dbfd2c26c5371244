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
  static constexpr double kNoticeSeconds = 15;

  // Binds to the star counter text and the error pop-up of the main scene.
  GameManager(engine::Node* starCounter, engine::Node* errorMenu, engine::Node* errorText);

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
  int GetSecondsSinceLastCloudSave() const { return static_cast<int>(time); }
  // The application goes to the background (a phone puts the page away,
  // the window is minimised) or comes back. Going away saves at once.
  void OnApplicationPause(bool paused);
  // Saves now and waits until the file is written, so that a page or
  // process ended right after keeps everything; the offline time of the
  // next start counts from here. True when the save was written.
  bool SaveBeforeLeaving();

  // Shows a refusal on the error pop-up for 5 seconds of game time. Each
  // call has its own timer, so an earlier timer may hide a later message.
  static void ShowErrorMessage(const std::string& message);
  // Shows the start notice, when there is one, for 15 seconds.
  void ShowStartNotice(const std::string& text);

  PowerMenuHandler* powerMenuHandler = nullptr;
  engine::Node* contractStars = nullptr;
  float time = 0;
  float resourceLoop = 0;
  engine::Node* errorMenu = nullptr;
  engine::Node* errorText = nullptr;
  engine::Node* noticeMenu = nullptr;
  engine::Node* noticeText = nullptr;
  bool paused = false;
};

}  // namespace game
