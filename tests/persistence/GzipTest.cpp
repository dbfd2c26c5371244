/*
 * Exercises gzip compression and decompression in memory, from a plain round trip to damaged and
 * oversized input. Most inputs start as GzipCompress output that is then joined, cut, altered or
 * given a tighter cap before it goes to GzipDecompress. The result is tested for success before
 * its bytes or its error text are read, since it holds only one of them. The tests share no state,
 * so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/persistence/Gzip.h"

namespace {

using game::persistence::GzipCompress;
using game::persistence::GzipDecompress;
using game::persistence::kMaxInflatedBytes;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(Gzip, RoundTripsAndWritesAGzipMember) {
  Bytes data;
  for (int i = 0; i < 200000; ++i) data.push_back(static_cast<std::uint8_t>((i * 7) % 251));
  Bytes packed = GzipCompress(data);
  // A gzip member has at least a ten-byte header and an eight-byte trailer, hence 18.
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed[0], 0x1f);
  EXPECT_EQ(packed[1], 0x8b);
  auto back = GzipDecompress(packed);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, data);
}

TEST(Gzip, EmptyInputCompressesToNothing) { EXPECT_TRUE(GzipCompress({}).empty()); }

TEST(Gzip, ReadsOnlyTheFirstMember) {
  Bytes both = GzipCompress(B("first"));
  Bytes second = GzipCompress(B("second"));
  both.insert(both.end(), second.begin(), second.end());
  both.push_back(0x00);  // and ignores junk after it
  auto back = GzipDecompress(both);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, B("first"));
}

TEST(Gzip, RefusesOutputPastTheCap) {
  Bytes zeros(1 << 20, 0);
  // The megabyte of zeros packs far below the 64 KiB cap, so it is the output that trips it, not
  // the input.
  auto back = GzipDecompress(GzipCompress(zeros), 1 << 16);
  ASSERT_FALSE(back);
  EXPECT_NE(back.error().find("inflates past"), std::string::npos);
  EXPECT_TRUE(GzipDecompress(GzipCompress(zeros), 1 << 20));  // exactly the cap is fine
}

// The reader sizes its buffer from the last four bytes of the file, which
// are the member's length only when nothing follows it: whatever they say,
// the first member comes back whole, or the cap refuses it.
TEST(Gzip, TrustsNoSizeTheTrailerClaims) {
  Bytes data;
  for (int i = 0; i < 300000; ++i) data.push_back(static_cast<std::uint8_t>((i * 13) % 241));
  const Bytes member = GzipCompress(data);
  // Puts two stray bytes and then the claim, low byte first, after the member, so the last four
  // bytes of the file are the claim and no longer the member's real length.
  auto followedBy = [&](std::uint32_t claim) {
    Bytes file = member;
    file.insert(file.end(), {0x00, 0x01});
    for (int b = 0; b < 4; ++b) file.push_back(static_cast<std::uint8_t>(claim >> (8 * b)));
    return file;
  };
  const struct {
    const char* name;
    Bytes input;
    std::size_t cap;
    bool reads;
  } cases[] = {
      {"claims one byte", followedBy(1), kMaxInflatedBytes, true},
      {"claims nothing", followedBy(0), kMaxInflatedBytes, true},
      {"claims 4 GiB", followedBy(0xffffffffu), kMaxInflatedBytes, true},
      {"claims one byte short", followedBy(static_cast<std::uint32_t>(data.size() - 1)), kMaxInflatedBytes, true},
      {"claims a size under the cap, is over it", followedBy(1000), data.size() - 1, false},
      {"claims exactly the cap", followedBy(static_cast<std::uint32_t>(data.size())), data.size(), true},
  };
  for (const auto& c : cases) {
    auto back = GzipDecompress(c.input, c.cap);
    EXPECT_EQ(static_cast<bool>(back), c.reads) << c.name;
    if (back) {
      EXPECT_EQ(*back, data) << c.name;
    } else {
      EXPECT_NE(back.error().find("inflates past"), std::string::npos) << c.name << ": " << back.error();
    }
  }
  // A member whose own trailer lies about its length is damaged.
  Bytes lying = member;
  // The last byte is the high byte of the little-endian length: 300000 is 0x000493e0, so the flip
  // makes it 0x400493e0, about 1 GiB more.
  lying[lying.size() - 1] ^= 0x40;
  EXPECT_FALSE(GzipDecompress(lying));
}

TEST(Gzip, BadInputGivesAnError) {
  const Bytes good = GzipCompress(B("some save records, long enough to deflate into a few blocks of data"));
  Bytes badCrc = good;
  // The trailer is four checksum bytes and then four length bytes, so the sixth byte from the end
  // is in the checksum and the length stays right.
  badCrc[badCrc.size() - 6] ^= 0x01;
  Bytes badData = good;
  // Index 12 lies past the ten fixed header bytes, so the header still reads as gzip.
  badData[12] ^= 0xff;
  struct Case {
    const char* name;
    Bytes input;
  } cases[] = {
      {"no bytes", {}},
      {"not gzip", B("PK\x03\x04 this is a zip file")},
      {"zlib without gzip header", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"header only", Bytes(good.begin(), good.begin() + 10)},
      {"truncated body", Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"truncated trailer", Bytes(good.begin(), good.end() - 3)},
      {"wrong checksum", badCrc},
      {"damaged data", badData},
  };
  for (const Case& c : cases) {
    auto r = GzipDecompress(c.input);
    EXPECT_FALSE(r) << c.name;
    if (!r) {
      // rfind from position 0 can match only at the start, so the prefix must open the message.
      EXPECT_EQ(r.error().rfind("gzip: ", 0), 0u) << c.name << ": " << r.error();
    }
  }
}

}  // namespace
