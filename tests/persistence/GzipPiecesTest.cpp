#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "game/persistence/Gzip.h"
#include "game/persistence/GzipPieces.h"

namespace {

using game::persistence::GzipCompress;
using game::persistence::GzipCompressInPieces;
using game::persistence::GzipDecompress;
using Bytes = std::vector<std::uint8_t>;

// Records-like bytes: runs that repeat at distances both inside a piece and
// across the cuts, so a piece that lost its primed window would differ.
Bytes Records(std::size_t n) {
  Bytes data(n);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    data[i] = i >= 9000 && (x >> 16) % 4 != 0 ? data[i - 9000] : static_cast<std::uint8_t>(x >> 24);
  }
  return data;
}

// zlib on its own, as any other reader would: one member that ends exactly
// at the end of the bytes.
Bytes ZlibInflatesOneMember(const Bytes& file, std::size_t expected) {
  z_stream z{};
  inflateInit2(&z, 15 + 16);
  Bytes out(expected + 1);
  z.next_in = const_cast<Bytef*>(file.data());
  z.avail_in = static_cast<uInt>(file.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  out.resize(whole ? z.total_out : 0);
  inflateEnd(&z);
  return out;
}

TEST(GzipPieces, OneMemberAnyReaderReadsBack) {
  const std::size_t piece = 4096;
  const struct {
    const char* name;
    std::size_t size;
  } cases[] = {
      {"one byte", 1},          {"a piece less one", piece - 1}, {"one piece", piece},
      {"a piece and a byte", piece + 1}, {"many pieces, the last short", 20 * piece + 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes data = Records(c.size);
    const Bytes file = GzipCompressInPieces(data, 3, piece);
    EXPECT_EQ(ZlibInflatesOneMember(file, data.size()), data);
    auto back = GzipDecompress(file);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, data);
  }
  EXPECT_TRUE(GzipCompressInPieces({}, 3, piece).empty());
}

TEST(GzipPieces, SameBytesWhateverTheThreads) {
  const Bytes data = Records(300000);
  const Bytes alone = GzipCompressInPieces(data, 1, 8192);
  for (unsigned threads : {2u, 3u, 8u, 64u}) EXPECT_EQ(GzipCompressInPieces(data, threads, 8192), alone) << threads;
}

TEST(GzipPieces, WithinOnePieceTheBytesAreGzipCompresss) {
  const Bytes data = Records(100000);
  EXPECT_EQ(GzipCompressInPieces(data, 4, 100000), GzipCompress(data));
  EXPECT_EQ(GzipCompressInPieces(data, 4), GzipCompress(data));
}

TEST(GzipPieces, PrimedPiecesCostLittle) {
  // The window carried over each cut keeps the file near one stream's size.
  const Bytes data = Records(1 << 20);
  const double whole = static_cast<double>(GzipCompress(data).size());
  EXPECT_LT(static_cast<double>(GzipCompressInPieces(data, 4, 65536).size()), whole * 1.01);
}

}  // namespace
