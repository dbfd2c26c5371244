/*
 * Takes a button press from the static PlaySound to the current session's instance, which plays
 * its clip unless the settings switch sound off.
 */
#include "game/services/SoundManager.h"

#include "game/core/Session.h"
#include "game/services/GameSettings.h"

namespace game {

SoundManager* SoundManager::soundManager() {
  return Session::HasCurrent() ? Session::Current().Find<SoundManager>() : nullptr;
}

void SoundManager::PlaySound() {
  if (SoundManager* sound = soundManager()) sound->PlayButtonClick();
}

void SoundManager::PlayButtonClick() {
  // With no GameSettings in the session, the click still plays.
  Session& session = Session::Current();
  // The player's sound switch: off, every click stays silent.
  if (const GameSettings* settings = session.Find<GameSettings>(); settings && !settings->sound) return;
  session.audio.Play(audioSource);
}

}  // namespace game
