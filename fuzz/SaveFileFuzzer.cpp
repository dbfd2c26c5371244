// libFuzzer target for the game's own loader on arbitrary bytes: gzip,
// records and the mapping onto the save's classes, then the load applied
// to a live game state (rebuilding graphs, nodes, records and models).
// Any crash, sanitizer report, hang or oversized allocation is a bug.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

#include "game/core/Session.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/simulation/DataHandler.h"

namespace {

game::Session& FuzzSession() {
  static game::Session* session = [] {
    game::SessionOptions options;
    options.assetsDir = std::filesystem::temp_directory_path() / "qs-fuzz-no-content";
    options.dataDir = std::filesystem::temp_directory_path() / "qs-fuzz-data";
    return new game::Session(options);
  }();
  return *session;
}

void Apply(const game::SavedData& saved) {
  game::Session& session = FuzzSession();
  (void)session;
  game::DataHandler& data = game::DataHandler::Instance() ? *game::DataHandler::Instance()
                                                          : game::Session::Current().Emplace<game::DataHandler>();
  data.SetLoaded(saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  FuzzSession();
  if (auto saved = game::DataHandler::GetDataFromSave(bytes)) Apply(*saved);
  // The records alone, so mutations get past the gzip checksum.
  if (auto graph = game::nrbf::Read(bytes)) {
    if (auto saved = game::persistence::ReadSaveGraph(*graph)) Apply(*saved);
  }
  return 0;
}
