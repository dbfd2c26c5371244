/*
 * Builds a fault's one-line text, leaving out the field when it is empty.
 */
#include "game/content/ContentFault.h"

namespace game {

std::string ContentFault::Message() const {
  std::string text = file;
  if (!field.empty()) text += ": field \"" + field + "\"";
  text += ": " + problem;
  return text;
}

}  // namespace game
