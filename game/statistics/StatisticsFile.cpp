/*
 * Encodes the production statistics as a little-endian file with a checksum and reads it back. The
 * 16-byte header holds the magic, version, body length and CRC; the body holds the clock, then the
 * sources with their items and rings. A ring is stored as a bit mask followed by its nonzero
 * buckets. Saving encodes in the caller and submits the bytes to the session's StatisticsWriter;
 * loading first waits for that writer, and a missing or refused file leaves empty statistics at
 * clock 0.
 */
#include "game/statistics/StatisticsFile.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/Storage.h"
#include "game/core/Session.h"
#include "game/statistics/StatisticsWriter.h"

namespace game {

namespace {

constexpr std::uint8_t kMagic[4] = {'Q', 'S', 'S', 'T'};
constexpr std::size_t kHeaderSize = 16;
constexpr int kRingsPerSeries = kFigureCount * kWindowCount;
// One bit per bucket, so a ring of 5 would give 0b11111. The shift needs fewer than 32 buckets per
// ring.
constexpr std::uint32_t kWholeRing = (std::uint32_t{1} << kBucketsPerWindow) - 1;
// The largest body the caps allow: every bucket of every ring filled.
constexpr std::size_t kMaxSeriesBytes = 4 + kRingsPerSeries * (4 + 4 * kBucketsPerWindow);
// 8 bytes of clock and 4 of source count, then for each source 8 bytes of id and item count before
// its series.
constexpr std::size_t kMaxBody =
    8 + 4 + ProductionStatistics::kMaxSources * (8 + ProductionStatistics::kMaxItemsPerSource * kMaxSeriesBytes);

// The same bits as another type (the web build's standard library has
// no bit cast yet).
template <typename To, typename From>
To SameBits(From from) {
  // memcpy below reads as many bytes as the target has, so a smaller source would be read past its
  // end.
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
  // The inner call with a null buffer is how zlib gives the starting value of the checksum.
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// Little-endian values into a buffer sized beforehand.
struct Writer {
  // Moves on with each Put and is not checked against an end, so the buffer must already hold room
  // for what is written.
  std::uint8_t* at;
  void Put(std::uint64_t v, int count) {
    // Lowest byte first: 0x0102 put as 4 bytes becomes 02 01 00 00.
    for (int i = 0; i < count; ++i) *at++ = static_cast<std::uint8_t>(v >> (8 * i));
  }
  void U32(std::uint32_t v) { Put(v, 4); }
};

// Reads little-endian values off a span; any read past the end marks it
// failed and gives 0.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  bool failed = false;

  std::uint64_t Take(int count) {
    // at never exceeds the size, so the subtraction cannot wrap. The failure sticks, which lets a
    // caller read several fields and check once.
    if (failed || bytes.size() - at < static_cast<std::size_t>(count)) {
      failed = true;
      return 0;
    }
    std::uint64_t v = 0;
    // Each byte is widened to 64 bits before the shift, which reaches 56 in an 8-byte value.
    for (int i = 0; i < count; ++i) v |= std::uint64_t{bytes[at + i]} << (8 * i);
    at += count;
    return v;
  }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Take(4)); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32() { return SameBits<float>(U32()); }
  double F64() { return SameBits<double>(Take(8)); }
};

std::uint32_t MaskOf(const ItemSeries::Ring& ring) {
  std::uint32_t mask = 0;
  for (int b = 0; b < kBucketsPerWindow; ++b) {
    // Bit b stands for slot b, not for the bucket's age: slots 0 and 3 filled give 0b1001.
    if (ring[b] != 0) mask |= std::uint32_t{1} << b;
  }
  return mask;
}

// Must match WriteBody field for field: the writer has no bounds check, and the parser refuses a
// body with bytes left over.
std::size_t BodySize(const ProductionStatistics& statistics) {
  std::size_t size = 8 + 4;
  for (const StatisticsSource& source : statistics.Sources()) {
    size += 8;
    for (const ItemSeries& series : source.items) {
      size += 4 + 4 * kRingsPerSeries;
      for (const auto& figure : series.rings) {
        for (const ItemSeries::Ring& ring : figure) size += 4 * std::popcount(MaskOf(ring));
      }
    }
  }
  return size;
}

// Rings go out in slot order, unrotated. That works because the clock is stored with them and
// gives the same heads after Restore.
void WriteBody(const ProductionStatistics& statistics, Writer out) {
  out.Put(SameBits<std::uint64_t>(statistics.Now()), 8);
  out.U32(static_cast<std::uint32_t>(statistics.Sources().size()));
  for (const StatisticsSource& source : statistics.Sources()) {
    out.U32(static_cast<std::uint32_t>(source.id));
    out.U32(static_cast<std::uint32_t>(source.items.size()));
    for (const ItemSeries& series : source.items) {
      out.U32(static_cast<std::uint32_t>(series.item));
      for (const auto& figure : series.rings) {
        for (const ItemSeries::Ring& ring : figure) {
          out.U32(MaskOf(ring));
          for (float v : ring) {
            // The same test as in MaskOf, so the values follow the mask's set bits from lowest to
            // highest.
            if (v != 0) out.U32(SameBits<std::uint32_t>(v));
          }
        }
      }
    }
  }
}

std::optional<DecodedStatistics> ParseBody(std::span<const std::uint8_t> body) {
  Reader in{body};
  DecodedStatistics out;
  out.now = in.F64();
  // Written as a negated range so that a NaN clock is refused too.
  if (in.failed || !(out.now >= 0 && out.now <= ProductionStatistics::kMaxClock)) return std::nullopt;
  const std::uint32_t sourceCount = in.U32();
  // Counts are held to the caps before their loops run, so a number from the file cannot make the
  // vectors grow beyond them.
  if (sourceCount > ProductionStatistics::kMaxSources) return std::nullopt;
  for (std::uint32_t s = 0; s < sourceCount && !in.failed; ++s) {
    StatisticsSource& source = out.sources.emplace_back();
    source.id = in.I32();
    const std::uint32_t itemCount = in.U32();
    if (source.id < kMainWarehouse || itemCount > ProductionStatistics::kMaxItemsPerSource) return std::nullopt;
    // Compares with the earlier sources only, as the last one is the source being read. FindSource
    // returns the first match, so a second source with the same id would stay hidden.
    for (std::size_t k = 0; k + 1 < out.sources.size(); ++k) {
      if (out.sources[k].id == source.id) return std::nullopt;
    }
    for (std::uint32_t i = 0; i < itemCount && !in.failed; ++i) {
      const int item = in.I32();
      // Looked up before the new series is added, or the item would find itself.
      if (item < 0 || source.Find(item) != nullptr) return std::nullopt;
      ItemSeries& series = source.items.emplace_back();
      series.item = item;
      for (auto& figure : series.rings) {
        for (ItemSeries::Ring& ring : figure) {
          const std::uint32_t mask = in.U32();
          // The loop below would pass over such bits, and the values they announce would be read
          // as the next fields.
          if ((mask & ~kWholeRing) != 0) return std::nullopt;
          for (int b = 0; b < kBucketsPerWindow; ++b) {
            if ((mask >> b & 1) == 0) continue;
            // Only buckets with something in them are listed.
            ring[b] = in.F32();
            // A read past the end gives 0, so a cut-off value is refused here as well.
            if (!(ring[b] > 0) || !std::isfinite(ring[b])) return std::nullopt;
          }
        }
      }
    }
  }
  // Nothing may follow the last source.
  if (in.failed || in.at != body.size()) return std::nullopt;
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeStatistics(const ProductionStatistics& statistics) {
  // Sized first and written in place: a big game's file is written on
  // the main thread at every save.
  const std::size_t bodySize = BodySize(statistics);
  std::vector<std::uint8_t> out(kHeaderSize + bodySize);
  std::copy(kMagic, kMagic + 4, out.begin());
  WriteBody(statistics, Writer{out.data() + kHeaderSize});
  // Filled in after the body, since the checksum needs the finished bytes. The three fields take
  // the 12 bytes between the magic and the body.
  Writer header{out.data() + 4};
  header.U32(kStatisticsFileVersion);
  header.U32(static_cast<std::uint32_t>(bodySize));
  header.U32(Crc({out.data() + kHeaderSize, bodySize}));
  return out;
}

std::optional<DecodedStatistics> DecodeStatistics(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
  // These are exactly the 12 bytes of the three fields, and the size test above covers them, so no
  // header read can fail.
  Reader header{bytes.subspan(4, kHeaderSize - 4)};
  const std::uint32_t version = header.U32();
  const std::uint32_t length = header.U32();
  const std::uint32_t crc = header.U32();
  // A newer game's file is left for that game to read.
  if (version == 0 || version > kStatisticsFileVersion) return std::nullopt;
  const std::span<const std::uint8_t> body = bytes.subspan(kHeaderSize);
  // The size tests come first, so the checksum runs only over a body of the stated and allowed
  // length.
  if (body.size() != length || length > kMaxBody || Crc(body) != crc) return std::nullopt;
  return ParseBody(body);
}

std::filesystem::path StatisticsFilePath(const std::filesystem::path& dataDir) { return dataDir / kStatisticsFileName; }

bool WriteStatisticsFile(Session& session) {
  if (!session.storage.EnsureExists()) return false;
  // The true returned below means the bytes were submitted; how the write itself went is not
  // reported here.
  session.Get<StatisticsWriter>().Submit(EncodeStatistics(ProductionStatistics::Of(session)),
                                         StatisticsFilePath(session.storage.PersistentDataPath()));
  return true;
}

void WaitForStatisticsFile(Session& session) {
  // Without a writer in the session nothing was submitted, so there is nothing to wait for.
  if (StatisticsWriter* writer = session.Find<StatisticsWriter>()) writer->WaitIdle();
}

std::uint64_t StatisticsFilesWritten(Session& session) {
  StatisticsWriter* writer = session.Find<StatisticsWriter>();
  return writer ? writer->Written() : 0;
}

void LoadStatisticsFile(Session& session) {
  // Reading while a submitted write is unfinished could miss the latest state.
  WaitForStatisticsFile(session);
  ProductionStatistics& statistics = ProductionStatistics::Of(session);
  const auto bytes = engine::Storage::ReadFile(StatisticsFilePath(session.storage.PersistentDataPath()));
  std::optional<DecodedStatistics> decoded = bytes ? DecodeStatistics(*bytes) : std::nullopt;
  // Both branches replace the clock and the sources, so nothing from before the load remains.
  if (decoded) statistics.Restore(decoded->now, std::move(decoded->sources));
  else statistics.Restore(0, {});
}

}  // namespace game
