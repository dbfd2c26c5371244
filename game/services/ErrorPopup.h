#pragma once
#include <string>

#include "engine/Node.h"

namespace game {

class Session;

// The one channel for refusals: a short text on the error pop-up for 5
// seconds of game time. Each message has its own timer, so an earlier
// timer may hide a later message.
class ErrorPopup {
 public:
  static constexpr double kErrorSeconds = 5;

  ErrorPopup(engine::Node* menu, engine::Node* text);

  static void Show(Session& session, const std::string& message);

  engine::Node* errorMenu = nullptr;
  engine::Node* errorText = nullptr;
};

}  // namespace game
