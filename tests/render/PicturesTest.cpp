/*
 * Checks the picture and sound helpers on buffers in memory: packing into atlas pages, decoding
 * and shrinking images, drawing built-in shapes, writing PNG files and making or parsing click
 * sounds. Expected values are small enough to work out by hand. The decoding test also needs the
 * content folder named by QS_RENDER_TEST_DATA, and the PNG test writes a temporary file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/render/Atlas.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "platform/ClickSound.h"

namespace {

// The fixed seed gives the same sizes on each run. Sides range from 8 to 63, so the 64 x 64 buffer
// covers the largest picture. Sixty of them average about 75,600 pixels in total against 65,536 on
// a page, which is why a second page is expected.
TEST(Atlas, PlacesPicturesApartAndOpensPagesWhenFull) {
  engine::Atlas atlas(256);
  std::vector<engine::Atlas::Region> placed;
  std::mt19937 rng(5);
  std::vector<std::uint8_t> pixels(64 * 64 * 4, 200);
  for (int i = 0; i < 60; ++i) {
    int w = 8 + static_cast<int>(rng() % 56), h = 8 + static_cast<int>(rng() % 56);
    auto r = atlas.Add(w, h, pixels.data());
    ASSERT_TRUE(r);
    EXPECT_GE(r->x, engine::Atlas::kPadding);
    EXPECT_LE(r->x + r->w, 256 - engine::Atlas::kPadding);
    EXPECT_LE(r->y + r->h, 256 - engine::Atlas::kPadding);
    for (const auto& o : placed) {
      if (o.page != r->page) continue;
      // Borders included, no two blocks share a pixel.
      const int p = engine::Atlas::kPadding;
      // Each block is its picture grown by p on all sides. Two blocks are apart when one ends
      // before the other starts on at least one axis, so neighbours lie at least 2p apart there.
      bool apart = r->x - p >= o.x + o.w + p || o.x - p >= r->x + r->w + p || r->y - p >= o.y + o.h + p ||
                   o.y - p >= r->y + r->h + p;
      EXPECT_TRUE(apart) << "picture " << i;
    }
    placed.push_back(*r);
  }
  EXPECT_GT(atlas.PageCount(), 1);
  // A new page would not help here: the picture fills the full 256 and leaves no room for its
  // border, so Add returns nothing.
  EXPECT_FALSE(atlas.Add(256, 10, pixels.data())) << "wider than a page with its border";
}

TEST(Atlas, RepeatsEdgePixelsIntoTheBorder) {
  engine::Atlas atlas(64);
  // A 2 x 1 picture: red, then blue.
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::vector<std::uint8_t> block;
  int bw = 0;
  // Set before Add so that the upload is caught. The pixels are copied out for the checks that
  // follow Add.
  atlas.SetUpload([&](int, int, int, int w, int h, const std::uint8_t* rgba) {
    bw = w;
    block.assign(rgba, rgba + w * h * 4);
  });
  auto r = atlas.Add(2, 1, pixels);
  ASSERT_TRUE(r);
  ASSERT_EQ(bw, 2 + 2 * engine::Atlas::kPadding);
  // Red alone tells the two pixels apart: 255 in the left one, 0 in the right one.
  auto at = [&](int x, int y) { return block[(y * bw + x) * 4 + 0]; };  // red channel
  EXPECT_EQ(at(0, 0), 255) << "left border repeats the left pixel";
  EXPECT_EQ(at(bw - 1, 0), 0) << "right border repeats the right pixel";
  EXPECT_EQ(at(engine::Atlas::kPadding, engine::Atlas::kPadding), 255);
  EXPECT_LT(r->u0, r->u1);
  EXPECT_LT(r->v0, r->v1);
}

TEST(Image, DecodesPngPremultiplied) {
  engine::ContentStore store(QS_RENDER_TEST_DATA);
  auto bytes = store.LoadBytes("Items/Ore");
  ASSERT_TRUE(bytes);
  auto image = engine::DecodeImage(*bytes);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 32);
  // With premultiplied alpha no colour channel can exceed the alpha: white at alpha 128 is stored
  // as 128, 128, 128, 128.
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) ASSERT_LE(image->rgba[i + c], image->rgba[i + 3]) << "colour above its alpha";
  }
  EXPECT_EQ(image->rgba[3], 0) << "the corner of the round item is clear";
  EXPECT_FALSE(engine::DecodeImage(std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Image, ShrinksToFitByWholeFactors) {
  engine::Image big{300, 100, std::vector<std::uint8_t>(300 * 100 * 4, 90)};
  // The factor is the smallest whole number that fits: 300 / 2 = 150 is still above 128, 300 / 3 =
  // 100 fits, and the height becomes 100 / 3 = 33, rounded down. A limit of 300 leaves the width
  // alone.
  auto small = engine::ShrinkToFit(big, 128);
  EXPECT_EQ(small.width, 100);
  EXPECT_EQ(small.height, 33);
  EXPECT_EQ(small.rgba[0], 90) << "an even colour stays the same";
  EXPECT_EQ(engine::ShrinkToFit(big, 300).width, 300);
}

TEST(Image, StandInShapesAreDrawn) {
  using engine::BuiltinShape;
  for (BuiltinShape s : {BuiltinShape::Disc, BuiltinShape::Star, BuiltinShape::Bolt, BuiltinShape::Arrow}) {
    auto img = engine::MakeBuiltin(s, 32, {255, 200, 0, 255});
    int covered = 0;
    // Counts pixels that are more than half opaque. Of 1024, more than 128 must be covered, but
    // not all.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) covered += img.rgba[i] > 128;
    EXPECT_GT(covered, 32 * 32 / 8) << static_cast<int>(s);
    EXPECT_LT(covered, 32 * 32) << static_cast<int>(s);
    EXPECT_EQ(img.rgba[3], 0) << "corners stay clear";
  }
}

TEST(PngWriter, WritesFramebufferRowsTopFirst) {
  // Two rows read bottom-up from a framebuffer: the first is the bottom one.
  const std::vector<std::uint8_t> rows = {0, 0, 255, 255, /* bottom: blue */ 255, 0, 0, 255 /* top: red */};
  auto file = std::filesystem::temp_directory_path() / "qs_png_writer_test.png";
  std::string error;
  ASSERT_TRUE(engine::WritePng(file, 1, 2, rows, true, &error)) << error;
  auto bytes = engine::ReadWholeFile(file);
  // Removed before the checks, so a failed decode leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(bytes);
  auto image = engine::DecodeImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->rgba[0], 255) << "top row is red";
  // Index 6 is the blue channel of the second pixel, which is the lower row of this one-pixel-wide
  // image.
  EXPECT_EQ(image->rgba[6], 255) << "bottom row is blue";
  EXPECT_FALSE(engine::WritePng(file, 4, 4, rows, false, &error)) << "too few pixels";
}

