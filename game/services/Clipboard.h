#pragma once
#include <functional>
#include <string>

namespace game {

class Session;

// The system's clipboard, for a text a player hands to another (a
// blueprint): the front end writes it there. Without one (the headless
// driver, tests) the text is only kept, so a test can see it.
struct Clipboard {
  std::function<void(const std::string& text)> write;
  std::string lastCopied;

  static void Copy(Session& session, const std::string& text);
};

}  // namespace game
