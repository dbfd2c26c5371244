#include "game/animation/ItemHandOff.h"

#include "game/core/Session.h"

namespace game {

namespace {
struct InstalledItemHandOff {
  std::unique_ptr<ItemHandOff> handOff;
};
}  // namespace

ItemHandOff* ItemHandOff::Of(Session& session) {
  auto* installed = session.Find<InstalledItemHandOff>();
  return installed ? installed->handOff.get() : nullptr;
}

void ItemHandOff::Install(Session& session, std::unique_ptr<ItemHandOff> handOff) {
  session.Get<InstalledItemHandOff>().handOff = std::move(handOff);
}

}  // namespace game
