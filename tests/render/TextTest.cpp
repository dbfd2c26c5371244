/*
 * Checks how text is read into tokens, broken into lines and placed in a box. The markup cases
 * drain a reader and compare its tokens as one string. The layout cases load a system font, then
 * look at line widths, line offsets and item rectangles; they are skipped where that font is not
 * installed, while the markup cases still run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMarkup.h"

namespace {

using engine::MarkupReader;
using engine::TextToken;

// Tokens written compactly: a character as itself (non-ASCII as U+XXXX),
// a sprite as [N], a space as _, a line break as /.
std::string Tokens(std::string_view text) {
  MarkupReader reader(text);
  TextToken t;
  std::string out;
  while (reader.Next(t)) {
    switch (t.kind) {
      case TextToken::Kind::Sprite: out += "[" + std::to_string(t.value) + "]"; break;
      case TextToken::Kind::Space: out += "_"; break;
      case TextToken::Kind::Newline: out += "/"; break;
      case TextToken::Kind::Char: {
        char buf[16];
        // The one value suits either format: 0xE9 is padded to U+00E9, while 0x1F600 keeps its
        // five digits.
        std::snprintf(buf, sizeof buf, t.value < 128 ? "%c" : "U+%04X", t.value);
        out += buf;
      }
    }
  }
  return out;
}

// A broken sequence costs one replacement character: the bytes C0 AF give a single U+FFFD, yet the
// bracket after a lone C3 is kept as its own token.
TEST(TextMarkup, ReadsCharactersAndSpriteTags) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"<sprite=1>12.5K", "[1]12.5K"},
      {"a <sprite=0> b", "a_[0]_b"},
      {"<sprite=12><sprite=3>", "[12][3]"},
      // Anything short of a whole tag is text.
      {"<sprite=>", "<sprite=>"},
      {"<sprite=4", "<sprite=4"},
      {"<sprite=x>", "<sprite=x>"},
      {"<b>", "<b>"},
      {"one\ntwo\r\nthree", "one/two/three"},
      {"tab\there", "tab_here"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "cafU+00E9_U+20AC_U+1F600"},
      // Broken UTF-8 becomes the replacement character and reading goes on.
      {"a\xff" "b", "aU+FFFDb"},
      {"\xc3", "U+FFFD"},
      {"\xc3(", "U+FFFD("},
      {"\xc0\xaf", "U+FFFD"},
      {"\xed\xa0\x80", "U+FFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(TextMarkup, GlyphPicturesLiveUnderIcons) { EXPECT_EQ(engine::SpriteGlyphPath(0), "Icons/Glyphs/0"); }

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test body from running, so the tests use the
    // font unchecked.
    auto bytes = engine::ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    if (!bytes) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    ASSERT_TRUE(font.Load(std::vector<std::uint8_t>(bytes->begin(), bytes->end())));
  }
  std::vector<std::string> Lines(std::string_view text, float size, float width) {
    std::vector<std::string> out;
    for (const auto& line : layout.Break(font, atlas, text, size, width)) {
      out.emplace_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
  }
  engine::Font font;
  engine::Atlas atlas{1024};
  engine::TextLayout layout;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
  const std::string text = "Iron plates make gears and gears make engines";
  // Each width must still hold the longest word at size 16: a wider word would overflow and fail
  // the width check.
  for (float width : {80.0f, 140.0f, 220.0f}) {
    auto lines = layout.Break(font, atlas, text, 16, width);
    EXPECT_GT(lines.size(), 1u) << width;
    for (const auto& line : lines) EXPECT_LE(line.width, width) << width;
  }
  EXPECT_EQ(Lines(text, 16, 0).size(), 1u) << "no width, no wrapping";
}

TEST_F(TextLayoutTest, KeepsWordsWholeAndBreaksAtNewlines) {
  EXPECT_EQ(Lines("Contracts", 20, 10), std::vector<std::string>{"Contracts"}) << "a long word overflows rather than splits";
  EXPECT_EQ(Lines("one\ntwo", 16, 0), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Lines("", 16, 100), std::vector<std::string>{""});
}

TEST_F(TextLayoutTest, SpriteGlyphTakesTheRoomOfASquare) {
  // Subtracting the two widths cancels the digits and leaves the glyph's advance, a multiple of
  // the font size.
  float plain = layout.Break(font, atlas, "12", 20, 0)[0].width;
  float withGlyph = layout.Break(font, atlas, "<sprite=1>12", 20, 0)[0].width;
  EXPECT_FLOAT_EQ(withGlyph - plain, engine::TextLayout::kSpriteAdvance * 20);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  const engine::Rect box{100, 50, 300, 40};
  float width = layout.Break(font, atlas, "Gears", 20, 0)[0].width;
  for (auto [align, left] : {std::pair{engine::TextAlign::Left, 100.0f}, std::pair{engine::TextAlign::Center, 250 - width / 2},
                             std::pair{engine::TextAlign::Right, 400 - width}}) {
    // The extremes start out of reach: if no item were placed, minX would stay at 1e9 and the
    // check would fail.
    float minX = 1e9f, minY = 1e9f, maxY = -1e9f;
    layout.Place(font, atlas, "Gears", 20, align, box, [&](const engine::TextLayout::Item& item) {
      minX = std::min(minX, item.rect.x);
      minY = std::min(minY, item.rect.y);
      maxY = std::max(maxY, item.rect.y + item.rect.h);
    });
    EXPECT_NEAR(minX, left, 3) << "ink starts near the pen (within the side bearing)";
    EXPECT_NEAR((minY + maxY) / 2, 70, 6) << "the line sits in the middle of the box";
  }
}

}  // namespace
