/*
 * Attaches press handlers to layout nodes, giving a node its button part first if it has none.
 */
#include "game/services/ButtonBinding.h"

namespace game {

void BindButton(engine::Node* node, std::function<void()> handler) {
  if (node == nullptr) return;
  if (!node->button) node->button.emplace();
  node->button->onPress = std::move(handler);
}

void BindCommandButton(engine::Node* node, std::function<void()> handler, std::function<bool()> wouldBeDone) {
  if (node == nullptr) return;
  // Copied, not moved: the refused press below needs the same handler.
  BindButton(node, handler);
  node->button->enabledWhen = std::move(wouldBeDone);
  node->button->onRefusedPress = std::move(handler);
}

}  // namespace game
