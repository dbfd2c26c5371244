/*
 * Stores and finds a session's hand-off by its type; Install takes ownership from the caller.
 */
#include "game/animation/ItemHandOff.h"

#include "game/core/Installed.h"

namespace game {

ItemHandOff* ItemHandOff::Of(Session& session) { return InstalledIn<ItemHandOff>(session); }

void ItemHandOff::Install(Session& session, std::unique_ptr<ItemHandOff> handOff) {
  InstallIn(session, std::move(handOff));
}

}  // namespace game
