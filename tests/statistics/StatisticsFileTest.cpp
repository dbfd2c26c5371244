// The statistics' file: what is written reads back the same, and a file
// that is missing, damaged, cut short or from a newer game gives none.
#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/statistics/StatisticsFile.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Ends with the clock at 5700. The figures from 5000 have left the 5m window but not the longer
// ones, and the spread covers 2100 to 5700, so the rings to be written differ in which buckets
// they fill.
ProductionStatistics Sample() {
  ProductionStatistics s;
  s.Advance(5000);
  s.Record(0, 2, Figure::Made, 12.5);
  s.Record(0, 2, Figure::Used, 3);
  s.Advance(700);
  s.Record(kMainWarehouse, 7, Figure::Made, 40);
  s.Spread(1, 9, Figure::Made, 3600, 3600);
  return s;
}

// Lowest byte first: 0x01020304 goes out as 04 03 02 01. The tests below patch single bytes and
// rely on this order.
void Put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A file around any body, its length and checksum right.
Bytes Wrap(const Bytes& body, std::uint32_t version = kStatisticsFileVersion) {
  // The header takes 16 bytes: magic at 0, version at 4, body length at 8, checksum at 12. The
  // checksum covers the body alone. The bad files below are made by changing bytes at these
  // offsets.
  Bytes out{'Q', 'S', 'S', 'T'};
  Put32(out, version);
  Put32(out, static_cast<std::uint32_t>(body.size()));
  Put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// A body of `sources` sources with `items` items each, every ring of which
// lists the buckets of `mask`, each holding `bucket`.
Bytes OneSeriesBody(int source, int item, float bucket, std::uint32_t sources = 1, std::uint32_t items = 1,
                    std::uint32_t mask = 0b101) {
  // The offsets within the body matter to the tests that patch it: the clock at 0, the number of
  // sources at 8, the first source's id at 12, its number of items at 16 and its first item's id
  // at 20.
  Bytes body;
  const std::uint64_t now = std::bit_cast<std::uint64_t>(100.0);
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<std::uint8_t>(now >> (8 * i)));
  Put32(body, sources);
  // Each source gets the same id, and so does each item, so a count above 1 makes a body with
  // duplicates.
  for (std::uint32_t s = 0; s < sources; ++s) {
    // A negative id keeps its bits through the cast: -2 is written as 0xFFFFFFFE.
    Put32(body, static_cast<std::uint32_t>(source));
    Put32(body, items);
    for (std::uint32_t k = 0; k < items; ++k) {
      Put32(body, static_cast<std::uint32_t>(item));
      for (int ring = 0; ring < kFigureCount * kWindowCount; ++ring) {
        // Only the buckets whose bit is set follow the mask, lowest first. The default 0b101 is
        // followed by two floats, for buckets 0 and 2. The loop goes over all 32 bits so that a
        // mask can also name a bucket past the ring.
        Put32(body, mask);
        for (int b = 0; b < 32; ++b) {
          if (mask >> b & 1) Put32(body, std::bit_cast<std::uint32_t>(bucket));
        }
      }
    }
  }
  return body;
}

TEST(StatisticsFile, WhatIsWrittenReadsBackTheSame) {
  const ProductionStatistics written = Sample();
  // Decoding gives only the clock and the sources; Restore then puts them into a store, as the
  // comparison needs one to work out its points.
  const auto decoded = DecodeStatistics(EncodeStatistics(written));
  ASSERT_TRUE(decoded.has_value());
  ProductionStatistics read;
  read.Restore(decoded->now, decoded->sources);
  EXPECT_EQ(read.Now(), written.Now());
  ASSERT_EQ(read.Sources().size(), written.Sources().size());
  for (std::size_t s = 0; s < written.Sources().size(); ++s) {
    const StatisticsSource& a = written.Sources()[s];
    const StatisticsSource& b = read.Sources()[s];
    EXPECT_EQ(a.id, b.id);
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      EXPECT_EQ(a.items[i].item, b.items[i].item);
      for (int w = 0; w < kWindowCount; ++w) {
        for (Figure f : {Figure::Made, Figure::Used}) {
          // Compared exactly, without a tolerance: the file holds the bits of each bucket, so
          // nothing is rounded on the way.
          EXPECT_EQ(written.Points(a.items[i], f, w), read.Points(b.items[i], f, w));
        }
      }
    }
  }
  // The clock goes on from where it was: the next bucket comes round alike.
  ProductionStatistics again = Sample();
  again.Advance(10);
  read.Advance(10);
  EXPECT_EQ(again.Points(again.Sources()[0].items[0], Figure::Made, 0),
            read.Points(read.Sources()[0].items[0], Figure::Made, 0));
}

