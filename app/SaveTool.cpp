/*
 * Reads a save file, decodes its compressed graph and prints it as JSON, returning 2 for wrong
 * usage and 1 for a file that cannot be read or decoded.
 */
#include "app/SaveTool.h"

#include <string>

#include "engine/Storage.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/nrbf/CanonicalJson.h"

namespace app {

int RunSaveTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
  // The count is tested first, so argv[2] and argv[3] exist.
  if (argc != 4 || std::string(argv[2]) != "dump") {
    err << "usage: quillspark save dump FILE\n";
    return 2;
  }
  auto bytes = engine::Storage::ReadFile(argv[3]);
  if (!bytes) {
    err << "quillspark: cannot read " << argv[3] << "\n";
    return 1;
  }
  auto graph = game::persistence::DecodeCompressedGraph(*bytes);
  if (!graph) {
    err << "quillspark: " << argv[3] << " is no save file: " << graph.error() << "\n";
    return 1;
  }
  out << game::nrbf::CanonicalJson(*graph) << "\n";
  return 0;
}

}  // namespace app
