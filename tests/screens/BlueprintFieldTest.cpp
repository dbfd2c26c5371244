// The blueprint panel's field holds a copied text of any length inside it
// on both phones, drawn as the renderer draws its shrinking label, and the
// lines it is broken into read back as the same text.
#include <algorithm>
#include <string>

#include "editing/EditFixture.h"
#include "game/editing/BlueprintFieldText.h"
#include "support/ButtonsFit.h"
#include "support/TextsFit.h"

namespace game {
namespace {

class BlueprintField : public EditTest {};

TEST_F(BlueprintField, ACopiedTextOfAnyLengthStaysInsideTheField) {
  testing_support::TextMeasure measure;
  if (!measure.Load()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  const engine::Node& input = *session().scene.Root().FindPath("Main/BlueprintPanel/TextField/Input");
  const engine::TextPart& style = *input.text;
  ASSERT_TRUE(style.fit) << "the label must shrink to its width for long texts to fit";
  // Letters of the text's alphabet, the widest among them often, at the
  // lengths of a few buildings, the two-line edge, and a whole factory.
  const std::string alphabet = "QSBP1:WMmwABCDEFGHIJKLNOPRTUVXYZabcdefghijklnopqrstuvxyz0123456789+/=";
  for (std::size_t length : {6u, 44u, 88u, 89u, 150u, 370u, 1200u, 6000u}) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += alphabet[(i * 7) % alphabet.size()];
    const std::string shown = BlueprintFieldText(text);
    std::string read = shown;
    std::erase_if(read, [](char c) { return c == '\n'; });
    EXPECT_EQ(read, text) << length << " letters";
    for (auto s : {testing_support::ScreenSize{390, 844}, testing_support::ScreenSize{320, 568}}) {
      SCOPED_TRACE(testing::Message() << length << " letters at " << s.w << " x " << s.h);
      session().scene.SetScreenSize(s.w, s.h);
      const engine::Rect box = session().scene.RectOf(input);
      const auto& lines = measure.layout.Break(measure.font, measure.atlas, shown, style.size, 0);
      float widest = 0;
      for (const auto& line : lines) widest = std::max(widest, line.width);
      const float size = widest > box.w ? style.size * box.w / widest : style.size;
      EXPECT_LE(measure.font.LineHeight() * size * static_cast<float>(lines.size()), box.h + 0.5f)
          << lines.size() << " lines in " << box.h << " points";
    }
  }
  session().scene.SetScreenSize(390, 844);
}

}  // namespace
}  // namespace game
