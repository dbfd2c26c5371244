// The file-level cases: whatever lies in the save file, decoding gives a
// graph or an error, and the game then starts as if there were no save.
#include <gtest/gtest.h>

#include <string>

#include "game/persistence/CompressedGraph.h"
#include "game/persistence/Gzip.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoSample.h"

namespace {

using game::persistence::DecodeCompressedGraph;
using game::persistence::EncodeCompressedGraph;
using game::persistence::GzipCompress;
using Bytes = std::vector<std::uint8_t>;

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(CompressedGraph, UnreadableFilesGiveAnError) {
  const Bytes good = *EncodeCompressedGraph(testing_support::BuildMonoSample());
  const Bytes records = *game::nrbf::Write(testing_support::BuildMonoSample());
  struct Case {
    const char* name;
    Bytes file;
    const char* error;
  } cases[] = {
      {"zero bytes", {}, "gzip: no bytes"},
      {"not gzip", B("{\"contractStars\": 5}"), "gzip: "},
      {"records without gzip", records, "gzip: "},
      {"gzip of something else", GzipCompress(B("hello, this is not a graph")), "not an NRBF stream header"},
      {"gzip of nothing", {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "unexpected end"},
      {"gzip of half a graph", GzipCompress(Bytes(records.begin(), records.begin() + records.size() / 2)),
       "records at byte"},
      {"truncated file", Bytes(good.begin(), good.begin() + good.size() - 9), "gzip: "},
  };
  for (const Case& c : cases) {
    auto r = DecodeCompressedGraph(c.file);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
  }
}

TEST(CompressedGraph, SameGraphGivesTheSameBytes) {
  // The cloud copy is compared and replaced by bytes: encoding is stable.
  EXPECT_EQ(*EncodeCompressedGraph(testing_support::BuildMonoSample()),
            *EncodeCompressedGraph(testing_support::BuildMonoSample()));
}

}  // namespace
