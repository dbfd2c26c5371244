/*
 * Writes text, visibility and pictures into layout nodes that may be absent, and converts numbers
 * to and from their text form.
 */
#include "game/services/UiText.h"

#include <charconv>
#include <cstdio>

namespace game {

namespace UiText {

// Seven significant digits, not decimals: 1234567.8 gives "1234568", while 12345678 switches to
// "1.234568e+07".
std::string General(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

void SetText(engine::Node* node, std::string_view text) {
  if (node) node->SetText(std::string(text));
}

void SetActive(engine::Node* node, bool active) {
  if (node) node->SetActive(active);
}

void SetPicture(engine::Node* node, engine::SpriteRef sprite) {
  // A null sprite becomes an empty path, which replaces the former picture.
  SetPicture(node, sprite ? std::string_view(sprite->path) : std::string_view());
}

void SetPicture(engine::Node* node, std::string_view path) {
  if (node == nullptr) return;
  if (!node->image) node->image.emplace();
  node->image->sprite = std::string(path);
}

void ShowBox(engine::Node* box, std::string_view text) {
  if (box == nullptr) return;
  box->Show();
  SetText(box->Child(0), text);
}

int ReadId(const engine::Node* node) {
  if (node == nullptr) return -1;
  const std::string& text = node->GetText();
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12" gives 12, while "12a", " 12", empty text and an int
  // overflow give -1.
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

}  // namespace UiText

}  // namespace game
