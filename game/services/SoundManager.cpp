#include "game/services/SoundManager.h"

#include "game/core/Session.h"

namespace game {

SoundManager* SoundManager::soundManager() {
  return Session::HasCurrent() ? Session::Current().Find<SoundManager>() : nullptr;
}

void SoundManager::PlaySound() {
  if (SoundManager* sound = soundManager()) sound->PlayButtonClick();
}

void SoundManager::PlayButtonClick() { Session::Current().audio.Play(audioSource); }

}  // namespace game
