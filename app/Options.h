#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/Session.h"

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  game::SessionOptions session;
  double runSeconds = 0;  // the plain run: 0 runs until interrupted
  int maxFrames = 0;      // windowed: stop after this many frames (0: until closed)
  std::string screenshot; // windowed: the last frame goes to this PNG
  float fixedDt = 0;       // windowed: every frame counts as this many seconds (tests); 0: real time
  std::string layout;     // a layout file to put on the open factory at start
  int windowWidth = 0, windowHeight = 0;  // windowed: the window's size in points (0: the platform's)
  bool holdLoading = false;  // headless: answer at once, with the loading screen still up
  std::string error;      // a bad command line
};

Options ParseOptions(int argc, char** argv);
// What the options ask of a started game (a layout to put down); an empty
// text, or what went wrong.
std::string ApplyStartOptions(const Options& options);
const char* UsageText();

}  // namespace app
