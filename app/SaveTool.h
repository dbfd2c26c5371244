#pragma once
#include <ostream>

namespace app {

// `quillspark save dump FILE`: prints every value of a save file as one
// line of canonical JSON (shared objects marked). Returns the exit code;
// an unreadable file says why on `err`.
int RunSaveTool(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace app
