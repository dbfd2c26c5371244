// libFuzzer target for the statistics file read at start: the input as the
// whole file, and as the body inside a well-made header (so that mutations
// get past the checksum and into the counts and buckets). A crash,
// sanitizer report, hang or oversized allocation is a bug; a file that is
// read must write back to one that reads the same.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "game/statistics/StatisticsFile.h"

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::vector<std::uint8_t> Envelope(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file{'Q', 'S', 'S', 'T'};
  Put32(file, game::kStatisticsFileVersion);
  Put32(file, static_cast<std::uint32_t>(size));
  Put32(file, static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(size))));
  file.insert(file.end(), data, data + size);
  return file;
}

void Read(std::span<const std::uint8_t> bytes) {
  auto decoded = game::DecodeStatistics(bytes);
  if (!decoded) return;
  game::ProductionStatistics statistics;
  statistics.Restore(decoded->now, decoded->sources);
  auto again = game::DecodeStatistics(game::EncodeStatistics(statistics));
  if (!again || again->now != decoded->now || again->sources.size() != decoded->sources.size()) std::abort();
  for (std::size_t s = 0; s < decoded->sources.size(); ++s) {
    const auto& a = decoded->sources[s];
    const auto& b = again->sources[s];
    if (a.id != b.id || a.items.size() != b.items.size()) std::abort();
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      if (a.items[i].item != b.items[i].item || a.items[i].rings != b.items[i].rings) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Read({data, size});
  Read(Envelope(data, size));
  return 0;
}
