#include "game/content/ContentLoader.h"

#include "game/content/ContentCheck.h"

namespace game::content {

namespace {

std::string WithCount(const ContentFaults& faults) {
  std::string message = faults.front().Message();
  if (faults.size() > 1) {
    message += " (and " + std::to_string(faults.size() - 1) + " more; the content validator lists them all)";
  }
  return message;
}

}  // namespace

std::string LoadAll(std::string* pictures) {
  const ContentFaults faults = CheckRules();
  if (!faults.empty()) return WithCount(faults);
  const ContentFaults missing = CheckPictures();
  if (pictures) {
    pictures->clear();
    if (!missing.empty()) {
      *pictures = "Pictures are missing from the game's files: stand-ins are shown. " + WithCount(missing);
    }
  }
  return {};
}

}  // namespace game::content
