#pragma once
#include "engine/Node.h"

namespace game {

class Session;
class LocalAdvertising;

// The play-testing backend's rewarded video on screen: while one plays, a
// bar fills for kSeconds; at its end the video counts as watched and pays,
// and Skip ends it early without a reward.
class AdVideoScreen {
 public:
  static constexpr float kSeconds = 5;

  AdVideoScreen(engine::Node* root, LocalAdvertising* video);
  void Update(float dt);
  void SkipButton();

  float played = 0;  // seconds of the video shown so far

 private:
  void Show(bool shown);
  engine::Node* root_;
  engine::Node* fill_ = nullptr;
  engine::Node* timeLeft_ = nullptr;
  LocalAdvertising* video_;
};

}  // namespace game
