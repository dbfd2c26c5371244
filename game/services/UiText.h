#pragma once
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/Sprite.h"

namespace game {

// Small writers the screens share; each does nothing where the layout
// lacks the node.
namespace UiText {

// The picture a spawner shows before it is told what to make.
inline constexpr const char* kDefaultItemSprite = "Icons/DefaultItemIcon";

// A number as plain as it reads: 2.5, 0.25, 12 (at most seven digits).
std::string General(double value);

void SetText(engine::Node* node, std::string_view text);
void SetActive(engine::Node* node, bool active);
void SetPicture(engine::Node* node, engine::SpriteRef sprite);
void SetPicture(engine::Node* node, std::string_view path);
// A box with its text in its first child: shown, with the text.
void ShowBox(engine::Node* box, std::string_view text);
// A number held in a hidden text (an entry's id), or -1.
int ReadId(const engine::Node* node);

}  // namespace UiText

}  // namespace game
