#include "game/statistics/StatisticsFile.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Storage.h"
#include "game/core/Session.h"

namespace game {

namespace {

constexpr std::uint8_t kMagic[4] = {'Q', 'S', 'S', 'T'};
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kSeriesBytes = 4 + sizeof(float) * kFigureCount * kWindowCount * kBucketsPerWindow;
// The largest body the caps allow; a file claiming more is damaged.
constexpr std::size_t kMaxBody =
    8 + 4 + ProductionStatistics::kMaxSources * (8 + ProductionStatistics::kMaxItemsPerSource * kSeriesBytes);

// The same bits as another type (the web build's standard library has
// no bit cast yet).
template <typename To, typename From>
To SameBits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads little-endian values off a span; any read past the end marks it
// failed and gives 0.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool failed = false;

  std::uint64_t Take(int count) {
    if (failed || bytes.size() - at < static_cast<std::size_t>(count)) {
      failed = true;
      return 0;
    }
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i) v |= std::uint64_t{bytes[at + i]} << (8 * i);
    at += count;
    return v;
  }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() { return SameBits<float>(U32()); }
  double F64() { return SameBits<double>(Take(8)); }
};

std::vector<std::uint8_t> Body(const ProductionStatistics& statistics) {
  std::vector<std::uint8_t> body;
  PutU64(body, SameBits<std::uint64_t>(statistics.Now()));
  PutU32(body, static_cast<std::uint32_t>(statistics.Sources().size()));
  for (const StatisticsSource& source : statistics.Sources()) {
    PutU32(body, static_cast<std::uint32_t>(source.id));
    PutU32(body, static_cast<std::uint32_t>(source.items.size()));
    for (const ItemSeries& series : source.items) {
      PutU32(body, static_cast<std::uint32_t>(series.item));
      for (const auto& figure : series.rings) {
        for (const ItemSeries::Ring& ring : figure) {
          for (float v : ring) PutU32(body, SameBits<std::uint32_t>(v));
        }
      }
    }
  }
  return body;
}

std::optional<DecodedStatistics> ParseBody(std::span<const std::uint8_t> body) {
  Reader in{body};
  DecodedStatistics out;
  out.now = in.F64();
  if (in.failed || !(out.now >= 0 && out.now <= ProductionStatistics::kMaxClock)) return std::nullopt;
  const std::uint32_t sourceCount = in.U32();
  if (sourceCount > ProductionStatistics::kMaxSources) return std::nullopt;
  for (std::uint32_t s = 0; s < sourceCount && !in.failed; ++s) {
    StatisticsSource& source = out.sources.emplace_back();
    source.id = in.I32();
    const std::uint32_t itemCount = in.U32();
    if (source.id < kMainWarehouse || itemCount > ProductionStatistics::kMaxItemsPerSource) return std::nullopt;
    for (std::size_t k = 0; k + 1 < out.sources.size(); ++k) {
      if (out.sources[k].id == source.id) return std::nullopt;
    }
    for (std::uint32_t i = 0; i < itemCount && !in.failed; ++i) {
      const int item = in.I32();
      if (item < 0 || source.Find(item) != nullptr) return std::nullopt;
      ItemSeries& series = source.items.emplace_back();
      series.item = item;
      for (auto& figure : series.rings) {
        for (ItemSeries::Ring& ring : figure) {
          for (float& v : ring) {
            v = in.F32();
            if (!std::isfinite(v) || v < 0) return std::nullopt;
          }
        }
      }
    }
  }
  // Nothing may follow the last source.
  if (in.failed || in.at != body.size()) return std::nullopt;
  return out;
}

// The whole zlib stream, which must end exactly where the bytes do and
// hold no more than the caps allow.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> packed) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  std::vector<std::uint8_t> body;
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  while (status == Z_OK) {
    if (body.size() >= kMaxBody) break;
    const std::size_t had = body.size();
    body.resize(std::min(kMaxBody, std::max<std::size_t>(had * 2, 64 * 1024)));
    z.next_out = body.data() + had;
    z.avail_out = static_cast<uInt>(body.size() - had);
    status = inflate(&z, Z_NO_FLUSH);
    body.resize(body.size() - z.avail_out);
  }
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  return body;
}

}  // namespace

std::vector<std::uint8_t> EncodeStatistics(const ProductionStatistics& statistics) {
  const std::vector<std::uint8_t> body = Body(statistics);
  uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
  std::vector<std::uint8_t> packed(packedSize);
  // Most buckets are zero, which the fastest level already packs tightly.
  compress2(packed.data(), &packedSize, body.data(), static_cast<uLong>(body.size()), Z_BEST_SPEED);
  packed.resize(packedSize);
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  PutU32(out, kStatisticsFileVersion);
  PutU32(out, static_cast<std::uint32_t>(packed.size()));
  PutU32(out, Crc(packed));
  out.insert(out.end(), packed.begin(), packed.end());
  return out;
}

std::optional<DecodedStatistics> DecodeStatistics(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  Reader header{bytes.subspan(4, kHeaderSize - 4)};
  const std::uint32_t version = header.U32();
  const std::uint32_t length = header.U32();
  const std::uint32_t crc = header.U32();
  // A newer game's file is left for that game to read.
  if (version == 0 || version > kStatisticsFileVersion) return std::nullopt;
  const std::span<const std::uint8_t> packed = bytes.subspan(kHeaderSize);
  if (packed.size() != length || Crc(packed) != crc) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> body = Inflate(packed);
  if (!body) return std::nullopt;
  return ParseBody(*body);
}

std::filesystem::path StatisticsFilePath(const std::filesystem::path& dataDir) { return dataDir / kStatisticsFileName; }

bool WriteStatisticsFile(Session& session) {
  ProductionStatistics& statistics = ProductionStatistics::Of(session);
  if (!session.storage.EnsureExists()) return false;
  const std::vector<std::uint8_t> bytes = EncodeStatistics(statistics);
  if (!engine::Storage::WriteFileAtomic(StatisticsFilePath(session.storage.PersistentDataPath()), bytes)) return false;
  ++statistics.filesWritten;
  return true;
}

void LoadStatisticsFile(Session& session) {
  ProductionStatistics& statistics = ProductionStatistics::Of(session);
  const auto bytes = engine::Storage::ReadFile(StatisticsFilePath(session.storage.PersistentDataPath()));
  std::optional<DecodedStatistics> decoded = bytes ? DecodeStatistics(*bytes) : std::nullopt;
  if (decoded) statistics.Restore(decoded->now, std::move(decoded->sources));
  else statistics.Restore(0, {});
}

}  // namespace game
