#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace testing_support {

// The font the game draws with, to wrap texts as the renderer does.
struct TextMeasure {
  engine::Font font;
  engine::Atlas atlas{1024};
  engine::TextLayout layout;
  bool Load() {
    auto bytes = engine::ReadWholeFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return bytes && font.Load(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  }
};

// Checks every shown text under `node`: wrapped at its box's width, its
// lines are no wider than the box and stand inside its height, so none is
// drawn over its neighbours or cut off. A label that shrinks to fit its
// width ("fit") keeps to one line of its height. Answers how many it saw.
inline int ExpectTextsFit(const engine::Scene& scene, const engine::Node& node, TextMeasure& measure) {
  if (!node.IsActiveSelf()) return 0;
  int texts = 0;
  if (node.text && !node.text->text.empty()) {
    const engine::Rect box = scene.RectOf(node);
    const engine::TextPart& t = *node.text;
    const auto& lines = measure.layout.Break(measure.font, measure.atlas, t.text, t.size, t.fit ? 0 : box.w);
    const float height = measure.font.LineHeight() * t.size * static_cast<float>(lines.size());
    const std::string path = node.PathFromRoot();
    EXPECT_LE(height, box.h + 0.5f) << path << ": " << lines.size() << " lines of \"" << t.text << "\" in " << box.h << " points";
    if (!t.fit) {
      for (const auto& line : lines) EXPECT_LE(line.width, box.w + 0.5f) << path << ": a word wider than the box";
    }
    ++texts;
  }
  for (const auto& child : node.Children()) texts += ExpectTextsFit(scene, *child, measure);
  return texts;
}

}  // namespace testing_support
