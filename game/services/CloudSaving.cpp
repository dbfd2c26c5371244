#include "game/services/CloudSaving.h"

#include "game/core/Session.h"

namespace game {

namespace {

struct CloudSavingState {
  bool initialLoadDone = false;
};

}  // namespace

bool CloudSaving::IsInitiallyLoaded(Session& session) { return session.Get<CloudSavingState>().initialLoadDone; }

void CloudSaving::MarkInitiallyLoaded(Session& session) { session.Get<CloudSavingState>().initialLoadDone = true; }

}  // namespace game
