#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/core/Result.h"
#include "game/persistence/nrbf/Graph.h"
#include "game/persistence/nrbf/Reader.h"

namespace game::persistence {

// The save file's two layers together: an [MS-NRBF] graph inside one gzip
// member, byte for byte what BinaryFormatter through GZipStream writes.
Result<std::vector<std::uint8_t>> EncodeCompressedGraph(const nrbf::Graph& graph);

// Never throws and never trusts the input: see GzipDecompress and nrbf::Read.
Result<nrbf::Graph> DecodeCompressedGraph(std::span<const std::uint8_t> bytes, const nrbf::ReadLimits& limits = {});

}  // namespace game::persistence
