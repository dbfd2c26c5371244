// The game's entry in the browser, where it is the page: there is no
// terminal for the save tool, the headless driver or a run without a
// window to talk to, and leaving them (and the standard streams they
// bring) out of the code makes the download smaller. main.cpp is the
// entry everywhere else.
#include <cstdio>

#include "app/Options.h"
#include "app/WindowedGame.h"

int main(int argc, char** argv) {
  app::Options options = app::ParseOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "quillspark: %s\n", options.error.c_str());
    return 2;
  }
  return app::RunWindowed(options);
}
