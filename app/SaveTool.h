#pragma once
#include <ostream>

namespace app {

// `quillspark save dump FILE`: prints every value of a save file as one
// line of canonical JSON (shared objects marked). Returns the exit code;
// an unreadable file says why on `err`.
// `quillspark save export FILE [--data-dir DIR]` copies the data folder's
// save to FILE; `save import FILE [--data-dir DIR]` makes FILE the save,
// the one before it kept as backup 1. Both read the whole save first and
// refuse a bad one with the game's own words, changing nothing.
int RunSaveTool(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
