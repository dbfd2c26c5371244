#pragma once
#include "game/services/TriggeredMenu.h"

namespace game {

// The menu the three tutorials start from; it opens from the welcome menu
// and from the options menu's Tutorials button.
class TutorialMenu : public TriggeredMenu {
 public:
  using TriggeredMenu::TriggeredMenu;
};

}  // namespace game
