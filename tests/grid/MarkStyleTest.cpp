// Each kind of tile highlight has a shape of its own in both palettes, so
// two marks never differ by colour alone; an unknown name draws none.
#include <gtest/gtest.h>

#include <set>

#include "game/grid/MarkStyle.h"

namespace game {
namespace {

TEST(MarkStyle, EveryHighlightHasItsOwnShapeInBothPalettes) {
  const struct {
    const char* name;
    MarkShape shape;
  } cases[] = {{"Green", MarkShape::Plus}, {"Red", MarkShape::Cross}, {"Blue", MarkShape::Ring}, {"Orange", MarkShape::Stripes}};
  for (bool highContrast : {false, true}) {
    SCOPED_TRACE(highContrast ? "high contrast" : "normal");
    std::set<MarkShape> shapes;
    for (const auto& c : cases) {
      const MarkStyle style = MarkStyleFor(c.name, highContrast);
      EXPECT_EQ(style.shape, c.shape) << c.name;
      EXPECT_GT(style.fill.a, 0) << c.name;
      EXPECT_LT(style.fill.a, 255) << c.name << ": the building must show through";
      EXPECT_EQ(style.edge.a, 255) << c.name;
      shapes.insert(style.shape);
    }
    EXPECT_EQ(shapes.size(), std::size(cases));
  }
  EXPECT_EQ(MarkStyleFor("NONE", false).shape, MarkShape::None);
  EXPECT_EQ(MarkStyleFor("NONE", true).shape, MarkShape::None);
}

}  // namespace
}  // namespace game
