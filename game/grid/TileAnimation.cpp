/*
 * Both functions only forward to the Installed helpers with the session, so no state is kept here.
 */
#include "game/grid/TileAnimation.h"

#include "game/core/Installed.h"

namespace game {

TileAnimation* TileAnimation::Of(Session& session) { return InstalledIn<TileAnimation>(session); }

void TileAnimation::Install(Session& session, std::unique_ptr<TileAnimation> animation) {
  InstallIn(session, std::move(animation));
}

}  // namespace game