TEST(StatisticsFile, AnEmptyGameWritesAFileThatReadsAsEmpty) {
  const auto decoded = DecodeStatistics(EncodeStatistics(ProductionStatistics{}));
  // An empty game is a value with no sources, which is different from the missing value that a bad
  // file gives.
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->now, 0);
  EXPECT_TRUE(decoded->sources.empty());
}

TEST(StatisticsFile, BadFilesReadAsNone) {
  const Bytes good = EncodeStatistics(Sample());
  // Works on a copy, so each case has just its own damage. The header's length and checksum stay
  // those of the good file unless the change touches them.
  const auto changed = [&good](const std::function<void(Bytes&)>& change) {
    Bytes b = good;
    change(b);
    return b;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The cases made with changed() are for the checks on the header, length and checksum. Those
  // made with Wrap() carry a right length and checksum, so only the reading of the body can refuse
  // them.
  const Case cases[] = {
      {"empty", {}},
      {"the magic alone", {'Q', 'S', 'S', 'T'}},
      {"another magic", changed([](Bytes& b) { b[0] = 'X'; })},
      {"a newer version", changed([](Bytes& b) { b[4] = kStatisticsFileVersion + 1; })},
      {"version 0", changed([](Bytes& b) { b[4] = 0; })},
      {"cut short", changed([](Bytes& b) { b.resize(b.size() - 3); })},
      {"cut to its header", changed([](Bytes& b) { b.resize(16); })},
      {"bytes after the body", changed([](Bytes& b) { b.push_back(0); })},
      {"a flipped bit in the body", changed([](Bytes& b) { b[20] ^= 0x10; })},
      {"a wrong checksum", changed([](Bytes& b) { b[12] ^= 1; })},
      {"a mask naming a bucket past the ring", Wrap(OneSeriesBody(0, 2, 1, 1, 1, 1u << kBucketsPerWindow))},
      {"a bucket listed with nothing in it", Wrap(OneSeriesBody(0, 2, 0))},
      {"a body cut inside a series", [] {
         Bytes body = OneSeriesBody(0, 2, 1);
         // Takes away the last float, while the last ring's mask still promises two.
         body.resize(body.size() - 4);
         return Wrap(body);
       }()},
      {"a body with bytes after the last source", [] {
         Bytes body = OneSeriesBody(0, 2, 1);
         body.push_back(0);
         return Wrap(body);
       }()},
      {"a bucket that is not a number", Wrap(OneSeriesBody(0, 2, nan))},
      {"a bucket below zero", Wrap(OneSeriesBody(0, 2, -1))},
      {"a negative item", Wrap(OneSeriesBody(0, -4, 1))},
      {"a source below the main warehouse", Wrap(OneSeriesBody(-2, 2, 1))},
      {"one item twice", Wrap(OneSeriesBody(0, 2, 1, 1, 2))},
      {"one source twice", Wrap(OneSeriesBody(0, 2, 1, 2, 1))},
      {"more sources than the game keeps",
       Wrap(OneSeriesBody(0, 2, 1, static_cast<std::uint32_t>(ProductionStatistics::kMaxSources + 1), 0))},
      {"more items than the game keeps", [] {
         Bytes body = OneSeriesBody(0, 2, 1, 1, 0);
         // Bytes 16 and 17 are the low half of the item count, which the body was built with as 0.
         body[16] = static_cast<std::uint8_t>(ProductionStatistics::kMaxItemsPerSource + 1);
         body[17] = static_cast<std::uint8_t>((ProductionStatistics::kMaxItemsPerSource + 1) >> 8);
         return Wrap(body);
       }()},
      {"a clock past any game", [] {
         Bytes body = OneSeriesBody(0, 2, 1);
         // A finite number, so it is its size that has to be refused.
         const std::uint64_t far = std::bit_cast<std::uint64_t>(2e157);
         for (int i = 0; i < 8; ++i) body[i] = static_cast<std::uint8_t>(far >> (8 * i));
         return Wrap(body);
       }()},
      {"a clock below zero", [] {
         Bytes body = OneSeriesBody(0, 2, 1);
         // The top byte of the clock holds the sign bit, which turns 100 into -100.
         body[7] |= 0x80;
         return Wrap(body);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(DecodeStatistics(c.bytes).has_value());
  }
  // The well-made bodies these were cut from read.
  EXPECT_TRUE(DecodeStatistics(Wrap(OneSeriesBody(0, 2, 1))).has_value());
  // The widest mask allowed, with each of the ring's buckets listed; the refused mask above has
  // only the next bit up.
  EXPECT_TRUE(DecodeStatistics(Wrap(OneSeriesBody(0, 2, 1, 1, 1, (1u << kBucketsPerWindow) - 1))).has_value());
  // The main warehouse's id is the lowest one accepted, where -2 above is refused.
  EXPECT_TRUE(DecodeStatistics(Wrap(OneSeriesBody(kMainWarehouse, 2, 1))).has_value());
}

}  // namespace
}  // namespace game