TEST(ClickSound, IsTheSameShortClickEveryTime) {
  auto a = platform::MakeClickSamples(44100), b = platform::MakeClickSamples(44100);
  EXPECT_EQ(a, b);
  // 40 milliseconds of sound: 1764 samples at 44100 a second.
  EXPECT_EQ(a.size(), 44100u * 40 / 1000);
  EXPECT_LT(std::abs(a.back()), 200) << "fades out, no pop at the end";
}

TEST(ClickSound, WavRoundTripsAndOtherFilesAreRefused) {
  auto samples = platform::MakeClickSamples(22050);
  auto wav = platform::MakeWav(samples, 22050);
  auto pcm = platform::ParseWav(wav);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->sampleRate, 22050);
  EXPECT_EQ(pcm->channels, 1);
  EXPECT_EQ(pcm->samples, samples);

  auto truncated = wav;
  truncated.resize(50);
  auto floatFormat = wav;
  // The tag follows the 12-byte RIFF header and the 8-byte chunk header, hence offset 20. Plain
  // PCM has 1 there.
  floatFormat[20] = 3;  // format tag: IEEE float
  for (const auto& bad : {truncated, floatFormat, std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}}) {
    EXPECT_FALSE(platform::ParseWav(bad));
  }
}

}  // namespace
