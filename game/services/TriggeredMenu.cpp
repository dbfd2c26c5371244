/*
 * Records the open state, then fires the matching trigger on the root; without a root only the
 * flag changes.
 */
#include "game/services/TriggeredMenu.h"

#include "game/core/Session.h"

namespace game {

void TriggeredMenu::Open() {
  open = true;
  Fire("Open");
}

void TriggeredMenu::Close() {
  open = false;
  Fire("Close");
}

void TriggeredMenu::Fire(const char* trigger) {
  if (root_) session_.scene.FireTrigger(*root_, trigger);
}

}  // namespace game
