#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderCore.h"
#include "support/TempDir.h"
#include "tools/staging/PictureSheetPacker.h"

namespace {

namespace fs = std::filesystem;

// A picture of its own colours: a gradient whose alpha falls to zero on
// the left column, so that premultiplying and the all-zero transparent
// pixels of a sheet are both exercised.
std::vector<std::uint8_t> Gradient(int w, int h, int seed) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = static_cast<std::uint8_t>(seed * 40 + x * 7);
      p[1] = static_cast<std::uint8_t>(200 - y * 5);
      p[2] = static_cast<std::uint8_t>(seed * 90 + x * y);
      p[3] = static_cast<std::uint8_t>(x == 0 ? 0 : 255 * x / (w - 1));
    }
  }
  return rgba;
}

struct Fixture {
  testing_support::TempDir dir;
  fs::path authored = dir.Path() / "authored", staged = dir.Path() / "staged";
  std::vector<staging::PictureFile> files;

  void Add(const std::string& path, int w, int h, int seed) {
    fs::path file = authored / (path + ".png");
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(engine::WritePng(file, w, h, Gradient(w, h, seed), false));
    files.push_back({path, file});
  }
};

// Every block a core uploads to the GPU, in order: what is drawn.
struct Uploads {
  std::vector<std::vector<std::uint8_t>> blocks;
  engine::Atlas::Upload Recorder() {
    return [this](int page, int x, int y, int w, int h, const std::uint8_t* rgba) {
      std::vector<std::uint8_t> block{static_cast<std::uint8_t>(page), static_cast<std::uint8_t>(x),
                                      static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h)};
      block.insert(block.end(), rgba, rgba + static_cast<std::size_t>(w) * h * 4);
      blocks.push_back(std::move(block));
    };
  }
};

TEST(PictureSheets, PackedPicturesReachTheGpuAsTheirPngsDo) {
  Fixture f;
  f.Add("Items/ItemSprites/Gear", 16, 16, 1);
  f.Add("Items/ItemSprites/Gear Copy", 16, 16, 1);  // the same pixels: stored once
  f.Add("Items/ItemSprites/Wide", 48, 16, 2);
  f.Add("UI/Button", 24, 12, 3);
  f.Add("Tile", 8, 8, 4);  // at the root
  staging::PackSummary summary;
  ASSERT_EQ(staging::PackPictureSheets(f.files, f.staged, summary), "");
  EXPECT_EQ(summary.pictures, 5);
  EXPECT_EQ(summary.distinct, 4);
  EXPECT_EQ(summary.sheets, 3);

  engine::ContentStore authored(f.authored), staged(f.staged);
  Uploads fromPngs, fromSheets;
  engine::RenderCore a(authored, 256, fromPngs.Recorder()), b(staged, 256, fromSheets.Recorder());
  // Asked in an order unlike the sheets', with and without the extension.
  for (const char* path : {"UI/Button", "Items/ItemSprites/Wide", "Tile.png", "Items/ItemSprites/Gear Copy",
                           "Items/ItemSprites/Gear"}) {
    engine::SpriteId sa = a.SpriteFor(path), sb = b.SpriteFor(path);
    EXPECT_TRUE(b.IsLoaded(sb)) << path;
    EXPECT_EQ(sa, sb) << path;
  }
  ASSERT_EQ(fromSheets.blocks.size(), fromPngs.blocks.size());
  for (std::size_t i = 0; i < fromPngs.blocks.size(); ++i) EXPECT_EQ(fromSheets.blocks[i], fromPngs.blocks[i]) << "block " << i;
}

TEST(PictureSheets, TheStoreListsAndFindsPackedPicturesAsFiles) {
  Fixture f;
  f.Add("Buildings/Sprites/Drill 1", 8, 8, 1);
  f.Add("Buildings/Sprites/Drill 2", 8, 8, 2);
  f.Add("Buildings/Sprites/Deeper/Drill 3", 8, 8, 3);
  staging::PackSummary summary;
  ASSERT_EQ(staging::PackPictureSheets(f.files, f.staged, summary), "");
  // A record beside the pictures, on disk in the staged folder (where
  // the packer made no folder of its own).
  fs::create_directories(f.staged / "Buildings/Sprites");
  ASSERT_TRUE(std::ofstream(f.staged / "Buildings/Sprites/Drill 1.json") << "{}");
  ASSERT_TRUE(std::ofstream(f.staged / "Buildings/Sprites/Drill 2.txt") << "notes");

  engine::ContentStore store(f.staged);
  std::vector<std::string> listed;
  for (const auto& asset : store.ListFolder("Buildings/Sprites")) listed.push_back(asset.file.filename().string());
  EXPECT_EQ(listed, (std::vector<std::string>{"Drill 1.json", "Drill 1.png", "Drill 2.png", "Drill 2.txt"}));
  const struct {
    const char* path;
    bool found;
    const char* file;  // the file name Find reports
  } cases[] = {
      {"Buildings/Sprites/Drill 2", true, "Drill 2.png"},  // before the .txt on disk, by name
      {"Buildings/Sprites/Drill 2.png", true, "Drill 2.png"},
      {"Buildings/Sprites/Drill 1", true, "Drill 1.json"},  // the first file by name, as for files on disk
      {"Buildings/Sprites/Deeper/Drill 3", true, "Drill 3.png"},
      {"Buildings/Sprites/Drill 3", false, ""},
      {"Buildings/Sprites/Drill 2.json", false, ""},
      {"../staged/Buildings/Sprites/Drill 2", false, ""},
  };
  for (const auto& c : cases) {
    auto asset = store.Find(c.path);
    ASSERT_EQ(asset.has_value(), c.found) << c.path;
    if (asset) {
      EXPECT_EQ(asset->file.filename().string(), c.file) << c.path;
    }
  }
}

TEST(PictureSheets, AnIndexLineThatIsUnsafeOrMalformedIsIgnored) {
  testing_support::TempDir dir;
  fs::create_directories(dir.Path() / "PictureSheets");
  std::ofstream(dir.Path() / engine::ContentStore::kPictureSheetIndex)
      << "PictureSheets/A.png 0 0 8 8 Good/One\n"
         "PictureSheets/A.png 0 0 8 Short/Line\n"
         "PictureSheets/A.png 0 0 0 8 Empty/Size\n"
         "../A.png 0 0 8 8 Sheet/Outside\n"
         "PictureSheets/A.png 0 0 8 8 ../Picture/Outside\n";
  engine::ContentStore store(dir.Path());
  EXPECT_NE(store.FindPacked("Good/One"), nullptr);
  for (const char* path : {"Short/Line", "Empty/Size", "Sheet/Outside", "../Picture/Outside"}) {
    EXPECT_EQ(store.FindPacked(path), nullptr) << path;
  }
  // The sheet itself is missing: the picture is listed but draws as missing.
  Uploads uploads;
  engine::RenderCore core(store, 256, uploads.Recorder());
  EXPECT_FALSE(core.IsLoaded(core.SpriteFor("Good/One")));
}

}  // namespace
