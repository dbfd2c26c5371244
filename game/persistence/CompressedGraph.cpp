/*
 * Saving chains the record writer into gzip and loading runs the two layers backwards; the first
 * step that fails ends the chain and its message becomes the error.
 */
#include "game/persistence/CompressedGraph.h"

#include <utility>

#include "game/persistence/Gzip.h"
#include "game/persistence/GzipPieces.h"
#include "game/persistence/nrbf/Writer.h"

namespace game::persistence {

Result<std::vector<std::uint8_t>> EncodeCompressedGraph(const nrbf::Graph& graph) {
  auto records = nrbf::Write(graph);
  if (!records) return Result<std::vector<std::uint8_t>>::Fail(records.error());
  // Records are never empty, so no output means zlib failed (out of memory).
  auto compressed = GzipCompressInPieces(*records, GzipPieceThreads());
  if (compressed.empty()) return Result<std::vector<std::uint8_t>>::Fail("gzip: compression failed");
  return compressed;
}

Result<nrbf::Graph> DecodeCompressedGraph(std::span<const std::uint8_t> bytes, const nrbf::ReadLimits& limits) {
  // The limits bound only the record layer; the inflated size is held by GzipDecompress's own
  // default cap.
  auto records = GzipDecompress(bytes);
  if (!records) return Result<nrbf::Graph>::Fail(records.error());
  auto graph = nrbf::Read(*records, limits);
  // The prefix tells a record error from an inflating one, whose messages start with "gzip: ".
  if (!graph) return Result<nrbf::Graph>::Fail("records " + graph.error());
  return std::move(*graph);
}

}  // namespace game::persistence
