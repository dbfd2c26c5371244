#pragma once
#include <cstdint>
#include <span>

#include "game/persistence/nrbf/Graph.h"
#include "game/persistence/nrbf/Result.h"

namespace game::nrbf {

struct ReadLimits {
  // Inline records (structs inside structs) nest no deeper than this, so a
  // hostile stream cannot exhaust the stack.
  int maxDepth = 64;
  // Null elements kept inside arrays before a later non-null element: a
  // null run costs two bytes of input but one value each in memory, so it
  // gets a budget of its own: this, and past a million never more than
  // sixteen per byte of input. Trailing nulls cost nothing (see ArrayObject).
  std::int64_t maxInteriorNulls = std::int64_t{1} << 24;
};

// Decodes one [MS-NRBF] stream: the header, records up to MessageEnd, then
// every member reference resolved to its object. Bytes after MessageEnd
// are ignored, as the reference reader does. Any malformed input gives an
// error naming the byte offset; every count and length is checked against
// the bytes that remain before anything is allocated for it.
Result<Graph> Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace game::nrbf
