/*
 * Polls the local advert backend each frame: while it reports a video playing, the bar and
 * countdown advance, and the end or the Skip button hides the screen before telling the backend.
 */
#include "game/screens/AdVideoScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/services/Advertising.h"
#include "game/services/UiText.h"

namespace game {

AdVideoScreen::AdVideoScreen(engine::Node* root, LocalAdvertising* video) : root_(root), video_(video) {
  if (root_ == nullptr) return;
  fill_ = root_->FindPath("Bar/Fill");
  timeLeft_ = root_->FindChild("TimeLeft");
}

void AdVideoScreen::Show(bool shown) { UiText::SetActive(root_, shown); }

void AdVideoScreen::Update(float dt) {
  if (video_ == nullptr || !video_->Playing()) {
    played = 0;
    Show(false);
    return;
  }
  Show(true);
  // Capped so that the bar cannot overfill: 4.9 s plus a 0.3 s frame gives 5, not 5.2.
  played = std::min(kSeconds, played + dt);
  if (fill_) fill_->rect.anchorMaxX = played / kSeconds;
  // Rounded up: at 1.2 s played, 3.8 s remain and "4 s" shows.
  UiText::SetText(timeLeft_, std::to_string(static_cast<int>(std::ceil(kSeconds - played))) + " s");
  if (played >= kSeconds) {
    played = 0;
    Show(false);
    video_->WatchToEnd();
  }
}

void AdVideoScreen::SkipButton() {
  if (video_ == nullptr || !video_->Playing()) return;
  played = 0;
  Show(false);
  video_->Skip();
}

}  // namespace game
