#pragma once
#include "engine/Node.h"
#include "game/core/Session.h"

namespace testing_support {

inline constexpr const char* kWelcomePlayButton = "Main/WelcomeMenu/Menu/Box/PlayButton";

// A new game opens on the welcome menu, which covers the screen; a test
// that plays on from there closes it as a player does, with its button,
// and lets its fade end. Nothing happens when it is not up.
inline void DismissWelcomeMenu(game::Session& session) {
  engine::Node* play = session.scene.Root().FindPath(kWelcomePlayButton);
  if (play == nullptr || !play->IsActiveInHierarchy()) return;
  session.scene.Press(*play);
  session.scene.Update(1);
}

}  // namespace testing_support
