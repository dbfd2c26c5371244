#pragma once

namespace game {

// Background production: every active factory except the open one applies
// its rate model for a span of seconds.
class UpdateManager {
 public:
  static void HandleOnlineFactoryResources(double seconds);
};

}  // namespace game
