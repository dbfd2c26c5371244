#pragma once
#include <initializer_list>
#include <string>

namespace game {

// What the player is told when the game starts: which save was used when
// it was not the plain one (a backup, or a new game beside a damaged
// file), and any repair the start made to the loaded state. Held by the
// session; empty after a clean start.
struct StartNotice {
  std::string fromLoad;  // set by every load of the save file
  std::string repair;    // set by the start sequence
  std::string settings;  // what was wrong in the settings file
  std::string pictures;  // pictures missing from the content, drawn as stand-ins

  // The parts there are, a line each, or empty.
  std::string Text() const {
    std::string text;
    for (const std::string* part : {&fromLoad, &repair, &settings, &pictures}) {
      if (part->empty()) continue;
      if (!text.empty()) text += "\n";
      text += *part;
    }
    return text;
  }
};

}  // namespace game
