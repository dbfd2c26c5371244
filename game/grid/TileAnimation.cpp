#include "game/grid/TileAnimation.h"

#include "game/core/Session.h"

namespace game {

namespace {
struct InstalledTileAnimation {
  std::unique_ptr<TileAnimation> animation;
};
}  // namespace

TileAnimation* TileAnimation::Of(Session& session) {
  auto* installed = session.Find<InstalledTileAnimation>();
  return installed ? installed->animation.get() : nullptr;
}

void TileAnimation::Install(Session& session, std::unique_ptr<TileAnimation> animation) {
  session.Get<InstalledTileAnimation>().animation = std::move(animation);
}

}  // namespace game
