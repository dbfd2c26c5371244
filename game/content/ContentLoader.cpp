/*
 * Runs the full content check and boils it down to one text: of three faults, the first is spelled
 * out and "2 more" are counted.
 */
#include "game/content/ContentLoader.h"

#include "game/content/ContentCheck.h"

namespace game::content {

std::string LoadAll() {
  ContentFaults faults = CheckContent();
  if (faults.empty()) return {};
  std::string message = faults.front().Message();
  if (faults.size() > 1) {
    message += " (and " + std::to_string(faults.size() - 1) + " more; the content validator lists them all)";
  }
  return message;
}

}  // namespace game::content
