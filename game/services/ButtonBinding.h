#pragma once
#include <functional>

#include "engine/Node.h"

namespace game {

// Binds a handler to a button of a layout; a layout without that button
// simply lacks the control.
void BindButton(engine::Node* node, std::function<void()> handler);

// Binds a button that posts a command: it looks refused while the command's
// check would refuse it, and a press on it then still posts the command,
// whose refusal the handler shows on the error pop-up.
void BindCommandButton(engine::Node* node, std::function<void()> handler, std::function<bool()> wouldBeDone);

}  // namespace game
