#pragma once
#include <string>

namespace game {

// The one click sound that every button plays.
class SoundManager {
 public:
  static constexpr const char* kClickSound = "Sounds/Click";

  SoundManager() = default;
  static SoundManager* soundManager();

  static void PlaySound();
  void PlayButtonClick();

  std::string audioSource = kClickSound;
};

// Attached to the buttons of list templates: a click sound per press.
class TemplateSoundHandler {
 public:
  static void OnButtonClick() { SoundManager::PlaySound(); }
};

}  // namespace game
