#include "game/content/ContentLoader.h"

#include <filesystem>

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

std::string PicturesNotice(const ContentFaults& missing) {
  if (missing.empty()) return {};
  // The player's line stays short enough for the smallest phone: the file
  // of the first, and the validator for the rest.
  std::string text = "Pictures are missing from the game's files: stand-ins are shown (for " +
                     std::filesystem::path(missing.front().file).filename().string();
  if (missing.size() > 1) text += " and " + std::to_string(missing.size() - 1) + " more";
  return text + ").";
}

std::string LoadAll(std::string* pictures) {
  const ContentFaults faults = CheckRules();
  if (!faults.empty()) return WithCount(faults);
  const ContentFaults missing = CheckPictures();
  if (pictures) *pictures = PicturesNotice(missing);
  return {};
}

}  // namespace game::content
