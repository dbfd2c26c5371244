// The statistics file's writer off the main thread: the newest bytes are
// the ones that stay, whether waited for or left to the writer's end.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Storage.h"
#include "game/statistics/StatisticsWriter.h"
#include "support/TempDir.h"

namespace game {
namespace {

std::vector<std::uint8_t> Bytes(int n) { return std::vector<std::uint8_t>(1000 + n, static_cast<std::uint8_t>(n)); }

TEST(StatisticsWriter, TheNewestBytesAreTheFilesOnceWaitedForOrAtItsEnd) {
  for (bool waited : {true, false}) {
    SCOPED_TRACE(waited ? "waited for" : "left to the writer's end");
    testing_support::TempDir dir;
    const auto file = dir.Path() / "statistics.Quillspark";
    {
      StatisticsWriter writer;
      for (int n = 0; n < 40; ++n) writer.Submit(Bytes(n), file);
      if (waited) {
        writer.WaitIdle();
        EXPECT_GE(writer.Written(), 1u);
        EXPECT_EQ(engine::Storage::ReadFile(file), std::optional(Bytes(39)));
      }
    }
    EXPECT_EQ(engine::Storage::ReadFile(file), std::optional(Bytes(39)));
  }
}

TEST(StatisticsWriter, AFileThatCannotBeWrittenIsNotCounted) {
  testing_support::TempDir dir;
  StatisticsWriter writer;
  writer.Submit(Bytes(1), dir.Path() / "no such folder" / "statistics.Quillspark");
  writer.WaitIdle();
  EXPECT_EQ(writer.Written(), 0u);
  writer.Submit(Bytes(2), dir.Path() / "statistics.Quillspark");
  writer.WaitIdle();
  EXPECT_EQ(writer.Written(), 1u);
}

}  // namespace
}  // namespace game
