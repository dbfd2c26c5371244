/*
 * Looks up the session's tally by its type.
 */
#include "game/animation/ItemTally.h"

#include "game/core/Session.h"

namespace game {

ItemTally& ItemTally::Of(Session& session) { return session.Get<ItemTally>(); }

}  // namespace game
