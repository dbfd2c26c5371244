#pragma once
#include <functional>
#include <string>

namespace game {

class Session;

// Links that leave the game (the player chat, the privacy policy, the
// terms): the front end opens them in the system browser. Without one (the
// headless driver, tests) a link is only kept, so a test can see it.
struct OutsideLinks {
  std::function<void(const std::string& url)> openInBrowser;
  std::string lastOpened;

  static void Open(Session& session, const std::string& url);
};

}  // namespace game
