#pragma once
#include <memory>

#include "game/core/Session.h"

namespace game {

// An interface a higher folder implements and installs into the session,
// for a lower folder to call without including what lies above it.
template <typename Interface>
struct Installed {
  std::unique_ptr<Interface> implementation;
};

// The installed implementation, or null before one is installed.
template <typename Interface>
Interface* InstalledIn(Session& session) {
  auto* installed = session.Find<Installed<Interface>>();
  return installed ? installed->implementation.get() : nullptr;
}

template <typename Interface>
void InstallIn(Session& session, std::unique_ptr<Interface> implementation) {
  session.Get<Installed<Interface>>().implementation = std::move(implementation);
}

}  // namespace game
