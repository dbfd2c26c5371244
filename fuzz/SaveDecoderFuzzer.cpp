// libFuzzer target for everything that reads save bytes: the gzip layer
// with the records inside, the records alone (so mutations get past the
// gzip checksum), and the checked container views over whatever graph
// comes out. Any crash, sanitizer report, hang or oversized allocation is
// a bug.
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/persistence/CompressedGraph.h"
#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/persistence/nrbf/Reader.h"

namespace {

void Walk(const game::nrbf::Graph& graph) {
  // Prints every value, reading every List, Dictionary, HashSet and tuple
  // through the same checked views the game's loader uses.
  volatile std::size_t sink = game::nrbf::CanonicalJson(graph).size();
  (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  if (auto graph = game::persistence::DecodeCompressedGraph(bytes)) Walk(*graph);
  if (auto graph = game::nrbf::Read(bytes)) Walk(*graph);
  return 0;
}
