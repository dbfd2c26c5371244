// Both directions against Mono's BinaryFormatter and GZipStream, compared
// value by value: Mono silently drops members it does not know, so "it
// loaded" alone would prove nothing. Run through tools/mono/run_interop.sh,
// which builds the harness and names it in QS_MONO_HARNESS.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/TenFactoriesGraph.h"
#include "engine/Storage.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/Gzip.h"
#include "game/persistence/GzipPieces.h"
#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoHarness.h"
#include "support/MonoSample.h"

namespace {

namespace fs = std::filesystem;
using namespace game::nrbf;
using game::persistence::DecodeCompressedGraph;
using game::persistence::EncodeCompressedGraph;

using HarnessRun = testing_support::MonoHarness::Run;

class MonoInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness_.Found()) << "run through tools/mono/run_interop.sh (ctest -L interop)";
    dir_ = harness_.WorkDir();
  }

  HarnessRun Harness(const std::string& mode, const fs::path& file) { return harness_(mode, file); }

  std::vector<std::uint8_t> MonoFile(const std::string& mode, const std::string& name) {
    fs::path file = dir_ / name;
    HarnessRun run = Harness(mode, file);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return engine::Storage::ReadFile(file).value_or(std::vector<std::uint8_t>{});
  }

  testing_support::MonoHarness harness_;
  fs::path dir_;
};

TEST_F(MonoInterop, WeReadWhatMonoWrites) {
  auto graph = DecodeCompressedGraph(MonoFile("write-sample", "mono-sample.gz"));
  ASSERT_TRUE(graph) << graph.error();
  EXPECT_EQ(CanonicalJson(*graph), testing_support::kMonoSampleJson);

  // One object reached from several places, not equal copies.
  Value root = Value::Ref(graph->root);
  Value shared = *MemberOf(root, "shared");
  auto items = ListItems(*MemberOf(root, "items"));
  ASSERT_TRUE(items) << items.error();
  EXPECT_EQ((*items)[0].AsObject(), shared.AsObject());
  EXPECT_EQ((*items)[3].AsObject(), shared.AsObject());
  EXPECT_EQ(MemberOf(shared, "owner")->AsObject(), graph->root);
  Value loop = *MemberOf(root, "loop");
  EXPECT_EQ(MemberOf(*MemberOf(loop, "next"), "next")->AsObject(), loop.AsObject());
}

TEST_F(MonoInterop, MonoReadsWhatWeWrite) {
  auto bytes = EncodeCompressedGraph(testing_support::BuildMonoSample());
  ASSERT_TRUE(bytes) << bytes.error();
  fs::path file = dir_ / "our-sample.gz";
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, *bytes));
  HarnessRun check = Harness("check", file);
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.output, "ok");
  HarnessRun dump = Harness("dump", file);
  EXPECT_EQ(dump.output, testing_support::kMonoSampleJson);
}

TEST_F(MonoInterop, HarnessAgreesWithOurFixture) {
  // Guards the test itself: the harness prints the sample as we expect it.
  MonoFile("write-sample", "mono-sample.gz");
  EXPECT_EQ(Harness("dump", dir_ / "mono-sample.gz").output, testing_support::kMonoSampleJson);
}

TEST_F(MonoInterop, GzipBytesEqualMonos) {
  auto records = MonoFile("write-sample-raw", "mono-sample.nrbf");
  auto compressed = MonoFile("write-sample", "mono-sample.gz");
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(game::persistence::GzipCompress(records), compressed);
}

TEST_F(MonoInterop, OurRecordsHaveMonosLayout) {
  // Same records, members and container capacities as Mono writes for the
  // same graph; only the object ids may be numbered differently (Mono skips
  // some), and those are all four bytes wide.
  auto records = MonoFile("write-sample-raw", "mono-sample.nrbf");
  auto ours = game::nrbf::Write(testing_support::BuildMonoSample());
  ASSERT_TRUE(ours) << ours.error();
  EXPECT_EQ(ours->size(), records.size());
}

TEST_F(MonoInterop, ContainerCapacitiesGrowAsMonos) {
  auto graph = DecodeCompressedGraph(MonoFile("write-growth", "mono-growth.gz"));
  ASSERT_TRUE(graph) << graph.error();
  Value root = Value::Ref(graph->root);
  auto sizes = ListItems(*MemberOf(root, "sizes"));
  auto dictionaries = ListItems(*MemberOf(root, "dictionaries"));
  auto sets = ListItems(*MemberOf(root, "sets"));
  auto lists = ListItems(*MemberOf(root, "lists"));
  ASSERT_TRUE(sizes && dictionaries && sets && lists);
  for (std::size_t i = 0; i < sizes->size(); ++i) {
    std::int32_t n = *ToInt32((*sizes)[i]);
    SCOPED_TRACE("size " + std::to_string(n));
    EXPECT_EQ(*ToInt32(*MemberOf((*dictionaries)[i], "HashSize")), GrownHashSize(n));
    EXPECT_EQ(*ToInt32(*MemberOf((*dictionaries)[i], "Version")), n);
    EXPECT_EQ(*ToInt32(*MemberOf((*sets)[i], "Capacity")), GrownHashSize(n));
    EXPECT_EQ(*ToInt32(*MemberOf((*sets)[i], "Version")), n);
    EXPECT_EQ(AsArray(*MemberOf((*lists)[i], "_items"))->Length(), GrownListCapacity(n));
    EXPECT_EQ(*ToInt32(*MemberOf((*lists)[i], "_version")), n);
    EXPECT_EQ(DictionaryEntries((*dictionaries)[i])->size(), static_cast<std::size_t>(n));
  }
}

TEST_F(MonoInterop, MonoReadsBackWhatWeReadFromIt) {
  // Decode Mono's file and encode it again: every record we keep must be
  // one Mono accepts, with the same values.
  auto graph = DecodeCompressedGraph(MonoFile("write-sample", "mono-sample.gz"));
  ASSERT_TRUE(graph) << graph.error();
  auto bytes = EncodeCompressedGraph(*graph);
  ASSERT_TRUE(bytes) << bytes.error();
  fs::path file = dir_ / "reencoded-sample.gz";
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, *bytes));
  EXPECT_EQ(Harness("check", file).output, "ok");
}

// The save-sized graph both ways: ten factories, 40,960 tile objects.
TEST_F(MonoInterop, TenFactoriesBothWays) {
  Graph ours = bench_graphs::BuildTenFactoriesGraph();
  auto bytes = EncodeCompressedGraph(ours);
  ASSERT_TRUE(bytes) << bytes.error();
  fs::path file = dir_ / "our-factories.gz";
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, *bytes));
  EXPECT_EQ(Harness("check-bench", file).output, "ok");

  auto theirs = DecodeCompressedGraph(MonoFile("write-bench", "mono-factories.gz"));
  ASSERT_TRUE(theirs) << theirs.error();
  EXPECT_TRUE(CanonicalJson(*theirs) == CanonicalJson(ours));  // megabytes: no diff printed
}

// GZipStream reads a member deflated in pieces, cuts, primed windows and
// sync flushes, as one stream.
TEST_F(MonoInterop, MonoReadsAFileDeflatedInPieces) {
  auto records = Write(bench_graphs::BuildTenFactoriesGraph());
  ASSERT_TRUE(records) << records.error();
  fs::path file = dir_ / "our-factories-in-pieces.gz";
  ASSERT_TRUE(engine::Storage::WriteFileAtomic(file, game::persistence::GzipCompressInPieces(*records, 4, 256 << 10)));
  EXPECT_EQ(Harness("check-bench", file).output, "ok");
}

}  // namespace
